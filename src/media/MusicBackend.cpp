/*
 * Wires the command layer to FluidSequencer devices: each accepted open command builds one from
 * the same options and the shared job thread.
 */
#include "MusicBackend.h"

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

// jobs_ has to be declared before commands_, because the factory captures it while commands_ is
// being constructed.
MusicBackend::MusicBackend(FluidOptions options)
    : jobs_(std::make_shared<JobThread>()),
      commands_([options = std::move(options), jobs = jobs_]() -> std::unique_ptr<SequencerDevice> {
          return std::make_unique<FluidSequencer>(options, jobs);
      }) {}

MusicBackend::~MusicBackend() = default;

std::string MusicBackend::Command(const std::string& command) { return commands_.Send(command).text; }

}  // namespace corvalen
