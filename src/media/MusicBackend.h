// The music helper's command layer (corvalen-music): music command strings run on
// FluidSynth sequencer devices, one per alias opened, which load their songs
// and close on one job thread.
#pragma once

#include <memory>
#include <string>

#include "FluidSequencer.h"
#include "JobThread.h"
#include "MusicCommand.h"

namespace corvalen {

class MusicBackend {
public:
    // soundfont: a path from the settings, tried before the standard places.
    explicit MusicBackend(std::string soundfont = {});
    explicit MusicBackend(FluidOptions options);
    // Closes every device and waits until they are closed.
    ~MusicBackend();
    MusicBackend(const MusicBackend&) = delete;
    MusicBackend& operator=(const MusicBackend&) = delete;

    // Runs one command string and returns at once; the reply, empty on error.
    std::string Command(const std::string& command);
    // Waits until every load and close asked for so far has ended.
    void Wait() { jobs_->Wait(); }

private:
    // Outlives the devices, which hand it their last work.
    std::shared_ptr<JobThread> jobs_;
    MusicCommands commands_;
};

}  // namespace corvalen
