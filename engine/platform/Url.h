#pragma once
// Checks on the addresses the engine is handed: which ones may go to the system browser, and which
// local file a file:// address names.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// True for http:// and https:// addresses (scheme in any case) with a host after the "//".
// Addresses containing spaces or control characters are refused.
bool IsWebAddress(std::string_view url);

// "file:///a/b%20c" and "file://localhost/a/b%20c" name "/a/b c"; anything else has no path.
std::optional<std::string> FileUrlToPath(std::string_view url);

// The file:// address of a path (made absolute), escaped so that FileUrlToPath reads back the same path.
std::string PathToFileUrl(std::string_view path);

}  // namespace engine
