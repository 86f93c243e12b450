// A game's window shown on the Qt services with an in-memory store, for the
// window benchmarks.
#pragma once

#include <QApplication>
#include <string>

#include "cards/Cards.h"
#include "shell/SettingsStore.h"
#include "shell/Start.h"
#include "shell/qt/GameWindow.h"
#include "shell/qt/QtServices.h"
#include "shell/qt/TableView.h"

struct QtTable {
    corvalen::MemoryStore store;
    corvalen::QtServices services{store};
    corvalen::SeededRandom random{17};
    corvalen::Start start{services, random};
    corvalen::GameWindow* window = nullptr;

    explicit QtTable(int game) {
        services.SetStart(&start);
        store.Write("Defaults", "Game", std::to_string(game));
        start.Main();
        window = services.CurrentWindow();
        QApplication::processEvents();
    }
    corvalen::TableView& View() const { return *window->Table(); }
};
