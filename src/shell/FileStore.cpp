#include "shell/FileStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "shell/FileSystem.h"

namespace corvalen {

namespace {

// A save holds the lock for well under a millisecond, but a busy machine can
// keep a holder from running for a good while. The first save of a run, made
// while the first deal is laid out, waits at most kFirstLockWait so that the
// start never waits long; later saves wait kLockWait. A holder that keeps the
// lock that long is stuck, and the save goes on without it; while it stays
// stuck each later save waits only kStuckLockWait, so that a stuck copy cannot
// slow down every deal.
constexpr std::chrono::milliseconds kFirstLockWait{500};
constexpr std::chrono::milliseconds kLockWait{3000};
constexpr std::chrono::milliseconds kStuckLockWait{20};

void ToStandardError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

template <typename Values>
auto Find(Values& values, std::string_view section, std::string_view key) {
    return std::find_if(values.begin(), values.end(),
                        [&](const auto& v) { return v.section == section && v.key == key; });
}

template <typename Values>
void Put(Values& values, std::string_view section, std::string_view key, std::string value) {
    const auto it = Find(values, section, key);
    if (it != values.end())
        it->value = std::move(value);
    else
        values.push_back({std::string(section), std::string(key), std::move(value)});
}

template <typename Values>
void Erase(Values& values, std::string_view section, std::string_view key) {
    const auto it = Find(values, section, key);
    if (it != values.end()) values.erase(it);
}

}  // namespace

FileStore::FileStore(std::string path, Report report)
    : path_(std::move(path)), report_(report ? std::move(report) : Report(ToStandardError)) {}

std::optional<std::string> FileStore::Value(std::string_view section, std::string_view key) const {
    if (const auto it = Find(thisRunOnly_, section, key); it != thisRunOnly_.end()) return it->value;
    if (const auto it = Find(unsaved_, section, key); it != unsaved_.end()) return it->value;
    if (const auto value = file_.Find(section, key)) return std::string(*value);
    return std::nullopt;
}

std::string FileStore::Read(std::string_view section, std::string_view key, std::string_view def) {
    if (!loaded_) {
        loaded_ = true;
        // Anything but a regular file (a FIFO, a directory) is left unread:
        // the program runs on the defaults.
        const fs::FileRead read = fs::ReadRegularFile(path_);
        if (read.kind == fs::FileKind::Regular) file_ = IniFile(read.text);
    }
    std::optional<std::string> value = Value(section, key);
    return value ? std::move(*value) : std::string(def);
}

void FileStore::Update(std::string_view section,
                       const std::function<StoreValues(const StoredSection& stored)>& values) {
    loaded_ = true;
    fs::CreateDirectories(fs::ParentDirectory(path_));
    const fs::FileLock lock(path_ + ".lock", lockStuck_ ? kStuckLockWait : saved_ ? kLockWait : kFirstLockWait);
    if (lock.Held() || lock.TimedOut()) lockStuck_ = lock.TimedOut();
    saved_ = true;
    // What other copies of the program saved since this one last looked.
    const fs::FileRead read = fs::ReadRegularFile(path_);
    const bool replaceable = read.kind == fs::FileKind::Regular || read.kind == fs::FileKind::Missing;
    if (replaceable) file_ = IniFile(read.text);

    struct Stored final : StoredSection {
        const FileStore& store;
        std::string_view section;
        Stored(const FileStore& s, std::string_view n) : store(s), section(n) {}
        std::string Read(std::string_view key, std::string_view def) const override {
            std::optional<std::string> value = store.Value(section, key);
            return value ? std::move(*value) : std::string(def);
        }
    };
    for (StoreValue& v : values(Stored(*this, section))) {
        if (StorableValue(v.value)) {
            Erase(thisRunOnly_, section, v.key);
            Put(unsaved_, section, v.key, std::move(v.value));
        } else {
            Erase(unsaved_, section, v.key);
            Put(thisRunOnly_, section, v.key, std::move(v.value));
        }
    }
    if (!replaceable) return Failed(read.reason);
    if (unsaved_.empty()) return;

    for (const Held& v : unsaved_) file_.Set(v.section, v.key, v.value);
    std::string reason;
    const std::string text = file_.Text();
    if (read.kind == fs::FileKind::Regular && text == read.text) {
        unsaved_.clear();  // the file holds these values already
        return;
    }
    if (!fs::ReplaceFile(path_, text, lock.Held(), reason)) {
        file_ = IniFile(read.text);  // as it is; the values stay unsaved
        return Failed(reason);
    }
    unsaved_.clear();
}

void FileStore::Failed(const std::string& reason) {
    if (reported_) return;
    reported_ = true;
    report_("Corvalen: cannot save the settings to " + path_ + ": " + reason);
}

}  // namespace corvalen
