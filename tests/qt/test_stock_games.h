#pragma once

#include <QObject>
#include <memory>
#include <vector>

struct QtStartFixture;

namespace corvalen {
class GameWindow;
}  // namespace corvalen

// The stock-and-waste games through the real window: what the view draws at
// a placeholder and an empty foundation, and Undo and Redo of a move.
class TestStockGames : public QObject {
    Q_OBJECT
public:
    TestStockGames();
    ~TestStockGames() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void robertPlaceholderOverTheBackAfterFiftyTurns();
    void quadrilleEmptyFoundationIsABareFrame_data();
    void quadrilleEmptyFoundationIsABareFrame();
    void undoAndRedoOfAMoveInEachGame();

private:
    corvalen::GameWindow* Open(int gameIndex, const std::vector<int>& order, const char* fade = nullptr);
    void ClickAtCentre(int control);

    std::unique_ptr<QtStartFixture> fixture_;
};
