/*
 * Tests Undo and Redo through the real game window, with a new fixture for each test.
 */
#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

class TestUndo : public QObject {
    Q_OBJECT
public:
    TestUndo();
    /* Defined where QtStartFixture is complete, since unique_ptr must delete it there. */
    ~TestUndo() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void undoAndRedoByMenuAndShortcuts();
    void dealAndRedealClearTheHistory();
    void undoDropsAPickFirst();
    void consolidateAndTheLastStockPairUndone();
    void aBackChosenMidDealSurvivesUndo();
    void greyedOnceTheDealIsWon();

private:
    std::unique_ptr<QtStartFixture> fixture_;
};
