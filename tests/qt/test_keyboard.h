// Playing with the keyboard alone through the real window: the ring's moves,
// clicks by Space and Return, Esc, the shortcuts, whole deals won; and the
// table as assistive technology reads it.
#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

class TestKeyboard : public QObject {
    Q_OBJECT
public:
    TestKeyboard();
    ~TestKeyboard() override;

private Q_SLOTS:
    void cleanup();
    void ringMovesToTheNearestPlaceInEachDirection_data();
    void ringMovesToTheNearestPlaceInEachDirection();
    void tabWalksThePlacesThenTheToolbar();
    void tabReachesAToolbarLyingOverTheTable();
    void ringStaysOrGoesToTheNearestPlaceAfterAMove();
    void escapeDropsAPick();
    void shiftReturnIsADoublePress();
    void buttonsAreClickedFromTheRing();
    void ringIsDrawnOutsideThePlaceAtEveryScale_data();
    void ringIsDrawnOutsideThePlaceAtEveryScale();
    void wholeDealWonWithTheKeyboard_data();
    void wholeDealWonWithTheKeyboard();
    void shortcutsReachTheirCommandsAndShowInMenus();
    void noTwoShortcutsAreEqual();
    void accessibleTreeNamesEveryPlace();
    void accessibleEventsTellFocusNamesAndPanels();
    void dialogsHaveANameAndADefaultButton();

private:
    std::unique_ptr<QtStartFixture> fixture_;
};
