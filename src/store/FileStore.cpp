#include "FileStore.h"

#include <algorithm>
#include <cstdio>

namespace corvalen {

namespace {

// The first retry of a save that found the lock taken comes soon (a save holds
// it for a millisecond or so); while it stays taken the pauses grow to a
// quarter of a second.
constexpr std::chrono::milliseconds kFirstRetry{20};
constexpr std::chrono::milliseconds kLongestRetry{250};

// Room in the text for what saves add to it, so that a large file is not
// copied to grow.
constexpr std::size_t kRoom = 65536;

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

bool Replaceable(fs::FileKind kind) { return kind == fs::FileKind::Regular || kind == fs::FileKind::Missing; }

}  // namespace

class FileStore::Stored final : public StoredSection {
public:
    Stored(const FileStore& store, std::string_view section) : store_(store), section_(section) {}
    std::string Read(std::string_view key, std::string_view def) const override {
        std::optional<std::string> value = store_.Value(section_, key);
        return value ? std::move(*value) : std::string(def);
    }

private:
    const FileStore& store_;
    std::string_view section_;
};

FileStore::FileStore(std::string path, Report report)
    : path_(std::move(path)), report_(report ? std::move(report) : Report(ToStandardError)), retryPause_(kFirstRetry) {}

FileStore::~FileStore() { Flush(); }

void FileStore::Load() {
    if (loaded_) return;
    loaded_ = true;
    // Anything but a regular file (a FIFO, a directory, one too large) is left
    // unread: the program runs on the defaults.
    fs::FileRead read = fs::ReadRegularFile(path_, kRoom);
    kind_ = read.kind;
    reason_ = std::move(read.reason);
    if (read.kind == fs::FileKind::Regular) file_ = IniFile(std::move(read.text));
    version_ = std::move(read.version);
}

std::optional<std::string> FileStore::Value(std::string_view section, std::string_view key) const {
    if (const auto it = Find(thisRunOnly_, section, key); it != thisRunOnly_.end()) return it->value;
    if (const auto it = Find(preview_, section, key); it != preview_.end()) return it->value;
    if (const auto it = Find(unsaved_, section, key); it != unsaved_.end()) return it->value;
    if (const auto value = file_.Find(section, key)) return std::string(*value);
    return std::nullopt;
}

std::string FileStore::Read(std::string_view section, std::string_view key, std::string_view def) {
    Load();
    std::optional<std::string> value = Value(section, key);
    return value ? std::move(*value) : std::string(def);
}

void FileStore::Keep(std::string_view section, StoreValues values, std::vector<Held>& into) {
    for (StoreValue& v : values) {
        if (StorableValue(v.value)) {
            Erase(thisRunOnly_, section, v.key);
            Put(into, section, v.key, std::move(v.value));
        } else {
            Erase(into, section, v.key);
            Put(thisRunOnly_, section, v.key, std::move(v.value));
        }
    }
}

void FileStore::Update(std::string_view section,
                       const std::function<StoreValues(const StoredSection& stored)>& values) {
    Load();
    waiting_.push_back({std::string(section), values});
    if (!(saveLater_ && retry_) && TrySave(std::chrono::milliseconds(0))) return;
    // Another copy holds the lock, or the save is made later. Until it is
    // made, this copy reads what it would write over the file as last seen.
    Keep(section, values(Stored(*this, section)), preview_);
    AskRetry();
}

void FileStore::Retry() {
    retryAsked_ = false;
    if (waiting_.empty()) return;
    if (!TrySave(std::chrono::milliseconds(0))) AskRetry();
}

void FileStore::Flush() {
    if (waiting_.empty() && unsaved_.empty()) return;
    if (TrySave(kLastWait)) return;
    // The last resort: the holder kept the lock all this while, and the
    // program ends. Another copy saving at this moment may be overwritten.
    WriteFile(false, "another process held the lock for " + std::to_string(kLastWait.count() / 1000) + " s");
}

void FileStore::AskRetry() {
    if (!retry_ || retryAsked_) return;
    retryAsked_ = true;
    retry_(retryPause_);
    retryPause_ = std::min(retryPause_ * 2, kLongestRetry);
}

bool FileStore::TrySave(std::chrono::milliseconds wait) {
    const std::string folder = fs::ParentDirectory(path_);
    fs::CreateDirectories(folder);
    const fs::FileLock lock(path_ + ".lock", folder, wait);
    switch (lock.Taken()) {
        case fs::FileLock::State::Busy:
            return false;
        case fs::FileLock::State::Held:
            WriteFile(true, {});
            break;
        case fs::FileLock::State::Impossible:
            // Nothing here can be locked by any copy: saving without is all there is.
            WriteFile(false, lock.Reason());
            break;
    }
    retryPause_ = kFirstRetry;
    return true;
}

void FileStore::WriteFile(bool locked, const std::string& withoutLock) {
    if (locked && !cleaned_) {
        cleaned_ = true;
        fs::RemoveLeftoverFiles(path_);
    }
    // What other copies saved since this one last looked; the file is read
    // again only when it changed.
    if (!fs::IsVersion(path_, version_)) {
        file_ = IniFile();  // the old text goes before the new one comes
        fs::FileRead read = fs::ReadRegularFile(path_, kRoom);
        kind_ = read.kind;
        reason_ = std::move(read.reason);
        if (read.kind == fs::FileKind::Regular) file_ = IniFile(std::move(read.text));
        version_ = std::move(read.version);
    }
    // The waiting saves, each against the file as it is now with the ones
    // before it made, after the values of saves that failed.
    preview_.clear();
    for (WaitingSave& save : waiting_) Keep(save.section, save.values(Stored(*this, save.section)), unsaved_);
    waiting_.clear();
    if (!Replaceable(kind_)) return Failed(reason_);

    bool changed = false;
    for (const Held& v : unsaved_) changed = file_.Set(v.section, v.key, v.value) || changed;
    if (!changed) {
        unsaved_.clear();  // the file holds these values already
        return;
    }
    std::string reason;
    if (!fs::ReplaceFile(path_, file_.Text(), locked, reason, version_)) {
        version_ = {};  // file_ holds values the file has not: read it again next time
        return Failed(reason);
    }
    unsaved_.clear();
    if (!locked && !lockReported_) {
        lockReported_ = true;
        report_("Corvalen: saved the settings to " + path_ + " without a lock: " + withoutLock);
    }
}

void FileStore::Failed(const std::string& reason) {
    if (failReported_) return;
    failReported_ = true;
    report_("Corvalen: cannot save the settings to " + path_ + ": " + reason);
}

}  // namespace corvalen
