#include "FluidSequencer.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "SynthesisPacer.h"

namespace corvalen {
namespace {

constexpr std::size_t kMaxSongBytes = 16u << 20;
constexpr int kMaxTracks = 128;  // the most the FluidSynth player takes

// Bounds-checked cursor whose positions index the whole span, not the track. It relies on pos <=
// end <= bytes.size(), which ScanMidi establishes before it calls ScanTrack.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::size_t pos, std::size_t end)
        : b_(bytes), pos_(pos), end_(end) {}
    bool AtEnd() const { return pos_ >= end_; }
    bool Byte(std::uint8_t& out) {
        if (pos_ >= end_) return false;
        out = b_[pos_++];
        return true;
    }
    bool Peek(std::uint8_t& out) const {
        if (pos_ >= end_) return false;
        out = b_[pos_];
        return true;
    }
    // A variable-length quantity of at most four bytes.
    bool Varlen(std::uint32_t& out) {
        out = 0;
        // Seven bits per byte, high group first; a set top bit means another byte follows. 0x81
        // 0x48 gives (1 << 7) | 0x48 = 200.
        for (int i = 0; i < 4; ++i) {
            std::uint8_t c = 0;
            if (!Byte(c)) return false;
            out = (out << 7) | (c & 0x7Fu);
            if ((c & 0x80u) == 0) return true;
        }
        return false;
    }
    bool Skip(std::uint32_t n) {
        // Comparing with the bytes left cannot wrap, as pos_ never passes end_; pos_ + n could.
        if (n > end_ - pos_) return false;
        pos_ += n;
        return true;
    }
    std::size_t Pos() const { return pos_; }

private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_, end_;
};

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}
std::uint16_t Be16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

struct Tempo {
    std::int64_t tick;
    std::uint32_t usPerQuarter;
};

// One MTrk body; adds its notes and tempos to the summary.
bool ScanTrack(std::span<const std::uint8_t> b, std::size_t begin, std::size_t end, MidiSummary& s,
               std::vector<Tempo>& tempos) {
    ByteReader r(b, begin, end);
    std::int64_t tick = 0;
    std::uint8_t running = 0;
    while (!r.AtEnd()) {
        std::uint32_t delta = 0;
        if (!r.Varlen(delta)) return false;
        tick += delta;
        std::uint8_t status = 0;
        // Only peeked: a byte below 0x80 is already the first data byte of an event under running
        // status, and the data loop below must still read it.
        if (!r.Peek(status)) return false;
        if (status & 0x80u) {
            r.Byte(status);
        } else {
            if (running == 0) return false;
            status = running;
        }
        if (status == 0xFF) {
            std::uint8_t type = 0;
            std::uint32_t len = 0;
            if (!r.Byte(type) || !r.Varlen(len)) return false;
            const std::size_t data = r.Pos();
            if (!r.Skip(len)) return false;
            // Meta and system exclusive events cancel running status, so the next event must bring
            // its own status byte.
            running = 0;
            // End of track: later bytes in the chunk are ignored. The limit keeps endTick within
            // the int that the tick callback receives.
            if (type == 0x2F) {
                s.endTick = std::max(s.endTick, tick);
                return tick <= INT32_MAX;
            }
            if (type == 0x51) {
                if (len != 3) return false;
                const std::uint32_t us = (std::uint32_t{b[data]} << 16) | (std::uint32_t{b[data + 1]} << 8) | b[data + 2];
                if (us == 0) return false;
                tempos.push_back({tick, us});
            }
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t len = 0;
            if (!r.Varlen(len) || !r.Skip(len)) return false;
            running = 0;
        } else if (status >= 0xF0) {
            return false;  // system messages have no place in a file
        } else {
            const std::uint8_t kind = status & 0xF0u;
            const int count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            std::array<std::uint8_t, 2> data{};
            for (int i = 0; i < count; ++i)
                if (!r.Byte(data[static_cast<std::size_t>(i)]) || (data[static_cast<std::size_t>(i)] & 0x80u)) return false;
            // By the MIDI standard a note-on with velocity 0 is a note-off, so it is not counted.
            if (kind == 0x90 && data[1] > 0) {
                ++s.notes;
                s.channels = static_cast<std::uint16_t>(s.channels | (1u << (status & 0x0Fu)));
            }
            running = status;
        }
    }
    return false;  // no end of track inside the chunk
}

