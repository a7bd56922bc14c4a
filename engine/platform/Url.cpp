/*
 * Classifies addresses by their text alone and converts between local paths and file addresses.
 * Both scheme checks share one case-blind prefix test. PathToFileUrl writes the %XX escapes that
 * FileUrlToPath decodes through HexValue, so a change to one side must be matched in the other.
 */
#include "engine/platform/Url.h"

#include <fmt/format.h>

#include <filesystem>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first: std::equal walks the whole prefix and would read past the
    // end of a shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    const bool hasScheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    if (!hasScheme) {
        return false;
    }
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7f;
        })) {
        return false;
    }
    std::string_view authority = url.substr(url.find("//") + 2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed host contains colons of its own, so it is judged before the port is cut off;
    // "[]" is refused as empty.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close != std::string_view::npos && close > 1;
    }
    return !authority.substr(0, authority.rfind(':')).empty();
}

std::optional<std::string> FileUrlToPath(std::string_view url) {
    if (!StartsWithNoCase(url, "file://")) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(7);
    if (StartsWithNoCase(rest, "localhost/")) {
        // Drops only the nine letters of "localhost", keeping the slash that the path must start
        // with.
        rest.remove_prefix(9);
    }
    if (rest.empty() || rest.front() != '/') {
        return std::nullopt;
    }
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A '%' without two hex digits after it is copied unchanged; "%20" becomes 2 * 16 + 0 =
        // 32, a space.
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            const char decoded = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            // A zero byte would end the path early wherever it is used as a C string.
            if (decoded == '\0') {
                return std::nullopt;
            }
            path += decoded;
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::string PathToFileUrl(std::string_view path) {
    std::string full(path);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(full, error);
    if (!error) {
        full = absolute.string();
    }
    std::string url = "file://";
    for (const char c : full) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' itself must be escaped, or a file named "a%20b" would be read back as "a b"; it is
        // written as "a%2520b".
        if (byte <= 0x20 || byte == 0x7f || c == '%' || c == '#' || c == '?') {
            url += fmt::format("%{:02X}", byte);
        } else {
            url += c;
        }
    }
    return url;
}

}  // namespace engine
