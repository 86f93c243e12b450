// A Start on the real Qt services over a fresh INI file, for tests that open
// real game windows.
#pragma once

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Cards.h"
#include "FileStore.h"
#include "GameWindow.h"
#include "QtServices.h"
#include "Start.h"
#include "TableView.h"

struct QtStartFixture {
    explicit QtStartFixture(std::uint32_t seed) : QtStartFixture(std::make_unique<corvalen::SeededRandom>(seed)) {}
    // The shuffles from a random source of the test's own.
    explicit QtStartFixture(std::unique_ptr<corvalen::RandomSource> source)
        : store(QFile::encodeName(dir.filePath(QStringLiteral("Corvalen.ini"))).toStdString()), services(store),
          random(std::move(source)), start(services, *random) {
        services.SetStart(&start);
    }

    // Opens a game's window as start-up does, the game stored as the one played
    // last; with an order, lays out that deal as the program replays one.
    corvalen::GameWindow* Open(int gameIndex, const std::vector<int>& order = {}) {
        store.Write("Defaults", "Game", std::to_string(gameIndex));
        if (!start.Main()) return nullptr;
        corvalen::GameWindow* w = services.CurrentWindow();
        if (!w || !QTest::qWaitForWindowExposed(w)) return nullptr;
        if (!order.empty()) {
            for (std::size_t i = 0; i < order.size(); ++i) {
                start.deal.DealtDeck[i + 1] = static_cast<corvalen::CardNumber>(order[i]);
                start.ShuffleDeck[i + 1] = static_cast<corvalen::CardNumber>(order[i]);
            }
            start.RunCommand(corvalen::Command::GameRedeal);
        }
        return w;
    }

    // Where a search for the part of a control that shows starts.
    enum class Scan { FromCorner, FromCentre };

    // A point of the current window's table view where the control shows on
    // top: the first one along the rows from its top-left corner or from its
    // centre; (-1, -1) if there is none.
    QPoint PointOn(int control, Scan from = Scan::FromCorner) const {
        corvalen::GameWindow* w = services.CurrentWindow();
        const corvalen::CardTable& t = w->GetGame()->Table();
        const corvalen::PixelRect r = t[control].Pixels();
        const int x0 = from == Scan::FromCentre ? r.x + r.width / 2 : r.x;
        const int y0 = from == Scan::FromCentre ? r.y + r.height / 2 : r.y;
        for (int y = y0; y < r.y + r.height; ++y)
            for (int x = x0; x < r.x + r.width; ++x)
                if (t.HitTest(x, y) == control) return {x, y - w->Table()->OriginY()};
        return {-1, -1};
    }

    // A mouse click on the part of a control that shows.
    void ClickOn(int control, Scan from = Scan::FromCorner) const {
        const QPoint at = PointOn(control, from);
        if (at.x() < 0) QFAIL("the control does not show");
        QTest::mouseClick(services.CurrentWindow()->Table(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir dir;
    corvalen::FileStore store;
    corvalen::QtServices services;
    std::unique_ptr<corvalen::RandomSource> random;
    corvalen::Start start;
};
