// Where the game window opens and stands: its own size in the centre until
// the player moves or resizes it, then where the player put it, across Select
// Game and runs; full screen; the stored values read back, nonsense ignored.
#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

class TestPlacement : public QObject {
    Q_OBJECT
public:
    TestPlacement();
    ~TestPlacement() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void ownSizeInTheCentreUntilThePlayerChangesIt();
    void placeChosenIsKeptAcrossSelectGame();
    void storedPlacementOpens_data();
    void storedPlacementOpens();
    void maximisedKeptAcrossSelectGame();
    void fullScreenAndEscape();
    void maximisedComesBackFromFullScreen();
    void smallestWindowHoldsTheTableAtHalf();
    void tableScalesToTheWindow_data();
    void tableScalesToTheWindow();

private:
    void Switch(int game);
    std::unique_ptr<QtStartFixture> fixture_;
};
