// POSIX: flock on the lock file and the folder, a sibling file renamed over the old one.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "FileSystem.h"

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

std::int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool SameFile(const struct stat& st, const FileVersion& v) {
    return S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_dev) == v.device &&
           static_cast<std::uint64_t>(st.st_ino) == v.file && static_cast<std::uint64_t>(st.st_size) == v.size &&
           Nanoseconds(st.st_mtim) == v.modified && Nanoseconds(st.st_ctim) == v.changed;
}

void Describe(FileVersion& v, const struct stat& st, Handle open) {
    v.known = true;
    v.device = static_cast<std::uint64_t>(st.st_dev);
    v.file = static_cast<std::uint64_t>(st.st_ino);
    v.size = static_cast<std::uint64_t>(st.st_size);
    v.modified = Nanoseconds(st.st_mtim);
    v.changed = Nanoseconds(st.st_ctim);
    v.open = std::move(open);
}

const char* const kTooLarge = "larger than 64 MB";

// flock without waiting, once.
enum class Locked { Yes, Busy, Failed };
Locked TryFlock(const Handle& h, int& error) {
    for (;;) {
        if (::flock(static_cast<int>(h.Value()), LOCK_EX | LOCK_NB) == 0) return Locked::Yes;
        if (errno == EINTR) continue;
        error = errno;
        return errno == EWOULDBLOCK ? Locked::Busy : Locked::Failed;
    }
}

}  // namespace

void Handle::Close() {
    if (value_ != -1) ::close(static_cast<int>(value_));
    value_ = -1;
}

std::string ParentDirectory(const std::string& path) { return Parent(path); }

FileRead ReadRegularFile(const std::string& path, std::size_t room) {
    FileRead result;
    // A FIFO or a device is not even opened (that could block, or wake a
    // writer); the check after opening covers a file swapped in between.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    Handle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.Open()) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.kind = FileKind::Unreadable;
        result.reason = ErrorText(errno);
        return result;
    }
    const int fd = static_cast<int>(file.Value());
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kLargestFile) {
        result.kind = FileKind::TooLarge;
        result.reason = kTooLarge;
        return result;
    }
    // Straight into the string: the file is held once, with room for the saves.
    std::string& text = result.text;
    text.reserve(static_cast<std::size_t>(st.st_size) + room);
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    char more[4096];  // past the size it had: grown meanwhile, or the end
    for (;;) {
        const bool inside = got < text.size();
        char* const into = inside ? text.data() + got : more;
        const ssize_t n = ::read(fd, into, inside ? text.size() - got : sizeof more);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.kind = FileKind::Unreadable;
            result.reason = ErrorText(errno);
            text = {};
            return result;
        }
        if (!inside) text.append(more, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        if (got > kLargestFile) {
            result.kind = FileKind::TooLarge;
            result.reason = kTooLarge;
            text = {};
            return result;
        }
    }
    text.resize(got);
    result.kind = FileKind::Regular;
    // The version as it was before reading: a change made meanwhile shows at the next look.
    Describe(result.version, st, std::move(file));
    return result;
}

bool IsVersion(const std::string& path, const FileVersion& version) {
    struct stat st {};
    return version.known && ::stat(path.c_str(), &st) == 0 && SameFile(st, version);
}

bool CreateDirectories(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = Parent(path);
    if (parent != path && !CreateDirectories(parent)) return false;
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

FileLock::FileLock(const std::string& lockFile, const std::string& folder, std::chrono::milliseconds wait)
    : fileName_(lockFile), folderName_(folder) {
    // Whatever sits at the path can be locked once opened: an old lock file of
    // any content, one we may only read, even a directory.
    file_ = Handle(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
    if (!file_.Open()) file_ = Handle(::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file_.Open()) reason_ = "cannot open " + lockFile + ": " + ErrorText(errno);
    folder_ = Handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (!folder_.Open()) reason_ = "cannot open " + folder + ": " + ErrorText(errno);
    Wait(wait);
}

FileLock::Try FileLock::Once() {
    bool any = false;
    int error = 0;
    if (file_.Open()) {
        switch (TryFlock(file_, error)) {
            case Locked::Busy:
                return Try::Busy;
            case Locked::Yes:
                any = true;
                break;
            case Locked::Failed:
                reason_ = "cannot lock " + fileName_ + ": " + ErrorText(error);
                file_.Close();
                break;
        }
    }
    if (folder_.Open()) {
        switch (TryFlock(folder_, error)) {
            case Locked::Busy:
                if (file_.Open()) ::flock(static_cast<int>(file_.Value()), LOCK_UN);
                return Try::Busy;
            case Locked::Yes:
                any = true;
                break;
            case Locked::Failed:
                reason_ = "cannot lock " + folderName_ + ": " + ErrorText(error);
                folder_.Close();
                break;
        }
    }
    return any ? Try::Taken : Try::Failed;
}

// No fsync: a kill cannot lose what was written, and a rename over the old
// file makes ext4 and btrfs write the new data out first, for a crash. An
// fsync would cost a millisecond and more at every deal.
bool ReplaceFile(const std::string& path, std::string_view text, bool exclusive, std::string& reason,
                 FileVersion& written) {
    written = {};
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
        return false;
    }
    // Under the lock nobody else can have replaced it since: this is the new
    // file's version. Without the lock it is left unknown (read again next time).
    if (exclusive) {
        Handle file(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        struct stat now {};
        if (file.Open() && ::fstat(static_cast<int>(file.Value()), &now) == 0 && S_ISREG(now.st_mode))
            Describe(written, now, std::move(file));
    }
    return true;
}

void RemoveLeftoverFiles(const std::string& path) {
    const std::string target = FinalPath(path);
    const auto slash = target.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(Parent(target).c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        // "<name>.<process id>-<n>.tmp", with digits only for both numbers.
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const auto dash = middle.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == middle.size()) continue;
        const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == s.npos; };
        if (!digits(middle.substr(0, dash)) || !digits(middle.substr(dash + 1))) continue;
        const long pid = std::strtol(std::string(middle.substr(0, dash)).c_str(), nullptr, 10);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace corvalen::fs
