// Generated media found by name: clips take their length from the file the build made, a missing
// one is silent and said so, items carry their kind, picture and drag sound.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/testing.h"

namespace lumora::content {
namespace {

using Tarvix::Lumora::ItemType;

class MediaLibraryTest : public engine::testing::RuntimeTest {};

// Writes silent 16-bit mono PCM. A frame is 2 bytes, so the sample rate is half of byteRate, and
// the length in seconds is dataBytes / byteRate.
void WriteWav(const std::string& path, std::uint32_t byteRate, std::uint32_t dataBytes) {
    std::ofstream out(path, std::ios::binary);
    // Shifting out the lowest byte first gives the little-endian order WAV needs, whatever the
    // byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, then come 12 for the LIST chunk and the samples.
    u32(36 + 12 + dataBytes);
    out << "WAVE"
        << "LIST";
    u32(4);
    out << "INFO";  // a chunk before the format, as some tools write
    out << "fmt ";
    // The 16 bytes that follow are the PCM tag, the channel count, the sample rate, the byte rate,
    // the bytes per frame and the bits per sample. They must agree with each other for the length
    // to come out right.
    u32(16);
    u16(1);
    u16(1);
    u32(byteRate / 2);
    u32(byteRate);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

TEST_F(MediaLibraryTest, AWavFileGivesItsLengthAndAnythingElseNone) {
    const auto folder = std::filesystem::temp_directory_path() / "lumora-media-test";
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "half.wav").string();
    WriteWav(wav, 96000, 48000);
    // 48000 bytes at 96000 a second are half a second. The fallback of -1 turns a missing length
    // into a failed comparison instead of a read from an empty optional.
    EXPECT_FLOAT_EQ(WavSeconds(wav).value_or(-1), 0.5f);
    const std::string text = (folder / "not.wav").string();
    std::ofstream(text) << "hello";
    EXPECT_FALSE(WavSeconds(text));
    EXPECT_FALSE(WavSeconds((folder / "missing.wav").string()));
    std::filesystem::remove_all(folder);
}

TEST_F(MediaLibraryTest, AnInstalledGameFindsItsMediaBesideItsPackagedFiles) {
    // The media folder is a setting that outlasts this test, so the current one is kept here and
    // put back at the end.
    const std::string built = MediaFolder();
    const auto share = std::filesystem::temp_directory_path() / "lumora-install-test" / "share" / "lumora";
    std::filesystem::create_directories(share);
    // Packaged files without media: the media the build made.
    EXPECT_EQ(MediaFolderBeside(share.string()), LUMORA_MEDIA_DIR);
    // With no packaged path to look beside, the answer is the build's folder too.
    EXPECT_EQ(MediaFolderBeside(""), LUMORA_MEDIA_DIR);
    // Creating this folder is what changes the answer: the same call with the same path gave the
    // build's media above and gives the installed media below.
    std::filesystem::create_directories(share / "media" / "sounds");
    WriteWav((share / "media" / "sounds" / "sfx_installed.wav").string(), 96000, 24000);
    const std::string installed = MediaFolderBeside(share.string());
    EXPECT_EQ(installed, (share / "media").string());
    // This has to come before Sound, which makes the clip's path from the folder set at that
    // moment.
    SetMediaFolder(installed);
    engine::AudioClip& clip = Sound("sfx_installed");
    EXPECT_EQ(clip.file, installed + "/sounds/sfx_installed.wav");
    EXPECT_FLOAT_EQ(clip.length, 0.25f);
    SetMediaFolder(built);
    // Two levels up from share/lumora is lumora-install-test, so the whole temporary tree goes and
    // the next run starts without a media folder.
    std::filesystem::remove_all(share.parent_path().parent_path());
}

TEST_F(MediaLibraryTest, SoundsAndVoicesComeFromTheBuiltMediaWithTheirOwnLength) {
    if (MediaFolder().empty()) {
        GTEST_SKIP() << "this build makes no media";
    }
    engine::AudioClip& drag = Sound("sfx_drag");
    // The addresses are compared, not the contents: a second request must return the very same
    // clip.
    EXPECT_EQ(&drag, &Sound("sfx_drag")) << "one asset per name";
    // A sound that was not made has an empty file name, so the test stops here before it measures
    // a file that does not exist.
    ASSERT_FALSE(drag.file.empty());
    EXPECT_FLOAT_EQ(drag.length, WavSeconds(drag.file).value_or(-1));
    EXPECT_GT(drag.length, 0);

    using Tarvix::Lumora::Tools::Localisation::Lang;
    engine::AudioClip& en = Voice(Lang::en, "vo_letter1");
    engine::AudioClip& ko = Voice(Lang::ko, "vo_letter1");
    // The same line in two languages must be two clips with two files, so the language has to
    // count in the lookup as well as the name.
    EXPECT_NE(&en, &ko);
    EXPECT_NE(en.file, ko.file);
    EXPECT_GT(ko.length, 0.5f);
}

TEST_F(MediaLibraryTest, ASoundThatWasNotMadeIsSilentForASecondAndSaysSo) {
    engine::AudioClip& clip = Sound("sfx_never_recorded");
    // A missing sound still gives a usable clip: its file is empty and its length is 1, so code
    // that waits for the clip's end has a time to wait for.
    EXPECT_TRUE(clip.file.empty());
    EXPECT_FLOAT_EQ(clip.length, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "<color=orange>[Media]</color> No sound made for "
                             "\"sounds/sfx_never_recorded.wav\": it stays "
                             "silent for a second."));
}

TEST_F(MediaLibraryTest, ItemsAreToolsOrLettersWithTheirNameAsDialogKey) {
    for (std::string_view name : kToolNames) {
        auto& item = GameItem(name);
        EXPECT_EQ(item.type, ItemType::TOOL) << name;
        EXPECT_EQ(item.itemName, name);
        EXPECT_TRUE(item.sprite);
        // The tools share one drag clip, which is again checked by address.
        EXPECT_EQ(item.dragSound.Get(), &Sound("sfx_drag"));
    }
    for (std::string_view name : kLetterNames) {
        EXPECT_EQ(GameItem(name).type, ItemType::LETTER) << name;
    }
    // A known name gives the same item on each request, while a name in neither list throws
    // instead of making a new item.
    EXPECT_EQ(&GameItem("Match"), &GameItem("Match"));
    EXPECT_THROW(GameItem("Lantern"), std::out_of_range);
}

// Width and height of a PNG file from its header; nothing when the file is missing or not a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A missing file reads 0 bytes and a truncated one fewer than 24, so the count check covers
    // both. The first 8 bytes are the PNG signature, and the type IHDR at byte 12 confirms that
    // width and height follow at 16 and 20.
    if (in.gcount() != 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        head.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // PNG numbers are big-endian, unlike those in WAV files: 00 00 02 00 gives 512.
    auto big = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(head[at + i]);
        }
        return value;
    };
    return std::pair{big(16), big(20)};
}