double Seconds(std::vector<Tempo> tempos, std::int64_t endTick, int division) {
    // Tempos arrive track by track, hence the sort. Being stable, it keeps file order at equal
    // ticks: the earlier tempo spans zero ticks and the later one holds.
    std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    double seconds = 0;
    std::int64_t at = 0;
    std::uint32_t us = 500000;
    // With division 480, a tempo of 250000 at tick 960 and endTick 1920, the loop adds 960 *
    // 500000 / 480 / 1e6 = 1.0 s and the return adds 0.5 s.
    for (const Tempo& t : tempos) {
        if (t.tick >= endTick) break;
        seconds += static_cast<double>(t.tick - at) * us / division / 1e6;
        at = t.tick;
        us = t.usPerQuarter;
    }
    return seconds + static_cast<double>(endTick - at) * us / division / 1e6;
}

std::optional<std::vector<std::uint8_t>> ReadSmall(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSongBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a read error, or a file that shrank after its size was taken.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

void Quiet(int, const char*, void*) {}

int Discard(void*, fluid_midi_event_t*) { return FLUID_OK; }

int Ticked(void* loaded, int) {
    *static_cast<bool*>(loaded) = true;
    return FLUID_OK;
}

// Whether FluidSynth's own reader takes the file: a trial player, whose events
// go nowhere, loads it on the first block rendered. Runs before any driver.
bool FluidReads(fluid_synth_t* synth, const std::vector<std::uint8_t>& bytes) {
    fluid_player_t* trial = new_fluid_player(synth);
    if (!trial) return false;
    bool loaded = false;
    fluid_player_set_playback_callback(trial, Discard, nullptr);
    fluid_player_set_tick_callback(trial, Ticked, &loaded);
    if (fluid_player_add_mem(trial, bytes.data(), bytes.size()) == FLUID_OK && fluid_player_play(trial) == FLUID_OK) {
        // Rendering one block makes the player load the song; the tick callback then sets loaded.
        // A song that fails to load leaves it false.
        std::array<float, 2 * 64> block{};
        fluid_synth_write_float(synth, 64, block.data(), 0, 2, block.data(), 1, 2);
    }
    // The player holds a pointer to the local loaded, so it must be gone before the return.
    delete_fluid_player(trial);
    return loaded;
}

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// FluidSynth and the ALSA library print their errors (no sound card, a song
// that does not load) to stderr; the program shows and logs none.
void SilenceLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, Quiet, nullptr);
        snd_lib_error_set_handler(QuietAlsa);
    });
}

// Readies the job thread for a load. FluidSynth loads a soundfont's samples
// in OpenMP parallel regions, which would start a team of one thread per core
// that lives as long as this thread: the team here is this thread alone.
// And glibc gives back the free top of a thread's heap only above the trim
// threshold, which by default grows to twice the largest block ever freed (a
// soundfont's samples): fixed at 1 MiB, freeing a synthesizer returns its pages.
void PrepareLoadingThread() {
    omp_set_num_threads(1);
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_TRIM_THRESHOLD, 1 << 20); });
}

// Hands the pages of a freed synthesizer back to the system.
void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace

std::optional<MidiSummary> ScanMidi(std::span<const std::uint8_t> b) {
    // 14 bytes are the 8-byte chunk head plus six of header data; the test also keeps b.size() - 8
    // below from wrapping.
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0) return std::nullopt;
    const std::uint32_t headerLen = Be32(b, 4);
    if (headerLen < 6 || headerLen > b.size() - 8) return std::nullopt;
    MidiSummary s;
    s.format = Be16(b, 8);
    s.tracks = Be16(b, 10);
    s.division = Be16(b, 12);
    if (s.format > 1 || s.tracks == 0 || s.tracks > kMaxTracks || (s.format == 0 && s.tracks != 1)) return std::nullopt;
    // The top bit marks SMPTE time, which has no ticks per quarter note for Seconds to work with.
    if (s.division == 0 || (s.division & 0x8000)) return std::nullopt;

    std::vector<Tempo> tempos;
    std::size_t pos = 8 + std::size_t{headerLen};
    int found = 0;
    // pos stays within b.size(), since each length is checked against the rest before it is added,
    // so the subtractions cannot wrap. Chunks other than MTrk are skipped by length and do not
    // count as tracks.
    while (found < s.tracks) {
        if (b.size() - pos < 8) return std::nullopt;
        const std::uint32_t len = Be32(b, pos + 4);
        const bool track = std::memcmp(b.data() + pos, "MTrk", 4) == 0;
        pos += 8;
        if (len > b.size() - pos) return std::nullopt;
        if (track) {
            if (!ScanTrack(b, pos, pos + len, s, tempos)) return std::nullopt;
            ++found;
        }
        pos += len;
    }
    if (s.notes == 0) return std::nullopt;
    s.seconds = Seconds(std::move(tempos), s.endTick, s.division);
    return s;
}

