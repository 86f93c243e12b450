// The sound and music library, loaded on first use so that start-up pays
// nothing for it. The program opens it by name and calls corvalen_create_media.
#pragma once

#include <string>

namespace corvalen {

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // Starts a sound file in the background and returns at once; a missing
    // file or a machine without audio plays nothing.
    virtual void PlaySound(const std::string& path) = 0;
    // A music command string (open, play, stop, close, status, play from);
    // the reply, empty on error.
    virtual std::string MusicCommand(const std::string& command) = 0;
};

}  // namespace corvalen

// Exported by the media library. soundfont: a General MIDI soundfont to try
// before the standard places (may be empty). The caller owns the result.
extern "C" corvalen::MediaBackend* corvalen_create_media(const char* soundfont);
using CorvalenCreateMedia = corvalen::MediaBackend* (*)(const char*);
