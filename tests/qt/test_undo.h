#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

namespace corvalen {
class GameWindow;
}  // namespace corvalen

class TestUndo : public QObject {
    Q_OBJECT
public:
    TestUndo();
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
    corvalen::GameWindow* Open(int gameIndex, const std::vector<int>& order);
    void ClickOn(int control);

    std::unique_ptr<QtStartFixture> fixture_;
};
