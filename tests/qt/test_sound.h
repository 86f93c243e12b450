#pragma once

#include <QObject>

class TestSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noAudioOutputPlaysNothing();  // first: it checks Qt Multimedia's first contact with the sound server
    void filesThatCannotPlayAreIgnored_data();
    void filesThatCannotPlayAreIgnored();
    void winSoundReturnsAtOnceWithOneEffect();
    void relativeNameIsTakenFromTheProgramFolder();
    void playerMayGoWhileTheSoundLoads();
};
