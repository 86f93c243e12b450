#pragma once

#include <QObject>

// The status bar's panels through the real window: each keeps one width and
// place for as long as its window is open, whatever the play, and no text a
// panel can show is cut off.
class TestPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void panelsStayPutThroughPlay_data();
    void panelsStayPutThroughPlay();
};
