// The few file operations the settings file needs, one implementation per
// platform (FileSystemPosix.cpp, FileSystemWindows.cpp): reading a regular file whole, a lock between
// copies of the program, and replacing a file in one step.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace corvalen::fs {

enum class FileKind { Missing, Regular, NotRegular, Unreadable };

struct FileRead {
    FileKind kind = FileKind::Missing;
    std::string text;    // the contents of a regular file
    std::string reason;  // why it could not be read, for Unreadable
};

// Reads a regular file whole. Anything else at the path (a FIFO, a directory, a
// device) is not read from, so that it can never block or swamp the reader.
FileRead ReadRegularFile(const std::string& path);

// The directory part of a path ("." for a bare name).
std::string ParentDirectory(const std::string& path);

// Creates a directory and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);

// An exclusive lock on a companion file between copies of the program. The
// system drops it when its holder ends, however that happens, so nothing left
// behind can hold it. Taking it waits at most `wait` for a live holder; when
// it cannot be had (no such file can be made, a holder that does not let go)
// the object holds nothing and the caller goes on without it.
class FileLock {
public:
    FileLock(const std::string& path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return held_; }
    // Not held because another holder kept it for the whole wait.
    bool TimedOut() const { return timedOut_; }

private:
    enum class Try { Taken, Busy, Failed };
    // Tries once, then again with growing pauses while a holder keeps it, for at most `wait`.
    template <typename Once>
    void Take(std::chrono::milliseconds wait, Once once);

    std::intptr_t handle_ = -1;  // a descriptor, or a Windows HANDLE
    bool held_ = false;
    bool timedOut_ = false;
};

template <typename Once>
void FileLock::Take(std::chrono::milliseconds wait, Once once) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        const Try t = once();
        if (t == Try::Taken) held_ = true;
        if (t != Try::Busy) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut_ = true;
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

// Replaces the file at path by text in one step: a new file beside it, renamed
// over the old one, so that a reader, or a kill at any moment, sees either the
// old file or the new one. A symbolic link is followed: its target is replaced.
// Refuses a path that holds anything but a regular file, and a file that is
// not writable. False with the reason when the file was not replaced.
// `exclusive`: the caller holds the lock, so the new file can have a fixed
// name (a kill leaves at most that one behind, for the next save to reuse).
bool ReplaceFile(const std::string& path, std::string_view text, bool exclusive, std::string& reason);

}  // namespace corvalen::fs
