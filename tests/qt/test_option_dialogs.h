// The Background, Deck Back, About and Music Credits dialogs, driven through
// their buttons, with the globals and the settings store checked afterwards.
#pragma once

#include <QObject>

class TestOptionDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutOfEveryDialog();
    void entryPointsAreModalCentredAndEndByOK();

    void backgroundShowsTheOptions_data();
    void backgroundShowsTheOptions();
    void backgroundSteps_data();
    void backgroundSteps();
    void backgroundThroughThePlatformColorDialog();

    void deckBackPlacesAndPictures();
    void deckBackClicks_data();
    void deckBackClicks();

    void aboutPictureAtEachRatio_data();
    void aboutPictureAtEachRatio();
    void aboutShowsThePictureBehindOK();

    void musicCreditsText();
};