std::vector<std::string> SoundfontCandidates(const FluidOptions& options) {
    std::vector<std::string> ordered;
    std::set<std::filesystem::path> seen;
    // The canonical path serves only to spot repeats, such as a default that links to a font in a
    // listed folder; the list keeps the path as given.
    auto add = [&](const std::filesystem::path& p) {
        std::error_code ec;
        if (p.empty() || !std::filesystem::is_regular_file(p, ec)) return;
        const auto real = std::filesystem::weakly_canonical(p, ec);
        if (ec || !seen.insert(real).second) return;
        ordered.push_back(p.string());
    };
    add(options.soundfont);
    add(options.defaultSoundfont);
    for (const std::string& dir : options.soundfontDirs) {
        std::error_code ec;
        std::vector<std::filesystem::path> found;
        // An unreadable folder sets ec and adds nothing; an error midway ends the walk but keeps
        // the files found so far.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (ext == ".sf2") found.push_back(it->path());
        }
        std::sort(found.begin(), found.end());
        for (const auto& p : found) add(p);
    }
    return ordered;
}

// Everything the audio driver's thread touches, freed together on the job
// thread once the driver has stopped.
struct FluidSequencer::Fluid {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    std::int64_t endTick = 0;
    std::atomic<bool> atEnd{false};
    std::atomic<std::int64_t> frames{0};

    // Synthesis thread only.
    SynthesisPacer pacer;
    // A pacing sleep ends early when the driver is to stop.
    std::mutex sleepMutex;
    std::condition_variable wake;
    bool stopping = false;

    Fluid(double sampleRate, std::chrono::milliseconds ahead) : pacer(sampleRate, ahead) {}
    Fluid(const Fluid&) = delete;
    Fluid& operator=(const Fluid&) = delete;

    ~Fluid() {
        {
            std::lock_guard lock(sleepMutex);
            stopping = true;
        }
        wake.notify_all();
        // The driver's thread renders through the player: it goes first.
        if (driver) delete_fluid_audio_driver(driver);
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }

    bool StartPlayer(bool fromStart) {
        if (fromStart) {
            atEnd.store(false);
            fluid_player_seek(player, 0);
        }
        return fluid_player_play(player) == FLUID_OK;
    }
    bool Playing() const { return fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && !atEnd.load(); }

    // The audio driver's callback, on its thread: one block, in step with the clock.
    static int Synthesize(void* data, int len, int, float*[], int nout, float* out[]) {
        auto* self = static_cast<Fluid*>(data);
        const SynthesisPacer::Clock::duration wait = self->pacer.Before(len, SynthesisPacer::Clock::now());
        if (wait > SynthesisPacer::Clock::duration::zero()) {
            std::unique_lock lock(self->sleepMutex);
            self->wake.wait_for(lock, wait, [self] { return self->stopping; });
        }
        const int result = nout >= 2 ? fluid_synth_write_float(self->synth, len, out[0], 0, 1, out[1], 0, 1) : FLUID_FAILED;
        self->frames.fetch_add(len, std::memory_order_relaxed);
        self->pacer.After(SynthesisPacer::Clock::now());
        return result;
    }

    // On the synthesis thread, each time the song position moves.
    static int OnTick(void* data, int tick) {
        auto* self = static_cast<Fluid*>(data);
        self->atEnd.store(tick >= self->endTick);
        return FLUID_OK;
    }

    // On the synthesis thread: every event of the song. A rewind or a stop
    // mutes with all-sound-off; release the notes instead, so that tails fade
    // rather than click.
    static int OnEvent(void* data, fluid_midi_event_t* event) {
        auto* synth = static_cast<fluid_synth_t*>(data);
        if (fluid_midi_event_get_type(event) == 0xB0 && fluid_midi_event_get_control(event) == 120) {
            const int channel = fluid_midi_event_get_channel(event);
            // Sustain (64) and sostenuto (66) are lifted before all-notes-off (123), because a
            // held pedal would keep released notes sounding.
            fluid_synth_cc(synth, channel, 64, 0);
            fluid_synth_cc(synth, channel, 66, 0);
            return fluid_synth_cc(synth, channel, 123, 0);
        }
        return fluid_synth_handle_midi_event(synth, event);
    }
};

