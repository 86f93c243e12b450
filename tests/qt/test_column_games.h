#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

// The column pair games in the real window: Vertical's undocked toolbar, the
// places of every game's cards against the status bar, Undo and Redo of a pair.
class TestColumnGames : public QObject {
    Q_OBJECT
public:
    TestColumnGames();
    ~TestColumnGames() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void verticalToolbarLiesOverTheTableAndKeepsItsWidth();
    void undoAndRedoOfAPair_data();
    void undoAndRedoOfAPair();

private:
    std::unique_ptr<QtStartFixture> fixture_;
};
