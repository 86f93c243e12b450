// Windows: LockFileEx on the lock file, a sibling file moved over the old one.
// A directory cannot be locked here, so the lock file is the only lock; file
// ids carry a sequence number and are not given again, so no file is kept open.
// Paths are UTF-8, as everywhere in the program.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "FileSystem.h"

namespace corvalen::fs {

namespace {

// MultiByteToWideChar runs twice: with a null buffer it returns the length in UTF-16 units, then
// it fills a string of that size. The byte count is passed explicitly, so n has no terminator in
// it. An empty path returns early because the API treats a length of 0 as an error.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, so it is copied into out
// before LocalFree gives it back. A code without a system message becomes "error <number>". System
// messages end in a full stop and a line break, which are stripped so that the text fits inside a
// longer reason.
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

// The limit itself is kLargestFile; this text only puts it into words and has to be changed along
// with it.
const char* const kTooLarge = "larger than 64 MB";

// v is written only after the query has succeeded, so on failure it keeps what the caller had in
// it.
bool Describe(HANDLE h, FileVersion& v) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) return false;
    v.known = true;
    v.device = info.dwVolumeSerialNumber;
    // Two files are told apart by volume serial number and file index together, as an index is
    // unique only within its volume.
    v.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    v.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    v.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                           info.ftLastWriteTime.dwLowDateTime);
    // Has no counterpart in the data read here; IsVersion leaves this field out of its comparison.
    v.changed = 0;
    return true;
}

bool DescribePath(const std::string& path, FileVersion& v) {
    // Asking for attributes only and sharing everything lets this open succeed while others read,
    // write or replace the file. A directory does not open without FILE_FLAG_BACKUP_SEMANTICS, so
    // it gives false.
    const HANDLE h = ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = ::GetFileType(h) == FILE_TYPE_DISK && Describe(h, v);
    ::CloseHandle(h);
    return ok;
}

}  // namespace

void Handle::Close() {
    // -1 is the value of INVALID_HANDLE_VALUE and marks a closed Handle, so a second Close does
    // nothing.
    if (value_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(value_));
    value_ = -1;
}

std::string ParentDirectory(const std::string& path) {
    const auto slash = LastSeparator(path);
    if (slash == std::string::npos) return ".";
    // A root keeps its separator: "C:\a" gives "C:\", as "C:" alone would mean the current
    // directory of that drive. The parent of "C:\" is "C:\" again, and CreateDirectories relies on
    // that to end its recursion.
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

FileRead ReadRegularFile(const std::string& path, std::size_t room) {
    FileRead result;
    const std::wstring wide = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // A missing file or folder is no error: the result goes back as it was created, without a
        // reason.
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
    // Others may write, rename or delete the file while it is read. That keeps this reader from
    // blocking a ReplaceFile elsewhere, and it is why the size is checked again in the loop.
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        result.kind = FileKind::Unreadable;
        result.reason = ErrorText(::GetLastError());
        return result;
    }
    // From here on file holds the handle, so the returns below do not close it themselves.
    const Handle file(reinterpret_cast<std::intptr_t>(h));
    if (::GetFileType(h) != FILE_TYPE_DISK) {  // a pipe or a device
        result.kind = FileKind::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    // The version is taken before the first byte is read. Taken afterwards, it could describe a
    // write whose bytes the read had missed, and IsVersion would then call stale text current.
    FileVersion version;
    if (!Describe(h, version)) {
        result.kind = FileKind::Unreadable;
        result.reason = ErrorText(::GetLastError());
        return result;
    }
    if (version.size > kLargestFile) {
        result.kind = FileKind::TooLarge;
        result.reason = kTooLarge;
        return result;
    }
    std::string& text = result.text;
    // The size has passed the limit check by now, so a huge file is refused before memory is
    // reserved for it. room is extra capacity, letting the text grow by that much without a new
    // allocation.
    text.reserve(static_cast<std::size_t>(version.size) + room);
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
            result.kind = FileKind::Unreadable;
            result.reason = ErrorText(::GetLastError());
            // A failed read hands out no partial text, which could pass for a shorter file.
            text = {};
            return result;
        }
        // A successful read of zero bytes is how ReadFile reports the end of a disk file.
        if (n == 0) break;
        text.append(buffer, n);
        if (text.size() > kLargestFile) {  // grown while it was read
            result.kind = FileKind::TooLarge;
            result.reason = kTooLarge;
            text = {};
            return result;
        }
    }
    result.kind = FileKind::Regular;
    result.version = std::move(version);
    return result;
}

// The path is opened anew, so a file moved over the old one shows up through its different file
// index even when size and time agree. A version that was not filled in matches nothing.
bool IsVersion(const std::string& path, const FileVersion& version) {
    FileVersion now;
    return version.known && DescribePath(path, now) && now.device == version.device && now.file == version.file &&
           now.size == version.size && now.modified == version.modified;
}

