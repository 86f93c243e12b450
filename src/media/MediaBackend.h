// The win sound's library, loaded on first use so that start-up pays nothing
// for it. The program opens it by name and calls corvalen_create_media. (The
// music plays in a process of its own: corvalen-music.)
#pragma once

#include <string>

namespace corvalen {

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // Starts a sound file in the background and returns at once; a missing
    // file or a machine without audio plays nothing.
    virtual void PlaySound(const std::string& path) = 0;
};

}  // namespace corvalen

// Exported by the media library. The caller owns the result.
extern "C" corvalen::MediaBackend* corvalen_create_media();
using CorvalenCreateMedia = corvalen::MediaBackend* (*)();
