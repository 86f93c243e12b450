/*
 * Composes the paths of the two per-user files, both in the folder named after the application;
 * nothing is created on disk.
 */
#include "SettingsPath.h"

#include <QFile>
#include <QStandardPaths>

#include "SettingsStore.h"

namespace corvalen {

std::string UserSettingsPath() {
    // The length is passed along, so the name need not end in a null byte.
    const QString application = QString::fromUtf8(store::kApplication.data(), store::kApplication.size());
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
                         application + QLatin1Char('/') + application + QStringLiteral(".ini");
    return QFile::encodeName(path).toStdString();
}

std::string KeptDealPath() {
    const QString application = QString::fromUtf8(store::kApplication.data(), store::kApplication.size());
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
                         application + QStringLiteral("/KeptDeal.txt");
    return QFile::encodeName(path).toStdString();
}

}  // namespace corvalen
