// The MIDI sequencer device on FluidSynth: a General MIDI soundfont, the
// FluidSynth file player, and either the desktop's audio or a render-to-memory
// mode in which the caller pulls the samples. The soundfont loads, and the
// device closes, on a job thread; the caller never waits for either.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "JobThread.h"
#include "MusicCommand.h"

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
    // The device the "alsa" driver opens; "null" takes the samples and plays nothing.
    std::string alsaDevice = "default";
    // No audio driver: Render gives the samples, and the song moves on by them.
    bool renderToMemory = false;
    double sampleRate = 44100;
    // ALSA's block and how many blocks it buffers: the latency of the sound,
    // and a wake-up of the synthesis thread per block. PulseAudio takes the
    // whole buffer as one block (its cost is per block). The buffer stays
    // under `ahead`, so that a device that plays holds the synthesis back
    // itself before the pacer would.
    int periodSize = 1024;
    int periods = 4;
    // The most audio synthesized ahead of the clock (SynthesisPacer).
    std::chrono::milliseconds ahead{100};
};

// The soundfont files to try, in order: the setting, the default, then every
// .sf2 in the folders by name; only files that exist, each file once.
std::vector<std::string> SoundfontCandidates(const FluidOptions& options);

class FluidSequencer final : public SequencerDevice {
public:
    // jobs: where songs load and devices close, shared by the devices of one
    // command layer; by default a job thread of this device's own.
    explicit FluidSequencer(FluidOptions options = {}, std::shared_ptr<JobThread> jobs = nullptr);
    // Waits only when the job thread is its own.
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    // Reads and checks the song (ScanMidi) and finds the soundfonts to try, at
    // once: false, with nothing open, when either fails. The rest loads on the
    // job thread: FluidSynth's own reading of the song, the first soundfont
    // that loads and, unless rendering to memory, the first audio driver that
    // starts. Meanwhile the mode is NotReady; when any of these fails, Failed.
    bool Open(const std::string& path) override;
    // While loading: the song starts once loaded.
    bool Play(bool fromStart) override;
    // While loading: a Play before it is undone.
    void Stop() override;
    // Never waits: a load under way is dropped when it ends, and the audio
    // driver, the synthesizer and the soundfont are freed on the job thread.
    void Close() override;
    SequencerMode Mode() const override;

    bool IsPlaying() const { return Mode() == SequencerMode::Playing; }
    // Waits while loading; true when the song is loaded and the device open.
    bool WaitUntilLoaded();
    // Open: loading or loaded.
    bool IsOpen() const;

    // Render-to-memory mode: fills interleaved stereo frames (two floats each) and
    // returns the frame count, waiting first while the song loads; 0 when not
    // open or when a driver is playing.
    std::size_t Render(std::span<float> interleaved);

    // The soundfont in use once loaded.
    std::string Soundfont() const;
    // Frames the audio driver has taken since the song loaded.
    std::int64_t SynthesizedFrames() const;

private:
    struct Fluid;
    struct Session;

    FluidOptions options_;
    std::shared_ptr<JobThread> jobs_;
    std::shared_ptr<Session> session_;
};

}  // namespace corvalen
