// The sounds and voice lines the build makes: every one is there, in the format the player mixes
// (48 kHz mono PCM), and lasts about as long as the scene that plays it expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing.h"

namespace {

// Filled in by ReadWav. A zero in channels, sampleRate or bitsPerSample means that no usable
// format chunk was met, and ReadWav then returns nullopt instead of this struct.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    double seconds = 0;
};

// Builds a little-endian number by walking from the last byte to the first, so the highest byte is
// shifted up furthest: 80 BB 00 00 gives 0xBB80, which is 48000. The cast to unsigned char keeps
// bytes of 0x80 and above from being sign-extended. There is no bounds check, so the caller must
// know that at + size lies within the bytes, and size may be at most 4.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Reads the format and the length of a PCM WAV file from its chunks; nullopt when it is not one.
std::optional<WavInfo> ReadWav(const std::string& path) {
    // With an error_code a missing file is reported here instead of thrown, so it ends as nullopt
    // like any other unreadable file.
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    // The chunks before the samples fit in the first few kilobytes.
    std::ifstream in(path, std::ios::binary);
    std::string bytes(4096, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer leaves zeros at its end. Cutting them off makes the bounds
    // checks below count only bytes that were really read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The length is tested first because compare throws when its start lies past the end of the
    // string.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    WavInfo info;
    std::optional<std::uint32_t> dataSize;
    std::size_t at = 12;
    // Each chunk starts with a four-byte id and a four-byte size. The walk stops once a whole
    // header no longer fits in the bytes read, so a data chunk that starts beyond them is not
    // found and the result is nullopt.
    while (at + 8 <= bytes.size()) {
        const std::string_view id(bytes.data() + at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        // The 16 bytes of the format body must be in the buffer. Counted from the chunk's start,
        // the format tag is at 8, the channels at 10, the sample rate at 12 and the bits per
        // sample at 22.
        if (id == "fmt " && at + 8 + 16 <= bytes.size()) {
            if (Little(bytes, at + 8, 2) != 1) {
                return std::nullopt;  // not plain PCM
            }
            info.channels = static_cast<int>(Little(bytes, at + 10, 2));
            info.sampleRate = static_cast<int>(Little(bytes, at + 12, 4));
            info.bitsPerSample = static_cast<int>(Little(bytes, at + 22, 2));
        } else if (id == "data") {
            // The stated size is capped by what the file holds after this header. With the header
            // at 36 in a file of 96044 bytes, at most 96000 bytes count, even if the size field
            // claims more.
            dataSize = static_cast<std::uint32_t>(std::min<std::uintmax_t>(size, fileSize - at - 8));
            // The walk ends at the samples, so the format chunk has to come before them.
            break;
        }
        // Chunks are padded to an even length and the padding is not part of the size: a body of 5
        // bytes moves the position on by 14.
        at += 8 + size + (size % 2);
    }
    if (!dataSize || info.channels == 0 || info.sampleRate == 0 || info.bitsPerSample == 0) {
        return std::nullopt;
    }
    // Sample bytes divided by bytes per second. At 48000 Hz, mono and 16 bits that is 96000 bytes
    // a second, so 96000 bytes last 1 second.
    info.seconds = static_cast<double>(*dataSize) /
                   (static_cast<double>(info.sampleRate) * info.channels * (info.bitsPerSample / 8));
    return info;
}

class MediaFilesTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Skipping in SetUp keeps the test bodies from running, so a build without media reports
        // skipped tests, not failed ones.
        if (std::string_view(LUMORA_MEDIA_DIR).empty()) {
            GTEST_SKIP() << "this build makes no media (LUMORA_MEDIA off, or sox/espeak-ng/ffmpeg missing)";
        }
    }

    // Both limits are in seconds and inclusive. A failed ASSERT leaves only this helper, so the
    // loops that call it still go on to the next file, and the trace tells which file a failure
    // belongs to.
    static void ExpectSound(const std::string& relative, double shortest, double longest) {
        SCOPED_TRACE(relative);
        const std::optional<WavInfo> wav = ReadWav(std::string(LUMORA_MEDIA_DIR) + "/" + relative);
        ASSERT_TRUE(wav.has_value()) << "missing or not a PCM WAV file";
        EXPECT_EQ(wav->sampleRate, 48000);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_GE(wav->seconds, shortest);
        EXPECT_LE(wav->seconds, longest);
    }
};

