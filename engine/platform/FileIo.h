#pragma once
// Whole-file reads and crash-safe whole-file writes that report why they failed; the building block
// of Files, PlayerPrefsStore and the file-serving web request service.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fileio {

enum class ReadStatus { Ok, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string contents;
    std::string error;
};

ReadResult ReadWholeFile(const std::filesystem::path& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so readers see
// either the old contents or the new ones. On failure the old file is untouched and `error` says why.
bool WriteWholeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                              std::string* error = nullptr);

// A seam for tests of a full disk: while set, each file written by WriteWholeFileAtomically takes at
// most `bytes` bytes and the write past them fails with ENOSPC, as a full disk does. nullopt lifts
// it; every runtime reset lifts it too.
void SetDiskSpaceForTests(std::optional<std::size_t> bytes);

}  // namespace engine::fileio
