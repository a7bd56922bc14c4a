/*
 * Gives game code file and folder access on string paths, and keeps it out of the packaged folder
 * on Android. Each call that touches the disk asks IsPackaged first and fails when the path lies
 * there; the rest goes to fileio for whole-file reads and atomic writes, or to std::filesystem.
 * The path helpers at the end work on the text alone and treat only '/' as a separator. Filesystem
 * errors come back as false or nullopt.
 */
#include "engine/platform/Files.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/platform/FileIo.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

// Compares element by element, not as text, so /data/appx is not inside /data/app. Both paths are
// made absolute and normalized first, which turns /data/app/../x into /data/x; symbolic links are
// not followed. The folder counts as inside itself.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto absolutePath = std::filesystem::absolute(path, error).lexically_normal();
    const auto absoluteFolder = std::filesystem::absolute(folder, error).lexically_normal();
    auto p = absolutePath.begin();
    for (auto f = absoluteFolder.begin(); f != absoluteFolder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == absoluteFolder.end()) {
            return true;  // a trailing '/' on the folder
        }
        // A path shorter than the folder runs out first, so the end test has to come before the
        // dereference.
        if (p == absolutePath.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

// Whether the current platform keeps `path` inside the installed package, out of reach of Files.
bool IsPackaged(std::string_view path) {
    const ApplicationService& application = Services::application();
    return application.platform() == RuntimePlatform::Android &&
           IsInside(std::filesystem::path(path), application.streamingAssetsPath());
}

std::optional<std::string> Read(std::string_view path) {
    if (IsPackaged(path)) {
        return std::nullopt;
    }
    fileio::ReadResult read = fileio::ReadWholeFile(std::filesystem::path(path));
    if (read.status != fileio::ReadStatus::Ok) {
        return std::nullopt;
    }
    return std::move(read.contents);
}

}  // namespace

bool Files::Exists(std::string_view path) {
    std::error_code error;
    return !IsPackaged(path) && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

bool Files::DirectoryExists(std::string_view path) {
    std::error_code error;
    return !IsPackaged(path) && std::filesystem::is_directory(std::filesystem::path(path), error);
}

std::optional<std::string> Files::ReadAllText(std::string_view path) {
    std::optional<std::string> text = Read(path);
    // compare clamps the length to the text, so a file under three bytes is simply no match.
    if (text && text->compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text->erase(0, 3);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(std::string_view path) {
    const std::optional<std::string> contents = Read(path);
    if (!contents) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

bool Files::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes, std::string* error) {
    // Passing the bytes on as text lets both writers share one packaged check.
    return WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        error);
}

bool Files::WriteAllText(std::string_view path, std::string_view text, std::string* error) {
    if (IsPackaged(path)) {
        if (error != nullptr) {
            *error = std::string(path) + ": the packaged files cannot be written";
        }
        return false;
    }
    return fileio::WriteWholeFileAtomically(std::filesystem::path(path), text, error);
}

bool Files::CreateDirectory(std::string_view path) {
    if (IsPackaged(path)) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path), error);
    // create_directories returns false when the folder already exists, so success is judged by
    // what is there now.
    return !error && std::filesystem::is_directory(std::filesystem::path(path), error);
}

std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty() || (!b.empty() && b.front() == '/')) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string result(a);
    if (result.back() != '/') {
        result += '/';
    }
    result += b;
    return result;
}

std::string Files::GetFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Cuts at the last '/', so "a/b/" gives "a/b". A slash at index 0 is kept, since cutting it would
// leave nothing of the root.
std::string Files::GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return "";
    }
    return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

}  // namespace engine
