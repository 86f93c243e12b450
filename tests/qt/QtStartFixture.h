// A Start on the real Qt services over a fresh INI file, for tests that open
// real game windows.
#pragma once

#include <QTemporaryDir>
#include <cstdint>

#include "cards/Cards.h"
#include "shell/Start.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/QtSettingsStore.h"

struct QtStartFixture {
    explicit QtStartFixture(std::uint32_t seed)
        : store(dir.filePath(QStringLiteral("Corvalen.ini"))), services(store), random(seed), start(services, random) {
        services.SetStart(&start);
    }

    QTemporaryDir dir;
    corvalen::QtSettingsStore store;
    corvalen::QtServices services;
    corvalen::SeededRandom random;
    corvalen::Start start;
};
