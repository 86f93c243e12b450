/*
 * Stores settings as text in an INI file through one QSettings object that Read and Write share.
 * Both build the same "section/key" path, so a value is found where it was written, and each write
 * is synced before the call returns.
 */
#include "shell/qt/QtSettingsStore.h"

#include <QStringList>

namespace corvalen {

namespace {

QString KeyPath(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + QLatin1Char('/') +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(store::kApplication.data()),
                QString::fromUtf8(store::kApplication.data())) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath) : settings_(iniPath, QSettings::IniFormat) {}

// An invalid variant means the key is absent, and only then is def returned. A key stored with
// empty text gives back the empty text, not def.
std::string QtSettingsStore::Read(std::string_view section, std::string_view key, std::string_view def) {
    const QVariant v = settings_.value(KeyPath(section, key));
    if (!v.isValid()) return std::string(def);
    // An unquoted hand-written value with commas comes back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(',')).toStdString();
    return v.toString().toStdString();
}

void QtSettingsStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    settings_.setValue(KeyPath(section, key),
                       QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    settings_.sync();
}

}  // namespace corvalen
