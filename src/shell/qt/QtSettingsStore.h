// The settings store as an INI file: the per-user config directory by default,
// or a file named by the caller (tests).
#pragma once

#include <QSettings>
#include <QString>

#include "shell/SettingsStore.h"

namespace corvalen {

class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniPath);

    std::string Read(std::string_view section, std::string_view key, std::string_view def) override;
    // Written through to the file at once, so nothing is lost if the program is killed.
    void Write(std::string_view section, std::string_view key, std::string_view value) override;

    QString FileName() const { return settings_.fileName(); }

private:
    QSettings settings_;
};

}  // namespace corvalen
