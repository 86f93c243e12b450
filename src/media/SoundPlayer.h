// Plays short WAV files in the background with Qt Multimedia.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QSoundEffect;

namespace corvalen {

class SoundPlayer : public QObject {
public:
    // hasOutput says whether the machine can play sound now; by default,
    // whether Qt Multimedia sees an audio output.
    explicit SoundPlayer(std::function<bool()> hasOutput = {});
    ~SoundPlayer() override;

    // Starts the file and returns at once; a relative path is taken from the
    // program's folder. A missing, unreadable or non-WAV file, or a machine
    // without audio output, plays nothing and says nothing. Playing while the
    // sound still runs starts it over.
    void Play(const std::string& path);

    // The one effect, a child of this player: created by the first Play that
    // gets as far as the audio side, then reused. Null before that.
    QSoundEffect* Effect() const { return effect_; }

private:
    std::function<bool()> hasOutput_;
    QSoundEffect* effect_ = nullptr;
};

}  // namespace corvalen
