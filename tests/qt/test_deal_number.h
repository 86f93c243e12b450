#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

namespace corvalen::testing {
struct Harness;
}

// Game > Deal Number: the dialog's refusals and what it deals; Options > Keep
// Deal on Exit in a game window.
class TestDealNumber : public QObject {
    Q_OBJECT
public:
    TestDealNumber();
    ~TestDealNumber() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void refusesWhatIsNoDealNumber_data();
    void refusesWhatIsNoDealNumber();
    void showsAndCopiesTheNumberAndDealsTheOneTyped();
    void cancelDealsNothing();
    void keepDealOnExitIsACheckMarkThatKeepsAtOnce();
    void dealPanelShowsTheNumberLeftOfTheVerdictPanel();
    void dealPanelFollowsEveryDeal();

private:
    std::unique_ptr<corvalen::testing::Harness> h_;
    std::unique_ptr<QWidget> gameWindow_;
};
