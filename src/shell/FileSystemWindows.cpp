// Windows: LockFileEx on the lock file, a sibling file moved over the old one.
// Paths are UTF-8, as everywhere in the program.
#include <windows.h>

#include <algorithm>
#include <thread>

#include "shell/FileSystem.h"

namespace corvalen::fs {

namespace {

// Converts in two calls: the first, without a buffer, returns the length needed, and the second
// fills the string. The explicit byte count keeps a terminating null out of that length.
std::wstring Wide(const std::string& utf8) {
    // MultiByteToWideChar rejects a length of 0, so an empty string is answered here.
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Gives the system's message for an error code, or "error 5" style text when there is none. The
// system allocates the buffer, so it is released with LocalFree after copying. Trailing line
// breaks and full stops are removed so that the reason fits into a one-line report.
std::string ErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string out = n != 0 && text != nullptr ? std::string(text, n) : "error " + std::to_string(error);
    if (text != nullptr) ::LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.')) out.pop_back();
    return out;
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

std::string ParentDirectory(const std::string& path) {
    const auto slash = LastSeparator(path);
    if (slash == std::string::npos) return ".";
    // A root keeps its separator: "C:\a" gives "C:\", because "C:" alone means the current
    // directory of that drive. A root is thus its own parent, which ends the recursion in
    // CreateDirectories.
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

FileRead ReadRegularFile(const std::string& path) {
    FileRead result;
    const std::wstring wide = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // The kind is still Missing, which FileStore treats as an empty file it may create. Other
        // errors become Unreadable, so that a save does not replace a file whose contents could
        // not be seen.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return result;
        result.kind = FileKind::Unreadable;
        result.reason = ErrorText(error);
        return result;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    // Sharing read, write and delete lets other copies of the program open the file, or move a new
    // one over it, while it is being read here.
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        result.kind = FileKind::Unreadable;
        result.reason = ErrorText(::GetLastError());
        return result;
    }
    if (::GetFileType(h) != FILE_TYPE_DISK) {  // a pipe or a device
        ::CloseHandle(h);
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    result.kind = FileKind::Regular;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
            result.kind = FileKind::Unreadable;
            result.reason = ErrorText(::GetLastError());
            // Part of a file must not pass for the whole, so what was read before the error is
            // dropped.
            result.text.clear();
            break;
        }
        if (n == 0) break;
        result.text.append(buffer, n);
    }
    ::CloseHandle(h);
    return result;
}

// Works from the path upwards until it meets something that exists, then creates directories on
// the way back down. For "a\b\c" with just "a" present, it makes "a\b" and then "a\b\c". An
// existing file at the path gives false.
bool CreateDirectories(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::string parent = ParentDirectory(path);
    if (parent != path && parent != "." && !CreateDirectories(parent)) return false;
    // Another copy may create the directory between the check above and this call, so finding it
    // already there counts as success.
    return ::CreateDirectoryW(wide.c_str(), nullptr) != 0 || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// The system drops a LockFileEx lock when its process ends, however it ends.
FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    const std::wstring wide = Wide(path);
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // A lock file that cannot be opened for writing may still be readable, and read access is
    // enough for LockFileEx.
    if (h == INVALID_HANDLE_VALUE)
        h = ::CreateFileW(wide.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Held and TimedOut both stay false, which tells the caller that no lock could be tried,
    // rather than that a holder kept it.
    if (h == INVALID_HANDLE_VALUE) return;
    handle_ = reinterpret_cast<std::intptr_t>(h);
    Take(wait, [h] {
        OVERLAPPED at{};
        // Locks the single byte at offset 0, which works even in an empty file because a locked
        // range may lie past the end. The call returns at once, leaving the waiting and its time
        // limit to Take. Only a lock violation counts as busy and is tried again; another error
        // ends the attempt.
        if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return Try::Taken;
        return ::GetLastError() == ERROR_LOCK_VIOLATION ? Try::Busy : Try::Failed;
    });
}

FileLock::~FileLock() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing drops the lock
}

// As on POSIX: a new file beside the old one, then one move over it.
bool ReplaceFile(const std::string& path, std::string_view text, bool exclusive, std::string& reason) {
    const std::wstring target = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    // No attributes means there is no file to protect yet, so the move at the end simply creates
    // it.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            reason = "not a regular file";
            return false;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {  // stays as its owner made it
            reason = "read-only file";
            return false;
        }
    }
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    // With the lock, the first attempt uses the fixed name; otherwise, or if that name is still
    // occupied, the name carries the process id and attempt number, such as "x.ini.4120-1.tmp".
    // CREATE_NEW refuses an existing file, so nothing already there is overwritten. A different
    // error, or attempt 100, ends the search.
    for (int attempt = 0; h == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = Wide(exclusive && attempt == 0
                             ? path + ".tmp"
                             : path + "." + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(attempt) +
                                   ".tmp");
        if (exclusive && attempt == 0) ::DeleteFileW(temporary.c_str());  // left by a kill
        h = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && (::GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) {
            reason = ErrorText(::GetLastError());
            return false;
        }
    }
    bool ok = true;
    while (ok && !text.empty()) {
        DWORD n = 0;
        // WriteFile takes a 32-bit count, so the text goes out in pieces of at most 1 MiB.
        // Dropping the n bytes actually written lets a short write continue where it stopped.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        ok = ::WriteFile(h, text.data(), chunk, &n, nullptr) != 0;
        text.remove_prefix(n);
    }
    // Saved before CloseHandle, which could change the thread's last error.
    DWORD error = ok ? 0 : ::GetLastError();
    ::CloseHandle(h);
    // The handle was opened without sharing, so it has to be closed before the file can be moved.
    // The move is skipped after a failed write, leaving the old file untouched.
    if (ok && !::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ok = false;
        error = ::GetLastError();
    }
    // A failed write or move removes the temporary file, so that failures do not leave such files
    // behind.
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        reason = ErrorText(error);
    }
    return ok;
}

}  // namespace corvalen::fs
