#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace corvalen {
class QtServices;
class QtSettingsStore;
class Start;
class SeededRandom;
class GameWindow;
}  // namespace corvalen

class TestZoom : public QObject {
    Q_OBJECT
public:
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

private:
    corvalen::GameWindow* Open(int gameIndex, const char* backColor = nullptr, const char* fade = nullptr);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<corvalen::QtSettingsStore> store_;
    std::unique_ptr<corvalen::QtServices> services_;
    std::unique_ptr<corvalen::SeededRandom> random_;
    std::unique_ptr<corvalen::Start> start_;
};
