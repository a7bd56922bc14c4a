/*
 * Sums the sounding voices into a stereo buffer. Start fills a free slot and Mix empties it when
 * the clip runs out, while the other calls address voices by source or clip. There is no locking
 * inside, so callers on different threads have to exclude each other, and a clip must outlive the
 * voices that point to it.
 */
#include "frontend/audio/Mixer.h"

#include <algorithm>

namespace lumora::frontend {

bool Mixer::Start(const Voice& voice) {
    for (Voice& slot : voices_) {
        if (!slot.active()) {
            slot = voice;
            return true;
        }
    }
    return false;
}

void Mixer::StopSource(std::int64_t source, bool oneShotsToo) {
    for (Voice& v : voices_) {
        if (v.active() && v.source == source && (oneShotsToo || !v.oneShot)) {
            // A default voice has no clip, which is what marks the slot as free.
            v = Voice{};
        }
    }
}

void Mixer::PauseSource(std::int64_t source, bool paused) {
    for (Voice& v : voices_) {
        if (v.active() && v.source == source) {
            v.paused = paused;
        }
    }
}

void Mixer::SetSourceVolume(std::int64_t source, float volume) {
    for (Voice& v : voices_) {
        if (v.active() && v.source == source) {
            v.volume = volume;
        }
    }
}

void Mixer::StopClip(const DecodedClip* clip) {
    for (Voice& v : voices_) {
        if (v.clip == clip) {
            v = Voice{};
        }
    }
}

bool Mixer::IsPlaying(std::int64_t source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.active() && v.source == source && !v.paused; });
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : voices_) {
        if (!v.active() || v.paused) {
            continue;
        }
        const std::size_t length = v.clip->frames();
        const float gain = std::clamp(v.volume, 0.0f, 1.0f) * v.scale;
        const float* samples = v.clip->samples.data();
        std::size_t i = 0;
        while (i < frames) {
            // With 10 frames left of a looping 100-frame clip and 30 to fill, the first run adds
            // 10, the position wraps to 0 and the second run adds 20. An empty looping clip is
            // freed, as it could never fill the buffer.
            if (v.position >= length) {
                if (v.loop && length > 0) {
                    v.position = 0;
                } else {
                    v = Voice{};
                    break;
                }
            }
            const std::size_t run = std::min(frames - i, length - v.position);
            for (std::size_t k = 0; k < run; ++k) {
                out[2 * (i + k)] += samples[2 * (v.position + k)] * gain;
                out[2 * (i + k) + 1] += samples[2 * (v.position + k) + 1] * gain;
            }
            i += run;
            v.position += run;
        }
    }
    // Clamped after the sum: two voices at 0.7 reach 1.4 and are cut to 1.
    for (std::size_t k = 0; k < frames * 2; ++k) {
        out[k] = std::clamp(out[k], -1.0f, 1.0f);
    }
}

}  // namespace lumora::frontend
