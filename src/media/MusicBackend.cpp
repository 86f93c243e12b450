/*
 * Passes music command strings to MusicCommands, which is given a factory for FluidSynth devices.
 */
#include "media/MusicBackend.h"

#include <memory>
#include <utility>

namespace corvalen {
namespace {

FluidOptions WithSoundfont(std::string soundfont) {
    FluidOptions options;
    options.soundfont = std::move(soundfont);
    return options;
}

}  // namespace

MusicBackend::MusicBackend(std::string soundfont) : MusicBackend(WithSoundfont(std::move(soundfont))) {}

MusicBackend::MusicBackend(FluidOptions options)
    : commands_([options = std::move(options)]() -> std::unique_ptr<SequencerDevice> {
          // The lambda keeps its own options and passes them on by copy, so it can make several
          // devices.
          return std::make_unique<FluidSequencer>(options);
      }) {}

std::string MusicBackend::Command(const std::string& command) { return commands_.Send(command).text; }

}  // namespace corvalen