bool CreateDirectories(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // An existing path counts as success only when it is a directory; a file of that name makes
    // the whole chain fail.
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::string parent = ParentDirectory(path);
    // Parents come first: for "a\b\c" with only "a" present, the call for "a\b" creates that
    // folder, then "c" is created in it. The recursion ends at an existing folder, at a root, or
    // at ".".
    if (parent != path && parent != "." && !CreateDirectories(parent)) return false;
    // Another process may create the folder between the attribute query and this call, so "already
    // exists" is a success too.
    return ::CreateDirectoryW(wide.c_str(), nullptr) != 0 || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// The system drops a LockFileEx lock when its process ends, however it ends.
FileLock::FileLock(const std::string& lockFile, const std::string& folder, std::chrono::milliseconds wait)
    : fileName_(lockFile), folderName_(folder) {
    const std::wstring wide = Wide(lockFile);
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // Where the file may not be written or created, a handle for reading is enough, since
    // LockFileEx accepts read or write access.
    if (h == INVALID_HANDLE_VALUE)
        h = ::CreateFileW(wide.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        reason_ = "cannot open " + lockFile + ": " + ErrorText(::GetLastError());
    else
        file_ = Handle(reinterpret_cast<std::intptr_t>(h));
    // Runs after a failed open as well; Once then answers Failed and reason_ keeps the message set
    // above.
    Wait(wait);
}

// Makes one attempt and returns at once, Busy meaning that another handle has the lock. The zeroed
// OVERLAPPED puts the locked range at offset 0, one byte long; Windows allows a lock past the end
// of a file, so an empty lock file works.
FileLock::Try FileLock::Once() {
    if (!file_.Open()) return Try::Failed;
    OVERLAPPED at{};
    const HANDLE h = reinterpret_cast<HANDLE>(file_.Value());
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return Try::Taken;
    const DWORD error = ::GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return Try::Busy;
    reason_ = "cannot lock " + fileName_ + ": " + ErrorText(error);
    // Closing makes this failure final: a later call stops at the Open check and leaves reason_
    // alone.
    file_.Close();
    return Try::Failed;
}

// As on POSIX: a new file beside the old one, then one move over it.
bool ReplaceFile(const std::string& path, std::string_view text, bool exclusive, std::string& reason,
                 FileVersion& written) {
    // Cleared first, so that no failure path leaves an earlier version in it.
    written = {};
    const std::wstring target = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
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
    // CREATE_NEW refuses an existing name, so another writer's file is not overwritten. Only that
    // refusal leads to another try, up to attempt 100. Without exclusive, process 4120 tries
    // "x.4120-0.tmp", then "x.4120-1.tmp"; with it, "x.tmp" comes first and "x.4120-1.tmp" second.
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
        // WriteFile takes a 32-bit count, so the text goes out in pieces of at most 1 MiB, and the
        // view advances by the bytes reported as written. Empty text skips the loop and gives an
        // empty file.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        ok = ::WriteFile(h, text.data(), chunk, &n, nullptr) != 0;
        text.remove_prefix(n);
    }
    // Saved before CloseHandle, which may overwrite the thread's last error.
    DWORD error = ok ? 0 : ::GetLastError();
    ::CloseHandle(h);
    // The handle was opened without sharing and must be closed before the move. After a failed
    // write the move is skipped, so the old file stays as it was.
    if (ok && !::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        reason = ErrorText(error);
        return false;
    }
    // Under the lock nobody else can have replaced it since.
    if (exclusive && !DescribePath(path, written)) written = {};
    return true;
}

void RemoveLeftoverFiles(const std::string& path) {
    const std::wstring wide = Wide(path);
    const auto slash = wide.find_last_of(L"/\\");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : wide.substr(0, slash + 1);
    const std::wstring prefix = (slash == std::wstring::npos ? wide : wide.substr(slash + 1)) + L".";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((wide + L".*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // "<name>.<process id>-<n>.tmp", with digits only for both numbers.
        const std::wstring_view name = found.cFileName;
        // The name is checked again because FindFirstFileW also matches short 8.3 names. A
        // continue here still runs the loop condition and so goes on to the next file.
        if (!name.starts_with(prefix) || !name.ends_with(L".tmp")) continue;
        // For "x.ini.4120-3.tmp" with the prefix "x.ini." this leaves "4120-3".
        const std::wstring_view middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const auto dash = middle.find(L'-');
        // At most nine digits before the dash keep the number below 2^32, so std::stoul cannot
        // overflow. An empty number on either side is refused.
        if (dash == std::wstring_view::npos || dash == 0 || dash > 9 || dash + 1 == middle.size()) continue;
        const auto digits = [](std::wstring_view d) { return d.find_first_not_of(L"0123456789") == d.npos; };
        if (!digits(middle.substr(0, dash)) || !digits(middle.substr(dash + 1))) continue;
        const DWORD pid = static_cast<DWORD>(std::stoul(std::wstring(middle.substr(0, dash))));
        // Files of this process are passed over, since another thread may still be writing one.
        if (pid == 0 || pid == ::GetCurrentProcessId()) continue;
        const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
        bool ended = false;
        if (process == nullptr) {
            // Other failures, such as denied access, mean the process may still be running, so its
            // file stays.
            ended = ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
        } else {
            // A process object can outlive its process while someone holds a handle to it. A wait
            // of zero milliseconds tells the two apart: the object is signalled once the process
            // has ended.
            ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
            ::CloseHandle(process);
        }
        if (ended) ::DeleteFileW((folder + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace corvalen::fs
