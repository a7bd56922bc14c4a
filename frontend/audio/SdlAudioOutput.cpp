/*
 * Plays the engine's sounds by turning its source events into voices of the mixer. The event
 * methods change the voices under the device lock, which SDL also holds while it runs Callback, so
 * a mix never sees a half-made change. Decode runs before the lock is taken, so reading a file
 * does not hold up the sound. Voices point straight into clips_, whose entries stay until the
 * output is destroyed.
 */
#include "frontend/audio/SdlAudioOutput.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"

namespace lumora::frontend {
namespace {

// Interleaved frames of `channels` at `rate` to 48 kHz stereo, by linear interpolation.
void ToStereo48k(const std::vector<float>& in, int channels, int rate, DecodedClip& out) {
    const std::size_t inFrames = channels > 0 ? in.size() / static_cast<std::size_t>(channels) : 0;
    auto sample = [&](std::size_t frame, int channel) {
        // Mono gives both sides the same channel; channels past the second are ignored.
        const int c = std::min(channel, channels - 1);
        return in[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    };
    if (inFrames == 0) {
        out.samples.clear();
        return;
    }
    // Input frames per output frame: a 24000 Hz clip gives 0.5, so 100 frames become 200, and
    // output frame 3 reads at 1.5, halfway between input frames 1 and 2.
    const double ratio = static_cast<double>(rate) / Mixer::kSampleRate;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / ratio));
    out.samples.resize(outFrames * 2);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * ratio;
        const auto i0 = static_cast<std::size_t>(at);
        // The last frame has no successor, so it blends with itself: in that example output frame
        // 199 reads at 99.5.
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(i0));
        for (int c = 0; c < 2; ++c) {
            out.samples[2 * f + static_cast<std::size_t>(c)] = sample(i0, c) * (1 - t) + sample(i1, c) * t;
        }
    }
}

}  // namespace

bool DecodeSoundFile(const std::string& path, DecodedClip& out, std::string& error) {
    // A WAV that SDL cannot load or convert falls through to libsndfile below.
    const bool wav = path.size() > 4 && (path.ends_with(".wav") || path.ends_with(".WAV"));
    if (wav) {
        SDL_AudioSpec settings;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(path.c_str(), &settings, &buffer, &length) != nullptr) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, settings.format, settings.channels, settings.freq, AUDIO_F32SYS, 2,
                                  Mixer::kSampleRate) >= 0) {
                // SDL converts in place, and the data can grow on the way by up to len_mult, so
                // the buffer is made that large beforehand.
                std::vector<Uint8> work(static_cast<std::size_t>(length) *
                                        static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
                std::copy(buffer, buffer + length, work.begin());
                cvt.buf = work.data();
                cvt.len = static_cast<int>(length);
                if (SDL_ConvertAudio(&cvt) == 0) {
                    const std::size_t count = static_cast<std::size_t>(cvt.len_cvt) / sizeof(float);
                    // Drops an odd last sample so that the result stays whole left and right
                    // pairs.
                    out.samples.resize(count & ~static_cast<std::size_t>(1));
                    std::copy_n(reinterpret_cast<const float*>(work.data()), out.samples.size(),
                                out.samples.data());
                    SDL_FreeWAV(buffer);
                    return true;
                }
            }
            SDL_FreeWAV(buffer);
        }
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = sf_strerror(nullptr);
        return false;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames) *
                               static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // Keeps only the frames really read, which can be fewer than the header announced.
    samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    ToStereo48k(samples, info.channels, info.samplerate, out);
    return true;
}

SdlAudioOutput::SdlAudioOutput(std::string packagedFolder) : folder_(std::move(packagedFolder)) {
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes to the format are allowed, so SDL converts for the device if needed and Callback
    // can count on 48 kHz stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        throw std::runtime_error(SDL_GetError());
    }
    // A device opens paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callbacks before the mixer and the clips they read are destroyed.
    SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // The length is in bytes and a stereo frame takes 8, so 8192 bytes are 1024 frames.
    output.mixer_.Mix(reinterpret_cast<float*>(stream),
                      static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

const DecodedClip* SdlAudioOutput::Decode(const engine::AudioClip& clip) {
    if (clip.file.empty()) {
        return nullptr;
    }
    auto it = clips_.find(clip.file);
    if (it == clips_.end()) {
        auto decoded = std::make_unique<DecodedClip>();
        std::string error;
        const std::string path = clip.file.starts_with('/') ? clip.file : folder_ + "/" + clip.file;
        if (!DecodeSoundFile(path, *decoded, error)) {
            engine::Debug::LogWarning("[Player] cannot read the sound " + path + ": " + error);
            decoded.reset();
        }
        // A failed file is kept as a null entry, so it is neither read nor reported again. The
        // clip sits behind a unique_ptr, which keeps its address fixed for the voices.
        it = clips_.emplace(clip.file, std::move(decoded)).first;
    }
    return it->second.get();
}

std::vector<Voice> SdlAudioOutput::Voices() const {
    std::vector<Voice> sounding;
    SDL_LockAudioDevice(device_);
    for (const Voice& v : mixer_.voices()) {
        if (v.active()) {
            sounding.push_back(v);
        }
    }
    SDL_UnlockAudioDevice(device_);
    return sounding;
}

void SdlAudioOutput::OnPlay(const engine::AudioSource& source, const engine::AudioClip& clip, double time) {
    const DecodedClip* decoded = Decode(clip);
    SDL_LockAudioDevice(device_);
    // Runs even when decoding failed, so the source's former clip falls silent; its one-shots play
    // on.
    mixer_.StopSource(source.InstanceId(), false);
    if (decoded != nullptr) {
        Voice voice;
        voice.clip = decoded;
        voice.source = source.InstanceId();
        voice.loop = source.loop;
        voice.volume = source.EffectiveVolume();
        // A time of 0.5 s is frame 24000; a negative one starts at 0, and one past the end is held
        // at the length, where Mix ends the voice or loops it.
        voice.position =
            std::min(decoded->frames(), static_cast<std::size_t>(std::max(0.0, time) * Mixer::kSampleRate));
        mixer_.Start(voice);
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::OnOneShot(const engine::AudioSource& source, const engine::AudioClip& clip,
                               float volumeScale) {
    const DecodedClip* decoded = Decode(clip);
    if (decoded == nullptr) {
        return;
    }
    Voice voice;
    voice.clip = decoded;
    voice.source = source.InstanceId();
    voice.oneShot = true;
    voice.volume = source.EffectiveVolume();
    // Kept apart from the volume, which OnFrame overwrites.
    voice.scale = volumeScale;
    SDL_LockAudioDevice(device_);
    mixer_.Start(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::OnPause(const engine::AudioSource& source) {
    SDL_LockAudioDevice(device_);
    mixer_.PauseSource(source.InstanceId(), true);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::OnStop(const engine::AudioSource& source) {
    SDL_LockAudioDevice(device_);
    // Unlike a new OnPlay, a stop takes the one-shots along.
    mixer_.StopSource(source.InstanceId(), true);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::OnFrame(const std::vector<engine::AudioSource*>& playing) {
    SDL_LockAudioDevice(device_);
    for (engine::AudioSource* source : playing) {
        mixer_.SetSourceVolume(source->InstanceId(), source->EffectiveVolume());
        // Voices paused by OnPause are released here once their source is no longer paused.
        if (!source->isPaused()) {
            mixer_.PauseSource(source->InstanceId(), false);
        }
    }
    SDL_UnlockAudioDevice(device_);
}

}  // namespace lumora::frontend
