#pragma once
// File access for game code, with paths as UTF-8 strings. On Android the packaged files live inside
// the installed package, so everything under Application::streamingAssetsPath() is out of reach here
// and must be fetched with WebRequest, exactly as on a phone.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
  public:
    // True for an existing file (not a folder).
    static bool Exists(std::string_view path);
    static bool DirectoryExists(std::string_view path);

    // The whole file, or nullopt when it cannot be read. A UTF-8 byte-order mark is dropped.
    static std::optional<std::string> ReadAllText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view path);

    // Replaces the file atomically; false when it cannot be written (the old file is then unchanged,
    // and no part of the new one is left behind), with the reason in `error` when it is given.
    static bool WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr);
    static bool WriteAllText(std::string_view path, std::string_view text, std::string* error = nullptr);

    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(std::string_view path);

    // "a" + "b" -> "a/b"; an absolute `b` replaces `a`.
    static std::string Combine(std::string_view a, std::string_view b);
    // "a/b/c.txt" -> "c.txt" and "a/b"; "c.txt" has no folder ("") and "/c.txt" has "/".
    static std::string GetFileName(std::string_view path);
    static std::string GetDirectoryName(std::string_view path);
};

}  // namespace engine
