// POSIX: flock on the lock file, a sibling file renamed over the old one.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "shell/FileSystem.h"

namespace corvalen::fs {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

std::string Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path names in the end: the target of a symbolic link, so that a
// settings file linked from elsewhere stays linked.
std::string FinalPath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;  // a dangling link is replaced
    return resolved;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string ParentDirectory(const std::string& path) { return Parent(path); }

FileRead ReadRegularFile(const std::string& path) {
    FileRead result;
    // A FIFO or a device is not even opened (that could block, or wake a
    // writer); the check after opening covers a file swapped in between.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.kind = FileKind::Unreadable;
        result.reason = ErrorText(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    result.kind = FileKind::Regular;
    if (st.st_size > 0) result.text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.kind = FileKind::Unreadable;
            result.reason = ErrorText(errno);
            result.text.clear();
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

bool CreateDirectories(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = Parent(path);
    if (parent != path && !CreateDirectories(parent)) return false;
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    // Whatever sits at the path can be locked once opened: an old lock file of
    // any content, one we may only read, even a directory.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    handle_ = fd;
    Take(wait, [fd] {
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Try::Taken;
            if (errno != EINTR) return errno == EWOULDBLOCK ? Try::Busy : Try::Failed;
        }
    });
}

FileLock::~FileLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));  // closing drops the lock
}

// No fsync: a kill cannot lose what was written, and a rename over the old
// file makes ext4 and btrfs write the new data out first, for a crash. An
// fsync would cost a millisecond and more at every deal.
bool ReplaceFile(const std::string& path, std::string_view text, bool exclusive, std::string& reason) {
    const std::string target = FinalPath(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    // A file its owner made read-only stays as it is, although the directory
    // would allow a rename over it.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        reason = ErrorText(errno);
        return false;
    }
    // The new file beside the old one, made with the usual permissions (the
    // umask applies), then given those of the file it replaces. Its name is
    // fixed under the lock; without it, one of this process's own.
    std::string temporary;
    int fd = -1;
    if (exclusive) {
        temporary = target + ".tmp";
        ::unlink(temporary.c_str());  // left by a kill
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) {
            reason = ErrorText(errno);
            return false;
        }
    }
    for (int attempt = 0; fd < 0; ++attempt) {  // something that is not a file has the fixed name
        temporary = target + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            reason = ErrorText(errno);
            return false;
        }
    }
    bool ok = WriteAll(fd, text);
    if (ok && exists) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        reason = ErrorText(error);
    }
    return ok;
}

}  // namespace corvalen::fs