// One open song: what Open found, then what the job thread loaded for it.
struct FluidSequencer::Session {
    enum class Phase { Loading, Ready, Failed, Closed };

    // Set by Open, then only read.
    FluidOptions options;
    std::vector<std::uint8_t> bytes;
    MidiSummary song;
    std::vector<std::string> fonts;

    mutable std::mutex mutex;
    std::condition_variable loaded;  // the phase has left Loading
    Phase phase = Phase::Loading;
    bool playWhenLoaded = false;
    std::shared_ptr<Fluid> fluid;  // while Ready
    std::string soundfont;

    bool Closed() const {
        std::lock_guard lock(mutex);
        return phase == Phase::Closed;
    }

    // On the job thread: builds the synthesizer and, unless rendering to
    // memory, starts the driver; null when any part fails.
    std::shared_ptr<Fluid> Build(std::string& loadedFont) const {
        auto f = std::make_shared<Fluid>(options.sampleRate, options.ahead);
        f->settings = new_fluid_settings();
        if (!f->settings) return nullptr;
        fluid_settings_t* s = f->settings;
        fluid_settings_setnum(s, "synth.sample-rate", options.sampleRate);
        fluid_settings_setnum(s, "synth.gain", 0.5);
        fluid_settings_setint(s, "synth.polyphony", 96);
        fluid_settings_setint(s, "synth.lock-memory", 0);
        // One thread synthesizes: the driver's own, no helpers beside it.
        fluid_settings_setint(s, "synth.cpu-cores", 1);
        fluid_settings_setstr(s, "player.timing-source", "sample");
        fluid_settings_setint(s, "audio.periods", options.periods);
        fluid_settings_setstr(s, "audio.alsa.device", options.alsaDevice.c_str());

        f->synth = new_fluid_synth(s);
        if (!f->synth) return nullptr;
        // Before the song's player: deleting a player unhooks the synth's reset setting.
        if (!FluidReads(f->synth, bytes)) return nullptr;
        for (const std::string& font : fonts) {
            if (fluid_is_soundfont(font.c_str()) && fluid_synth_sfload(f->synth, font.c_str(), 1) != FLUID_FAILED) {
                loadedFont = font;
                break;
            }
        }
        if (loadedFont.empty()) return nullptr;

        f->player = new_fluid_player(f->synth);
        if (!f->player) return nullptr;
        f->endTick = song.endTick;
        fluid_player_set_playback_callback(f->player, &Fluid::OnEvent, f->synth);
        fluid_player_set_tick_callback(f->player, &Fluid::OnTick, f.get());
        if (fluid_player_add_mem(f->player, bytes.data(), bytes.size()) != FLUID_OK) return nullptr;

        if (!options.renderToMemory) {
            if (Closed()) return nullptr;  // closed while the soundfont loaded: no device to open
            for (const std::string& name : options.drivers) {
                if (fluid_settings_setstr(s, "audio.driver", name.c_str()) != FLUID_OK) continue;
                // FluidSynth's PulseAudio driver has the server buffer a single
                // period: the whole buffer is that period.
                const int period = name == "pulseaudio" ? options.periodSize * options.periods : options.periodSize;
                fluid_settings_setint(s, "audio.period-size", period);
                f->driver = new_fluid_audio_driver2(s, &Fluid::Synthesize, f.get());
                if (f->driver) break;
            }
            if (!f->driver) return nullptr;
        }
        return f;
    }

    // The job that loads; a Close before or during it wins.
    static void Load(const std::shared_ptr<Session>& self) {
        {
            std::lock_guard lock(self->mutex);
            if (self->phase != Phase::Loading) return;
        }
        PrepareLoadingThread();
        std::string font;
        std::shared_ptr<Fluid> built = self->Build(font);
        std::unique_lock lock(self->mutex);
        if (self->phase == Phase::Closed || !built) {
            if (self->phase == Phase::Loading) self->phase = Phase::Failed;
            self->loaded.notify_all();
            lock.unlock();
            built.reset();
            ReturnFreedMemory();
            return;
        }
        self->fluid = std::move(built);
        self->soundfont = std::move(font);
        self->phase = Phase::Ready;
        if (self->playWhenLoaded) self->fluid->StartPlayer(false);
        self->loaded.notify_all();
    }
};

