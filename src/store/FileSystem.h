// The few file operations the settings file needs, one implementation per
// platform (FileSystemPosix.cpp, FileSystemWindows.cpp): reading a regular file
// whole, telling whether it changed since, a lock between copies of the
// program, and replacing a file in one step.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace corvalen::fs {

enum class FileKind { Missing, Regular, NotRegular, TooLarge, Unreadable };

// The largest settings file read. A larger one was not made by the program;
// holding it would take memory the program may not have.
inline constexpr std::uint64_t kLargestFile = std::uint64_t{64} << 20;

// A descriptor or a Windows HANDLE, closed with its owner.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::intptr_t value) : value_(value) {}
    ~Handle() { Close(); }
    Handle(Handle&& other) noexcept : value_(std::exchange(other.value_, -1)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            value_ = std::exchange(other.value_, -1);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Open() const { return value_ != -1; }
    std::intptr_t Value() const { return value_; }
    void Close();

private:
    std::intptr_t value_ = -1;
};

// One version of a file, told from any other without reading it: the same
// file (device and inode, or volume and file id) of the same size and times.
// On POSIX the file is kept open with its version, so that its inode number
// cannot go to a later file while the version is compared against.
struct FileVersion {
    bool known = false;
    std::uint64_t device = 0, file = 0, size = 0;
    std::int64_t modified = 0, changed = 0;  // the file's times, in the platform's units
    Handle open;
};

struct FileRead {
    FileKind kind = FileKind::Missing;
    std::string text;     // the contents of a regular file
    std::string reason;   // why it was not read, for every kind but Missing and Regular
    FileVersion version;  // of the file read (Regular only)
};

// Reads a regular file whole, into a string with `room` bytes to spare.
// Anything else at the path (a FIFO, a directory, a device) is not read from,
// so that it can never block or swamp the reader, nor is a file larger than
// kLargestFile.
FileRead ReadRegularFile(const std::string& path, std::size_t room = 0);

// True when the path holds the version seen, unchanged. A change in place
// that keeps the size and falls within one tick of the file system's clock
// cannot be told; the program itself only ever replaces the file.
bool IsVersion(const std::string& path, const FileVersion& version);

// The directory part of a path ("." for a bare name).
std::string ParentDirectory(const std::string& path);

// Creates a directory and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);

// An exclusive lock between copies of the program, on a companion lock file
// and (POSIX) on the folder that holds it. The folder is locked as well so
// that every copy still has a lock in common when the lock file cannot be
// opened (another user's, mode 0600). The system drops both when their holder
// ends, however that happens, so nothing left behind can hold them.
class FileLock {
public:
    enum class State {
        Held,
        Busy,        // another holder kept it for the whole wait
        Impossible,  // nothing can be locked here at all (Reason says why)
    };
    // Tries at once, then again with growing pauses while a holder keeps it,
    // for at most `wait`.
    FileLock(const std::string& lockFile, const std::string& folder, std::chrono::milliseconds wait);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    State Taken() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    const std::string& Reason() const { return reason_; }

private:
    enum class Try { Taken, Busy, Failed };
    // One try at each lock that can be had; one taken is let go again while
    // the other is busy, so that no copy holds one while it waits.
    Try Once();
    void Wait(std::chrono::milliseconds wait);

    std::string fileName_, folderName_;
    Handle file_;
    Handle folder_;
    State state_ = State::Busy;
    std::string reason_;
};

inline void FileLock::Wait(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        const Try t = Once();
        if (t != Try::Busy) {
            state_ = t == Try::Taken ? State::Held : State::Impossible;
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            state_ = State::Busy;
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

// Replaces the file at path by text in one step: a new file beside it, renamed
// over the old one, so that a reader, or a kill at any moment, sees either the
// old file or the new one. A symbolic link is followed: its target is replaced.
// Refuses a path that holds anything but a regular file, and a file that is
// not writable. False with the reason when the file was not replaced; else
// `written` becomes the version of the new file.
// `exclusive`: the caller holds the lock, so the new file can have a fixed
// name (a kill leaves at most that one behind, for the next save to reuse).
bool ReplaceFile(const std::string& path, std::string_view text, bool exclusive, std::string& reason,
                 FileVersion& written);

// Removes the new files that saves without the lock left beside the file at
// path ("<name>.<process id>-<n>.tmp") when their process has ended. For a
// caller that holds the lock.
void RemoveLeftoverFiles(const std::string& path);

}  // namespace corvalen::fs
