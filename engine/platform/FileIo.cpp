/*
 * Reads whole files and replaces files in one step, so that a reader finds either the old contents
 * or the new. A write goes to a temporary file in the target's folder, is flushed and closed, and
 * only then renamed over the target; a failure on the way leaves the target as it was. Errors
 * travel through errno, which must be read before another call can change it. DiskSpace holds an
 * optional process-wide limit with which tests make WriteAll run out of room.
 */
#include "engine/platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/StaticReset.h"

namespace engine::fileio {
namespace {

std::string Describe(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (a late write error) can be reported.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails, so that the destructor does not close a number that may
        // already belong to another file.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

std::optional<std::size_t>& DiskSpace() {
    static std::optional<std::size_t> space;
    return space;
}

const StaticReset resetDiskSpace([] { DiskSpace().reset(); });

bool WriteAll(int fd, std::string_view data) {
    std::size_t total = 0;
    while (!data.empty()) {
        std::size_t chunk = data.size();
        if (const std::optional<std::size_t>& space = DiskSpace()) {
            if (total >= *space) {
                errno = ENOSPC;
                return false;
            }
            // With a limit of 10 and 16 bytes to write, at most 10 go out before a later round
            // fails with ENOSPC, like a disk that fills up midway. The count starts afresh in each
            // WriteAll call.
            chunk = std::min(chunk, *space - total);
        }
        const ssize_t written = ::write(fd, data.data(), chunk);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
        total += static_cast<std::size_t>(written);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path) {
    ReadResult result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = Describe(path, errno);
        return result;
    }
    struct stat info {};
    // A folder can be opened read-only, so it has to be turned away here.
    if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        result.error = Describe(path, EISDIR);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Drops what was already read so that a partial file is not mistaken for the whole.
            result.contents.clear();
            result.error = Describe(path, errno);
            return result;
        }
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
    result.status = ReadStatus::Ok;
    return result;
}

void SetDiskSpaceForTests(std::optional<std::size_t> bytes) {
    DiskSpace() = bytes;
}

bool WriteWholeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                              std::string* error) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    static unsigned counter = 0;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The pid and the counter keep names apart between processes and attempts; O_EXCL refuses
        // a name already taken. The target's own folder is used because rename cannot cross file
        // systems.
        temporary = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                              std::to_string(++counter));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        if (error != nullptr) {
            *error = Describe(path, errno);
        }
        return false;
    }
    FileDescriptor file(fd);
    // The order matters: without fsync before rename, a crash could leave the target's name on a
    // file whose data never reached the disk.
    const bool ok = WriteAll(file.get(), contents) && ::fsync(file.get()) == 0 && file.Close() == 0 &&
                    ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Saved first because unlink may overwrite errno.
        const int reason = errno;
        ::unlink(temporary.c_str());
        if (error != nullptr) {
            *error = Describe(path, reason);
        }
        return false;
    }
    // Flushes the folder entry so that the rename itself can survive a crash; a failure here is
    // not reported.
    SyncFolder(folder);
    return true;
}

}  // namespace engine::fileio
