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
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/IniFile.h"
#include "shell/SettingsStore.h"

namespace corvalen {

class FileStore final : public SettingsStore {
public:
    // Where a failed save is reported: one line, the first time only.
    using Report = std::function<void(const std::string& line)>;

    // The file is read at the first Read; nothing is written before a save.
    explicit FileStore(std::string path, Report report = {});

    std::string Read(std::string_view section, std::string_view key, std::string_view def) override;
    // Under the lock: reads the file again, sets the keys of this save (and of
    // any earlier one that failed), and replaces the file in one rename. A
    // failed save keeps its values here, for reading and for the next save.
    // A value that would break the syntax (a line break) is not stored; it is
    // read back for the rest of this run only.
    void Update(std::string_view section,
                const std::function<StoreValues(const StoredSection& stored)>& values) override;

    const std::string& Path() const { return path_; }

private:
    struct Held {
        std::string section, key, value;
    };
    // The value this store holds: one not stored, one not saved yet, the file's.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    void Failed(const std::string& reason);

    std::string path_;
    Report report_;
    bool loaded_ = false;
    bool reported_ = false;
    bool lockStuck_ = false;         // the last wait for the lock ran out
    bool saved_ = false;             // a save was made in this run
    IniFile file_;                   // the file as last read or written
    std::vector<Held> unsaved_;      // values of saves that failed, in the order saved
    std::vector<Held> thisRunOnly_;  // values the file cannot hold
};

}  // namespace corvalen