TEST_F(MediaLibraryTest, EveryItemShowsThePictureTheBuildDrewForIt) {
    if (MediaFolder().empty()) {
        GTEST_SKIP() << "this build makes no media";
    }
    std::vector<std::string_view> names(std::begin(kToolNames), std::end(kToolNames));
    names.insert(names.end(), std::begin(kLetterNames), std::end(kLetterNames));
    // Tools and letters together must be 17, so a name added to or dropped from either list shows
    // up here.
    ASSERT_EQ(names.size(), 17u);
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        const std::string expected = MediaFolder() + "/pictures/spr_item_" + std::string(name) + ".png";
        const auto size = PngSize(expected);
        ASSERT_TRUE(size) << "missing or not a PNG: " << expected;
        EXPECT_EQ(*size, (std::pair<std::uint32_t, std::uint32_t>{512, 512})) << "drawn square";
        const auto& sprite = *GameItem(name).sprite;
        EXPECT_EQ(sprite.file, expected);
        // The sprite's rect is 256 on each side although its file is 512 pixels wide and high, so
        // the rect must not be taken from the picture's pixel size.
        EXPECT_FLOAT_EQ(sprite.rect.width, 256);
        EXPECT_FLOAT_EQ(sprite.rect.height, 256);
    }
}

TEST_F(MediaLibraryTest, EveryHauntedDrawingWasRenderedAndIsWhatPictureFinds) {
    if (MediaFolder().empty()) {
        GTEST_SKIP() << "this build makes no media";
    }
    const std::filesystem::path drawings =
        std::filesystem::path(LUMORA_PACKAGED_DIR) / ".." / "art" / "haunted";
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(drawings)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        ++count;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::string expected = MediaFolder() + "/pictures/" + name + ".png";
        const auto size = PngSize(expected);
        ASSERT_TRUE(size) << "missing or not a PNG: " << expected;
        // Only the width is checked here, and the name decides it: drawings starting with img_ are
        // 1080 wide, the others 512.
        EXPECT_EQ(size->first, name.starts_with("img_") ? 1080u : 512u);
        // Finding the file must not depend on the size asked for: 64 by 64 matches neither of the
        // rendered widths.
        EXPECT_EQ(Picture(name, 64, 64).file, expected);
    }
    // This is a lower limit, so new drawings can be added without changing the test, while an
    // empty folder fails.
    EXPECT_GE(count, 14u) << "the Haunted places at least are drawn";
}

}  // namespace
}  // namespace lumora::content
