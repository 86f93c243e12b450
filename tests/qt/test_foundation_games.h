#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

// The foundation games through the real window: Carpet's Auto Play command,
// Twenty One's panel, and one move of each undone and redone.
class TestFoundationGames : public QObject {
    Q_OBJECT
public:
    TestFoundationGames();
    ~TestFoundationGames() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void carpetAddsAutoPlay();
    void twentyOnePanelHasOneBlank();
    void undoAndRedoOneMove_data();
    void undoAndRedoOneMove();

private:
    std::unique_ptr<QtStartFixture> fixture_;
};
