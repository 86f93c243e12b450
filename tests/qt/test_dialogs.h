/*
 * Declares a QtTest class: the private slots are run as tests, with init before and cleanup after
 * each, and a slot ending in _data supplies the rows for the test it is named after.
 */
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

namespace corvalen::testing {
// A declaration is enough for the pointer below, as the destructor is defined where Harness is
// complete.
struct Harness;
}

// The Stats and Select Game dialogs, driven through their controls.
class TestDialogs : public QObject {
    Q_OBJECT
public:
    TestDialogs();
    ~TestDialogs() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void statsShowsTheStatisticsUnderTheirLabels();
    void statsZeroThenCancelOrCloseChangesNothing_data();
    void statsZeroThenCancelOrCloseChangesNothing();
    void statsZeroThenOkZeroesTheStatistics();
    void selectOpensOnTheCurrentGame();
    void selectOkOnTheCurrentGameKeepsIt();
    void selectChoosesAnotherGame_data();
    void selectChoosesAnotherGame();
    void selectCancelOrCloseKeepsTheGame_data();
    void selectCancelOrCloseKeepsTheGame();
    void selectRulesOpensTheHighlightedTopic();
    void selectWithAnIndexThatNamesNoGame_data();
    void selectWithAnIndexThatNamesNoGame();

private:
    std::unique_ptr<corvalen::testing::Harness> h_;
    std::unique_ptr<QWidget> gameWindow_;
};
