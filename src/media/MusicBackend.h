// The music side of the media library: music command strings run on
// FluidSynth sequencer devices, one per alias opened.
#pragma once

#include <string>

#include "media/FluidSequencer.h"
#include "shell/MusicCommand.h"

namespace corvalen {

class MusicBackend {
public:
    // soundfont: a path from the settings, tried before the standard places.
    explicit MusicBackend(std::string soundfont = {});
    explicit MusicBackend(FluidOptions options);

    // Runs one command string; the reply, empty on error.
    std::string Command(const std::string& command);

private:
    MusicCommands commands_;
};

}  // namespace corvalen
