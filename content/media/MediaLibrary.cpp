/*
 * Turns media names into clips and sprites, looking in the asset store first and on disk only when
 * the name is new. Sounds and voices share one path that reads the length from the WAV header;
 * world pictures are built on top of plain ones. The media folder is the state they have in
 * common, so it should be set before the first request: assets already made keep the file they
 * found. Missing media yields a silent clip or a coloured rectangle instead of an error.
 */
#include "content/media/MediaLibrary.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/log/Debug.h"

#ifndef LUMORA_MEDIA_DIR
#define LUMORA_MEDIA_DIR ""
#endif

namespace lumora::content {
namespace {

using Tarvix::Lumora::Tools::Localisation::Lang;

// Held inside a function so that it is initialised on first use, even if another file's static
// initialiser asks for it.
std::string& Folder() {
    static std::string folder = LUMORA_MEDIA_DIR;
    return folder;
}

// Reads four bytes, lowest first, whatever the machine's own byte order: 10 00 00 00 in hex gives
// 16. Each byte is widened before the shift, as shifting a high byte of 0x80 or more would
// overflow a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Finds or makes the clip for a path relative to the media folder. The clip is registered even
// when the file is unusable, which is why the warning comes once and not at each request.
engine::AudioClip& Clip(const std::string& assetName, const std::string& relative) {
    if (auto* found = engine::Assets::Find<engine::AudioClip>(assetName)) {
        return *found;
    }
    auto& clip = engine::Assets::Create<engine::AudioClip>(assetName);
    const std::string path = Folder().empty() ? std::string{} : Folder() + "/" + relative;
    if (const auto seconds = path.empty() ? std::nullopt : WavSeconds(path)) {
        clip.length = *seconds;
        clip.file = path;
    } else {
        clip.length = 1;
        engine::Debug::LogWarning("<color=orange>[Media]</color> No sound made for \"" + relative +
                                  "\": it stays silent for a second.");
    }
    return clip;
}

}  // namespace

const std::string& MediaFolder() {
    return Folder();
}

void SetMediaFolder(std::string folder) {
    Folder() = std::move(folder);
}

// Only works out a path; the caller has to pass it to SetMediaFolder. The fallback is the build's
// folder, not one set earlier. The error_code form makes an unreadable path count as absent
// instead of throwing.
std::string MediaFolderBeside(const std::string& packagedFolder) {
    std::error_code error;
    if (!packagedFolder.empty()) {
        const std::filesystem::path beside = std::filesystem::path(packagedFolder) / "media";
        if (std::filesystem::is_directory(beside, error)) {
            return beside.string();
        }
    }
    return LUMORA_MEDIA_DIR;
}

std::optional<float> WavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    // A file that could not be opened fails this read too, so a missing file and a wrong format
    // end the same way. Bytes 4 to 7, the overall size, are not checked.
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // Stays 0 until the "fmt " chunk has been read, so a "data" chunk that comes first gives no
    // length.
    std::uint32_t byteRate = 0;
    // Chunks follow one another: "fmt " gives the bytes per second, "data" the length.
    for (;;) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
            return std::nullopt;
        }
        const std::uint32_t size = Le32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                return std::nullopt;
            }
            byteRate = Le32(format.data() + 8);
            // Skips whatever "fmt " holds beyond the 16 bytes read, plus the pad byte that follows
            // an odd-sized chunk. A size of 18 skips 2; the size check above keeps the subtraction
            // from wrapping.
            in.seekg(size - format.size() + (size & 1u), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (byteRate == 0 || Le16(header.data()) == 0xFFFF) {
                return std::nullopt;
            }
            // The length comes from the declared size without reading samples: 88200 bytes at
            // 44100 bytes per second is 2 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            // Unknown chunks are stepped over with their padding, so 5 bytes skip 6. If this runs
            // past the end, the next header read fails and ends the loop.
            in.seekg(size + (size & 1u), std::ios::cur);
        }
    }
}

engine::AudioClip& Sound(std::string_view name) {
    return Clip(std::string(name), "sounds/" + std::string(name) + ".wav");
}

// The language code is part of the asset name because clips are found by name alone; without it
// the first language requested would be returned for the others.
engine::AudioClip& Voice(Lang lang, std::string_view name) {
    const std::string code = Tarvix::Lumora::Tools::Localisation::ToString(lang);
    return Clip(std::string(name) + "_" + code, "voices/" + code + "/" + std::string(name) + ".wav");
}

// Size and fallback colour count on the first request only; later calls get the existing sprite as
// it is.
engine::Sprite& Picture(std::string_view name, float width, float height, engine::Color fallback) {
    const std::string assetName(name);
    if (auto* found = engine::Assets::Find<engine::Sprite>(assetName)) {
        return *found;
    }
    const std::string path = Folder().empty() ? std::string{} : Folder() + "/pictures/" + assetName + ".png";
    std::error_code error;
    if (!path.empty() && std::filesystem::exists(path, error)) {
        return engine::Assets::Create<engine::Sprite>(assetName, width, height, path);
    }
    return engine::Assets::Create<engine::Sprite>(assetName, width, height, fallback);
}

// The size is part of the asset name, so a 0.035 by 0.025 brick is stored as "spr_brick (0.035 x
// 0.025 m)".
engine::Sprite& WorldPicture(std::string_view name, engine::Vector2 metres, engine::Color fallback) {
    const std::string assetName = fmt::format("{} ({:g} x {:g} m)", name, metres.x, metres.y);
    if (auto* found = engine::Assets::Find<engine::Sprite>(assetName)) {
        return *found;
    }
    // Pictures are drawn at 256 pixels across the thing, whatever its size in the world.
    constexpr float kPixels = 256;
    // Guards the divisions below against a zero or negative width.
    const float width = metres.x > 0 ? metres.x : 1;
    const engine::Sprite& picture = Picture(name, kPixels, kPixels * metres.y / width, fallback);
    auto& sprite = engine::Assets::Create<engine::Sprite>(assetName);
    sprite.rect = {0, 0, kPixels, kPixels * metres.y / width};
    // Only file and colour are taken from the shared picture, which may have been made earlier at
    // another size. Without a file, this call's own fallback is used.
    sprite.file = picture.file;
    sprite.color = picture.file.empty() ? std::optional<engine::Color>(fallback) : picture.color;
    // Brings the pixels back to metres: for a 0.035 m brick, 256 pixels at about 7314 per metre.
    sprite.pixelsPerUnit = kPixels / width;
    return sprite;
}

}  // namespace lumora::content
