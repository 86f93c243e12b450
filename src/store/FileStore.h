// The settings store as a file of "[Section]" and "key=value" lines, shared
// safely by copies of the program running at once.
//
// Not QSettings: its INI reader takes '"', '\' and ';' inside a value as
// syntax (one '"' in a hand-typed song path swallowed the sections after it,
// which the next save then wrote back), and drops comments and lines it cannot
// read; each sync rewrites every key the object holds (so the last of two
// copies to save reverts the other's), after waiting without limit on a lock
// file that a killed process leaves behind. A format of our own registered
// with QSettings would still go through that rewrite and that lock file.
// Here a value is the rest of its line, a save rewrites only its own keys
// under an flock that dies with its holder, and every other line is kept as
// it stands.
//
// A save never waits for the lock: while another copy holds it, the save waits
// here, in memory, and is made at the next save or Retry, against the file as
// it is then. Only Flush, at the end of the program, waits a while for it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FileSystem.h"
#include "IniFile.h"
#include "SettingsStore.h"

namespace corvalen {

class FileStore final : public SettingsStore {
public:
    // Where the store's few messages go (standard error): one line each, the
    // first time only.
    using Report = std::function<void(const std::string& line)>;
    // Asked, on the thread that saves, for a call of Retry after a pause.
    using RetryLater = std::function<void(std::chrono::milliseconds pause)>;

    // The file is read at the first Read; nothing is written before a save.
    explicit FileStore(std::string path, Report report = {});
    // Makes the saves still waiting, as Flush does.
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    std::string Read(std::string_view section, std::string_view key, std::string_view def) override;
    // When the lock can be had at once: reads the file again if it changed,
    // sets the keys of the saves waiting and of this one, and replaces the
    // file in one rename. Else the save waits, its values read back from here
    // meanwhile, and a retry is asked for. A failed write keeps its values
    // here, for reading and for the next save. A value that would break the
    // syntax (a line break) is not stored; it is read back for this run only.
    void Update(std::string_view section,
                const std::function<StoreValues(const StoredSection& stored)>& values) override;
    // Waits at most kLastWait for the lock, then saves without it (and says so).
    void Flush() override;

    // Who runs Retry when asked (a timer of the event loop). Without one the
    // waiting saves are made at the next save or Flush.
    void SetRetry(RetryLater retry) { retry_ = std::move(retry); }
    // With a retry runner, every save waits for its first retry, as one that
    // found the lock taken does: the window shows what a command did before
    // the file is written.
    void SetSaveLater(bool later) { saveLater_ = later; }
    // Makes the waiting saves if the lock can be had at once; else asks again.
    void Retry();
    bool Waiting() const { return !waiting_.empty(); }

    const std::string& Path() const { return path_; }

    static constexpr std::chrono::milliseconds kLastWait{2000};

private:
    struct Held {
        std::string section, key, value;
    };
    struct WaitingSave {
        std::string section;
        std::function<StoreValues(const StoredSection& stored)> values;
    };
    class Stored;

    void Load();
    // The value this store holds: one not stored, one waiting, one not saved yet, the file's.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Values of a save into `into`; those the file cannot hold, into thisRunOnly_.
    void Keep(std::string_view section, StoreValues values, std::vector<Held>& into);
    // Under the lock, or the last resort without it: true unless the lock is busy.
    bool TrySave(std::chrono::milliseconds wait);
    void WriteFile(bool locked, const std::string& withoutLock);
    void AskRetry();
    void Failed(const std::string& reason);

    std::string path_;
    Report report_;
    RetryLater retry_;
    bool loaded_ = false;
    bool failReported_ = false;
    bool lockReported_ = false;
    bool cleaned_ = false;           // leftovers removed in this run
    bool retryAsked_ = false;
    bool saveLater_ = false;
    std::chrono::milliseconds retryPause_;
    fs::FileKind kind_ = fs::FileKind::Missing;  // of the file as last looked at
    std::string reason_;                         // why it cannot be read, if so
    IniFile file_;                   // the file as last read or written
    fs::FileVersion version_;        // of file_, while it is the file's text
    std::vector<WaitingSave> waiting_;      // saves not made yet for the lock, in order
    std::vector<Held> preview_;      // their values, as over file_
    std::vector<Held> unsaved_;      // values of saves that failed, in the order saved
    std::vector<Held> thisRunOnly_;  // values the file cannot hold
};

}  // namespace corvalen
