#pragma once

#include <QObject>

// The verdict panel, hints, the word when no move is left and winnable deals
// only, through the real window with its worker thread (also run under
// ThreadSanitizer: scripts/test.sh).
class TestVerdict : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verdictOfEachFamily_data();
    void verdictOfEachFamily();
    void aClickCancelsASlowSearch();
    void rapidClicksNeverShowAnOldVerdict();
    void followingEveryHintWins_data();
    void followingEveryHintWins();
    void aHintShowsAMomentAndAnyClickTakesItAway();
    void noMovesLeftOnAStuckDeal();
    void winnableOnlyDealsTheFirstWinnableShuffle_data();
    void winnableOnlyDealsTheFirstWinnableShuffle();
    void bothOptionsSavedAndReadBack();
    void thePanelNeverWidensTheWindow();
};
