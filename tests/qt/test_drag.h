// Dragging a card onto its partner through the real window, for a game of
// each family: the drop is the clicks that make the move, anything else
// changes nothing; and the moves seen after it.
#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

class TestDrag : public QObject {
    Q_OBJECT
public:
    TestDrag();
    ~TestDrag() override;

private Q_SLOTS:
    void cleanup();
    void dropOnATargetIsTheClicks_data();
    void dropOnATargetIsTheClicks();
    void dropElsewhereOrEscapeChangesNothing_data();
    void dropElsewhereOrEscapeChangesNothing();
    void aDragDropsThePickMadeBefore();
    void draggingTurnedOff();
    void glidesBetweenTwoLooks();
    void movesAreOnlyDrawn();
    void winDialogOpensAfterTheLastMove();

private:
    std::unique_ptr<QtStartFixture> fixture_, twin_;
};
