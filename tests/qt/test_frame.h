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
    corvalen::GameWindow* Open(int gameIndex);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<corvalen::QtSettingsStore> store_;
    std::unique_ptr<corvalen::QtServices> services_;
    std::unique_ptr<corvalen::SeededRandom> random_;
    std::unique_ptr<corvalen::Start> start_;
};
