// A game's window shown on the Qt services, for the window benchmarks: on a
// store of the caller's, or on one in memory; a deal with its repaint; and the
// benchmarks' main.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "Cards.h"
#include "Catalogue.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "SettingsStore.h"
#include "Start.h"
#include "TableView.h"

struct QtTableOn {
    corvalen::QtServices services;
    corvalen::SeededRandom random{17};
    corvalen::Start start{services, random};
    corvalen::GameWindow* window = nullptr;

    QtTableOn(corvalen::SettingsStore& store, int game) : services(store) {
        services.SetStart(&start);
        store.Write("Defaults", "Game", std::to_string(game));
        start.Main();
        window = services.CurrentWindow();
        QApplication::processEvents();
    }
    corvalen::TableView& View() const { return *window->Table(); }
};

struct MemoryStoreHolder {
    corvalen::MemoryStore store;
};

struct QtTable : MemoryStoreHolder, QtTableOn {
    explicit QtTable(int game) : QtTableOn(store, game) {}
};

// Names a benchmark of the game range(0) after it.
inline void LabelWithGame(benchmark::State& state) {
    state.SetLabel(std::string(corvalen::Catalogue()[static_cast<std::size_t>(state.range(0))].name));
}

// A deal of the game range(0) with the full repaint of its table.
inline void DealAndRepaint(benchmark::State& state) {
    QtTable t(static_cast<int>(state.range(0)));
    corvalen::TableView* view = t.window->Table();
    for (auto _ : state) {
        t.start.RunCommand(corvalen::Command::GameDeal);
        view->repaint();
    }
    LabelWithGame(state);
}

// The main of a window benchmark: a QApplication on the offscreen platform
// unless another is asked for.
inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