TEST_F(MediaFilesTest, SoundsLastWhatTheirUseNeeds) {
    // The narrow windows are for sounds whose length must match a period: 0.999 to 1.001 allows a
    // drift of 48 samples at 48 kHz.
    struct Case {
        const char* name;
        double shortest;
        double longest;
    };
    // Loops must last exactly their period; one-shots stay short; music runs as long as its card.
    const Case cases[] = {
        {"sfx_button", 0.02, 0.3},
        {"sfx_popup", 0.2, 1.0},
        {"sfx_drag", 0.1, 0.5},
        {"sfx_item_shown", 0.3, 1.5},
        {"sfx_tool_get", 0.3, 1.5},
        {"sfx_letter_get", 0.5, 2.5},
        {"au_tick_loop", 0.999, 1.001},
        {"au_fire_loop", 3.999, 4.001},
        {"au_chime_loop", 2.999, 3.001},
        {"au_ring_loop", 3.999, 4.001},
        {"sfx_gurgle", 2.999, 3.001},
        {"mus_menu", 29.9, 30.1},
        {"mus_orlith_intro", 44.9, 45.1},
        {"mus_haunted_intro", 29.9, 30.1},
        {"mus_orlith_epilogue", 25, 40},
        {"mus_haunted_epilogue", 25, 40},
        {"amb_orlith_loop", 19.9, 20.1},
        {"amb_haunted_loop", 19.9, 20.1},
        {"amb_creak1", 0.5, 5},
        {"amb_creak2", 0.5, 5},
        {"amb_wind", 2, 10},
        {"amb_steps", 2, 6},
        {"amb_whisper", 1, 5},
        {"amb_drip", 1, 5},
        {"sfx_mirror_break", 0.5, 3},
        {"sfx_clock_strike", 1, 4},
        {"sfx_phone_burst", 0.5, 3},
        {"sfx_creak", 0.5, 3},
        {"sfx_reward", 0.5, 3},
        {"sfx_key", 0.02, 0.3},
    };
    for (const Case& c : cases) {
        ExpectSound(std::string("sounds/") + c.name + ".wav", c.shortest, c.longest);
    }
}

TEST_F(MediaFilesTest, EveryRecipeGivesItsSound) {
    const std::filesystem::path recipes = std::filesystem::path(LUMORA_PACKAGED_DIR).parent_path() / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(recipes)) {
        if (entry.path().extension() == ".sox") {
            // A recipe x.sox must have produced sounds/x.wav. The limits are wide because this
            // test also reaches recipes that the table above does not list, for which no exact
            // length is known here.
            ExpectSound("sounds/" + entry.path().stem().string() + ".wav", 0.01, 60);
            ++count;
        }
    }
    // Without this check a folder holding no recipes would pass without testing anything.
    EXPECT_GT(count, 0);
}

TEST_F(MediaFilesTest, EveryVoiceLineIsSpokenInEveryLanguage) {
    struct Clip {
        const char* name;
        double shortest;
        double longest;
    };
    const Clip clips[] = {
        {"vo_letter1", 4, 25},
        {"vo_letter2", 4, 25},
        {"vo_letter3", 4, 25},
        {"vo_letter4", 4, 25},
        {"vo_letter5", 3, 20},
        {"vo_letter6", 4, 25},
        {"vo_phone_orlith", 3, 20},
        {"vo_phone_haunted", 3, 20},
        {"vo_ghost", 5, 30},
        {"vo_fireplace", 4, 25},
        {"vo_fireplace_answer", 1.5, 12},
        {"vo_haunted_intro", 8, 35},
        {"vo_whisper", 0.5, 4},
    };
    // Eight language folders times thirteen clips make 104 files. The limits are shared by all
    // languages, so they have to leave room for slower and faster speech.
    for (const char* lang : {"en", "de", "fr", "it", "ko", "jp", "es", "cn"}) {
        for (const Clip& clip : clips) {
            ExpectSound(std::string("voices/") + lang + "/" + clip.name + ".wav", clip.shortest,
                        clip.longest);
        }
    }
}

}  // namespace
