// The MIDI sequencer device on FluidSynth: a General MIDI soundfont, the
// FluidSynth file player, and either the desktop's audio or a render-to-memory
// mode in which the caller pulls the samples.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/MusicCommand.h"

namespace corvalen {

// What a full read of a Standard MIDI File found.
struct MidiSummary {
    int format = 0;
    int tracks = 0;
    int division = 0;           // ticks per quarter note
    int notes = 0;              // note-ons with a velocity above 0
    std::uint16_t channels = 0; // bit c set when channel c (0-based) has notes
    std::int64_t endTick = 0;   // the latest end of track
    double seconds = 0;         // endTick in seconds by the file's tempo map
};

// Reads every chunk and event. nullopt when the bytes are not a format 0 or 1
// file with ticks per quarter note, are cut short anywhere, break the event
// syntax, set a tempo of 0, or hold no note.
std::optional<MidiSummary> ScanMidi(std::span<const std::uint8_t> bytes);

struct FluidOptions {
    // A soundfont named by a setting, tried before the standard places.
    std::string soundfont;
    std::string defaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
    std::vector<std::string> soundfontDirs = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
    // FluidSynth audio drivers to try in order; the first that starts plays.
    std::vector<std::string> drivers = {"pulseaudio", "alsa"};
    // No audio driver: Render gives the samples, and the song moves on by them.
    bool renderToMemory = false;
    double sampleRate = 44100;
    // A driver's block and how many blocks ALSA buffers (PulseAudio buffers one):
    // the latency of the sound, and a cost paid per block.
    int periodSize = 4096;
    int periods = 2;
};

// The soundfont files to try, in order: the setting, the default, then every
// .sf2 in the folders by name; only files that exist, each file once.
std::vector<std::string> SoundfontCandidates(const FluidOptions& options);

class FluidSequencer final : public SequencerDevice {
public:
    explicit FluidSequencer(FluidOptions options = {});
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    // Reads and checks the song (ScanMidi, then FluidSynth's own reader), loads
    // the first soundfont that loads and, unless rendering to memory, starts the
    // first audio driver that starts. False, with nothing left open, when any of
    // these fails.
    bool Open(const std::string& path) override;
    bool Play(bool fromStart) override;
    void Stop() override;
    void Close() override;
    bool IsPlaying() const override;

    // Render-to-memory mode: fills interleaved stereo frames (two floats each) and
    // returns the frame count; 0 when not open or when a driver is playing.
    std::size_t Render(std::span<float> interleaved);

    bool IsOpen() const { return fluid_ != nullptr; }
    // The soundfont in use while open.
    const std::string& Soundfont() const { return soundfont_; }
    const MidiSummary& Song() const { return song_; }

private:
    struct Fluid;

    FluidOptions options_;
    std::unique_ptr<Fluid> fluid_;
    std::string soundfont_;
    MidiSummary song_;
    // Written by the synthesis thread through the player's tick callback.
    std::atomic<bool> atEnd_{false};
};

}  // namespace corvalen
