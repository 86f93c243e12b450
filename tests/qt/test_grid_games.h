#pragma once

#include <QObject>
#include <memory>
#include <vector>

struct QtStartFixture;

namespace corvalen {
class GameWindow;
}  // namespace corvalen

// The pair games on a grid in the real window, and what they show of the
// frame beside every other built game.
class TestGridGames : public QObject {
    Q_OBJECT
public:
    TestGridGames();
    ~TestGridGames() override;

private Q_SLOTS:
    void cleanup();
    void optionsMenuOfEveryWindow();
    void everyCardLiesAboveTheStatusBar();
    void monteCarloConsolidateButtonAndItem();
    void undoAndRedoOfAMoveOfEachGame();

private:
    // A fresh start opening the game's window; with an order, that deal laid out.
    corvalen::GameWindow* Open(int gameIndex, const std::vector<int>& order = {});

    std::unique_ptr<QtStartFixture> fixture_;
};
