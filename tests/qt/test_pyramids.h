#pragma once

#include <QObject>
#include <memory>
#include <vector>

struct QtStartFixture;

namespace corvalen {
class GameWindow;
}  // namespace corvalen

// The pyramid games through the real window: Pyramid's double click on its
// stock card, and a stock move of each game undone and redone.
class TestPyramids : public QObject {
    Q_OBJECT
public:
    TestPyramids();
    ~TestPyramids() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void doubleClickMovesTheStockCardAndUndoRedoFollow();
    void aDoubleClickOnAPyramidCardLeavesItPicked();
    void stockClicksUndoneAndRedone();

private:
    corvalen::GameWindow* Open(int gameIndex, const std::vector<int>& order);
    // A point of the window's table view where the control shows.
    QPoint PointOn(int control) const;

    std::unique_ptr<QtStartFixture> fixture_;
};
