/*
 * Test class for the main window: the fixture is rebuilt around every test, and the slots run in
 * the order they are declared.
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

class TestFrame : public QObject {
    Q_OBJECT
public:
    TestFrame();
    ~TestFrame() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void menusHaveEveryCaptionAndAccessKey();
    void toolbarButtonsKeysTooltipsAndPictures();
    void panelsAfterADeal();
    void acesSquareAddsConsolidate();
    void clickingACardThroughTheWindow();
    void dialogItemsOpenAndCloseWithoutHarm();
    void closeByTheProgramDoesNotExit();
    void winDialogLayoutAndCentring();
    // Last: ending the program stops every later event loop of the process.
    void fileExitAsksAndSaves();

private:
    // Null when the start fails or the window never shows.
    corvalen::GameWindow* Open(int gameIndex);

    std::unique_ptr<QtStartFixture> fixture_;
    // Borrowed from fixture_, like the two below; set only between init and cleanup.
    corvalen::FileStore* store_ = nullptr;
    corvalen::QtServices* services_ = nullptr;
    corvalen::Start* start_ = nullptr;
};