FluidSequencer::FluidSequencer(FluidOptions options, std::shared_ptr<JobThread> jobs)
    : options_(std::move(options)), jobs_(jobs ? std::move(jobs) : std::make_shared<JobThread>()) {}

FluidSequencer::~FluidSequencer() { Close(); }

bool FluidSequencer::Open(const std::string& path) {
    Close();
    auto bytes = ReadSmall(path);
    if (!bytes) return false;
    const auto song = ScanMidi(*bytes);
    if (!song) return false;
    std::vector<std::string> fonts = SoundfontCandidates(options_);
    if (fonts.empty()) return false;

    SilenceLogs();
    auto session = std::make_shared<Session>();
    session->options = options_;
    session->bytes = std::move(*bytes);
    session->song = *song;
    session->fonts = std::move(fonts);
    session_ = session;
    jobs_->Post([session = std::move(session)] { Session::Load(session); });
    return true;
}

bool FluidSequencer::Play(bool fromStart) {
    if (!session_) return false;
    std::lock_guard lock(session_->mutex);
    switch (session_->phase) {
        case Session::Phase::Loading:
            session_->playWhenLoaded = true;  // from the start, where a new player stands
            return true;
        case Session::Phase::Ready:
            return session_->fluid->StartPlayer(fromStart);
        case Session::Phase::Failed:
        case Session::Phase::Closed:
            break;
    }
    return false;
}

void FluidSequencer::Stop() {
    if (!session_) return;
    std::lock_guard lock(session_->mutex);
    session_->playWhenLoaded = false;
    if (session_->phase == Session::Phase::Ready) fluid_player_stop(session_->fluid->player);
}

void FluidSequencer::Close() {
    if (!session_) return;
    std::shared_ptr<Fluid> fluid;
    {
        std::lock_guard lock(session_->mutex);
        session_->phase = Session::Phase::Closed;
        fluid = std::move(session_->fluid);
        session_->loaded.notify_all();
    }
    session_.reset();
    if (fluid) {
        jobs_->Post([fluid = std::move(fluid)]() mutable {
            fluid.reset();
            ReturnFreedMemory();
        });
    }
}

SequencerMode FluidSequencer::Mode() const {
    if (!session_) return SequencerMode::Stopped;
    std::lock_guard lock(session_->mutex);
    switch (session_->phase) {
        case Session::Phase::Loading:
            return SequencerMode::NotReady;
        case Session::Phase::Ready:
            return session_->fluid->Playing() ? SequencerMode::Playing : SequencerMode::Stopped;
        case Session::Phase::Failed:
            return SequencerMode::Failed;
        case Session::Phase::Closed:
            break;
    }
    return SequencerMode::Stopped;
}

bool FluidSequencer::WaitUntilLoaded() {
    if (!session_) return false;
    std::unique_lock lock(session_->mutex);
    session_->loaded.wait(lock, [this] { return session_->phase != Session::Phase::Loading; });
    return session_->phase == Session::Phase::Ready;
}

bool FluidSequencer::IsOpen() const {
    if (!session_) return false;
    std::lock_guard lock(session_->mutex);
    return session_->phase == Session::Phase::Loading || session_->phase == Session::Phase::Ready;
}

std::size_t FluidSequencer::Render(std::span<float> interleaved) {
    if (!session_ || !WaitUntilLoaded()) return 0;
    std::lock_guard lock(session_->mutex);
    const Fluid& fluid = *session_->fluid;
    if (fluid.driver) return 0;
    const int frames = static_cast<int>(std::min<std::size_t>(interleaved.size() / 2, 1u << 20));
    if (frames == 0) return 0;
    float* out = interleaved.data();
    if (fluid_synth_write_float(fluid.synth, frames, out, 0, 2, out, 1, 2) != FLUID_OK) return 0;
    return static_cast<std::size_t>(frames);
}

std::string FluidSequencer::Soundfont() const {
    if (!session_) return {};
    std::lock_guard lock(session_->mutex);
    return session_->soundfont;
}

std::int64_t FluidSequencer::SynthesizedFrames() const {
    if (!session_) return 0;
    std::lock_guard lock(session_->mutex);
    return session_->fluid ? session_->fluid->frames.load(std::memory_order_relaxed) : 0;
}

}  // namespace corvalen
