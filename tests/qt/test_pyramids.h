#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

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
    std::unique_ptr<QtStartFixture> fixture_;
};
