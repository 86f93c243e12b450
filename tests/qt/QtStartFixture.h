// A Start on the real Qt services over a fresh INI file, for tests that open
// real game windows.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

#include "cards/Cards.h"
#include "shell/FileStore.h"
#include "shell/Start.h"
#include "shell/qt/QtServices.h"

struct QtStartFixture {
    explicit QtStartFixture(std::uint32_t seed)
        : store(QFile::encodeName(dir.filePath(QStringLiteral("Corvalen.ini"))).toStdString()), services(store), random(seed), start(services, random) {
        services.SetStart(&start);
    }

    QTemporaryDir dir;
    corvalen::FileStore store;
    corvalen::QtServices services;
    corvalen::SeededRandom random;
    corvalen::Start start;
};
