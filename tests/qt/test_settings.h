/*
 * Qt Test runs the private slots in turn; they share no members.
 */
#pragma once

#include <QObject>

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileIsWhereThePreviousVersionKeptIt();
    void filesOfThePreviousVersionAreRead();
    void aSaveThatFoundTheFileLockedIsMadeFromTheEventLoop();
};
