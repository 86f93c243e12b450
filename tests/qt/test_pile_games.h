#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

// Five Piles and Suits in the real window: mouse clicks on the piles and the
// stock, Undo and Redo of a pair and of a dealt row, the stock's back; the
// table's banded drawing of a card.
class TestPileGames : public QObject {
    Q_OBJECT
public:
    TestPileGames();
    ~TestPileGames() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void pairAndRowUndoneAndRedone_data();
    void pairAndRowUndoneAndRedone();
    void stockShowsTheChosenBack_data();
    void stockShowsTheChosenBack();
    void cardsDrawnInBandsMatchOneDraw();

private:
    std::unique_ptr<QtStartFixture> fixture_;
};
