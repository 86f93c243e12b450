// Checks of the drawn card, back, empty-pile and toolbar pictures.
#pragma once

#include <QObject>

// Qt Test runs these private slots in declaration order; a slot ending in _data fills the table of
// rows that its namesake then runs through.
class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureAtItsSize_data();
    void everyPictureAtItsSize();
    void greyFaceChangesOnlyTheGround();
    void suitColoursAndBothIndexCorners();
    void picturesAreDistinct();
    void emptyPileBands_data();
    void emptyPileBands();
    void cacheKeepsPixmapsUntilRatioChanges();
    void prefetchedPicturesMatchDirectDrawing();
    void aceOfSpadesForTheWinDialog();
    void toolbarIcons();
};
