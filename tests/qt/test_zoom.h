/*
 * Checks the table's background, its repainting, the zoom effect and the win dialog on real
 * widgets, with a new fixture around each test.
 */
#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

namespace corvalen {
class QtServices;
class FileStore;
class Start;
class SeededRandom;
class GameWindow;
}  // namespace corvalen

class TestZoom : public QObject {
    Q_OBJECT
public:
    // Both are defined in the .cpp, where QtStartFixture is complete, as unique_ptr needs to
    // delete it.
    TestZoom();
    ~TestZoom() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void gradientRowsUnderToolbarAndStatusBar();
    void gradientRefitsAfterResize();
    void plainColourWithFadeOffAndBackgroundCommand();
    void cardChangeRepaintsOnlyTheCard();
    void zoomFramesGrowToCoverTheRectangle();
    void zoomWindowGoesAwayWhenTheNextWindowPaints();
    void winDialogOpensOverTheZoom();
    void strayInputAsTheWinDialogOpensLeavesItOpen_data();
    void strayInputAsTheWinDialogOpensLeavesItOpen();

private:
    // Writes the settings before Main() runs; a null argument leaves that setting unwritten.
    corvalen::GameWindow* Open(int gameIndex, const char* backColor = nullptr, const char* fade = nullptr);

    std::unique_ptr<QtStartFixture> fixture_;
    // These three point into fixture_, so they hold only from init() to cleanup().
    corvalen::FileStore* store_ = nullptr;
    corvalen::QtServices* services_ = nullptr;
    corvalen::Start* start_ = nullptr;
};
