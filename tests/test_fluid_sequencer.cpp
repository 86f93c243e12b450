#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FluidSequencer.h"
#include "JobThread.h"
#include "MusicBackend.h"
#include "MusicCommand.h"
#include "SynthesisPacer.h"

namespace corvalen {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Turns frame counts into seconds. The 441-frame buffers below are 10 ms only at this rate, so
// they must change with it.
constexpr double kRate = 44100;

// Appends the low n bytes of v, highest first, as MIDI files store numbers: Be(480, 2) shifts by 8
// and then 0 and gives 01 E0. Bytes above the n-th are dropped without notice, and n must not
// exceed 4, since a larger shift of a 32-bit value is undefined.
Bytes Be(std::uint32_t v, int n) {
    Bytes b;
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// Takes the left side by value, so a chain of + builds on temporaries and leaves named pieces such
// as kEot or a shared note unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The length field counts the body alone, not the eight bytes of id and length. The id must have
// at least four characters, as exactly four are read.
Bytes Chunk(const char* id, const Bytes& body) { return Bytes(id, id + 4) + Be(static_cast<std::uint32_t>(body.size()), 4) + body; }
// The track count is written as given and not checked against the chunks that follow, which lets a
// test declare two tracks and supply one.
Bytes Header(int format, int tracks, int division) {
    return Chunk("MThd", Be(static_cast<std::uint32_t>(format), 2) + Be(static_cast<std::uint32_t>(tracks), 2) +
                             Be(static_cast<std::uint32_t>(division), 2));
}
// The end-of-track event without its delta time. Whatever is put before it must therefore end in a
// delta, which is why the track bytes here close with an extra 0x00.
const Bytes kEot = {0xFF, 0x2F, 0x00};

// Half a second at the default 120 beats a minute: piano C4 and E4 for one beat.
Bytes ShortSong() {
    // The delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks, one beat at division 480. The second note
    // has no status byte of its own and reuses 0x90.
    const Bytes track = {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x00, 64, 90,  // running status
                         0x83, 0x60, 0x80, 60, 0, 0x00, 0x80, 64, 0, 0x00};
    return Header(0, 1, 480) + Chunk("MTrk", track + kEot);
}

// Four seconds of one organ note: eight beats.
Bytes LongNote() {
    const Bytes track = Bytes{0x00, 0xC0, 19, 0x00, 0x90, 62, 100, 0x9E, 0x00, 0x80, 62, 0, 0x00} + kEot;
    return Header(0, 1, 480) + Chunk("MTrk", track);
}

// Returns the path as a string so that a call can stand inside a list or a command. The folder
// must exist already; the stream closes on return, so the caller finds the complete file.
std::string Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// A scratch folder for the running test, named after it, so it can only be made inside a test. It
// is emptied on construction as well as removed at the end, because a run that was aborted may
// have left files behind. Two of them in one test would share the same folder.
class TempDir {
public:
    TempDir()
        : path_(fs::temp_directory_path() /
                (std::string("corvalen_fluid_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

TEST(ScanMidi, ReadsNotesEndAndLengthByTheTempoMap) {
    const auto s = ScanMidi(ShortSong());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->format, 0);
    EXPECT_EQ(s->notes, 2);
    // A bit mask with channel 1 in bit 0; both notes are on that channel.
    EXPECT_EQ(s->channels, 1u);
    EXPECT_EQ(s->endTick, 480);
    EXPECT_DOUBLE_EQ(s->seconds, 0.5);

    // Format 1: the tempo halves after one beat in the conductor track, the
    // notes on channel 10 run two beats, and an unknown chunk is skipped.
    const Bytes conductor = Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
                                  0x00} + kEot;
    // 0x99 is a note on channel 10, bit 9 of the mask. The delta 0x87 0x40 is 7 * 128 + 64 = 960
    // ticks, two beats.
    const Bytes drums = Bytes{0x00, 0x99, 36, 80, 0x87, 0x40, 0x89, 36, 0, 0x00} + kEot;
    const auto f1 = ScanMidi(Header(1, 2, 480) + Chunk("MTrk", conductor) + Chunk("XFIH", {1, 2, 3}) + Chunk("MTrk", drums));
    ASSERT_TRUE(f1.has_value());
    EXPECT_EQ(f1->format, 1);
    EXPECT_EQ(f1->tracks, 2);
    EXPECT_EQ(f1->channels, 1u << 9);
    EXPECT_EQ(f1->endTick, 960);
    // The tempo 0x07A120 is 500,000 microseconds a beat and 0x0F4240 is 1,000,000. Ticks 0 to 480
    // thus take 0.5 s and ticks 480 to 960 take 1.0 s, though the tempo events and the notes are
    // in different tracks.
    EXPECT_DOUBLE_EQ(f1->seconds, 0.5 + 1.0);
}

TEST(ScanMidi, RefusesWhatIsNotAPlayableFile) {
    // Ends with the delta time of the next event, so kEot or another event without a delta can
    // follow directly.
    const Bytes note = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::string text = "This is a text file, not a song.\n";
    // Each entry departs from a playable file in the way its label says. 0xE728 has the top bit
    // set, which marks SMPTE timing instead of ticks per beat. The chunk longer than the file
    // declares 256 bytes where 12 follow, and the meta event declares 64 where 4 are left.
    const Case cases[] = {
        {"empty", {}},
        {"text", Bytes(text.begin(), text.end())},
        {"a header alone", Header(0, 1, 480)},
        {"no notes", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0xC0, 0x05, 0x60} + kEot)},
        {"velocity 0 only", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0x90, 60, 0, 0x60} + kEot)},
        {"format 2", Header(2, 1, 480) + Chunk("MTrk", note + kEot)},
        {"format 0 with two tracks", Header(0, 2, 480) + Chunk("MTrk", note + kEot) + Chunk("MTrk", note + kEot)},
        {"SMPTE division", Header(0, 1, 0xE728) + Chunk("MTrk", note + kEot)},
        {"division 0", Header(0, 1, 0) + Chunk("MTrk", note + kEot)},
        {"tempo 0", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0xFF, 0x51, 0x03, 0, 0, 0} + note + kEot)},
        {"running status first", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 60, 100} + note + kEot)},
        {"data byte out of range", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0x90, 60, 0xA0} + kEot)},
        {"system message", Header(0, 1, 480) + Chunk("MTrk", note + Bytes{0x00, 0xF2, 0, 0} + kEot)},
        {"no end of track", Header(0, 1, 480) + Chunk("MTrk", note)},
        {"five-byte delta", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100} + kEot)},
        {"fewer tracks than the header", Header(1, 2, 480) + Chunk("MTrk", note + kEot)},
        {"chunk longer than the file", Header(0, 1, 480) + Bytes{'M', 'T', 'r', 'k', 0, 0, 1, 0} + note + kEot},
        {"meta longer than its track", Header(0, 1, 480) + Chunk("MTrk", note + Bytes{0x00, 0xFF, 0x01, 0x40, 'x'} + kEot)},
    };
    for (const Case& c : cases) EXPECT_FALSE(ScanMidi(c.bytes).has_value()) << c.what;
}

TEST(ScanMidi, EveryTruncationIsRefused) {
    const Bytes song = ShortSong();
    // Stops one short of the full size, since the whole song is valid. Even the last cut must
    // fail: the track chunk then declares one byte more than is there.
    for (std::size_t n = 0; n < song.size(); ++n)
        EXPECT_FALSE(ScanMidi(std::span(song.data(), n)).has_value()) << "cut at " << n << " of " << song.size();
}

TEST(ScanMidi, TheShippedSongIsAMinuteInFormat1WithPercussion) {
    std::ifstream in(std::string(CORVALEN_MUSIC_DIR) + "/aftermath.mid", std::ios::binary);
    ASSERT_TRUE(in.good());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto s = ScanMidi(bytes);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->format, 1);
    EXPECT_GE(s->tracks, 5);
    EXPECT_TRUE(s->channels & (1u << 9)) << "percussion on channel 10";
    // Counts the channels used, percussion included.
    EXPECT_GE(std::popcount(s->channels), 4);
    EXPECT_NEAR(s->seconds, 60.0, 5.0);
}

TEST(SoundfontCandidates, SettingThenDefaultThenFoldersByNameEachOnce) {
    TempDir dir;
    // Write does not create folders, so both must exist before the fonts go in.
    fs::create_directories(dir / "fonts");
    fs::create_directories(dir / "more");
    const std::string setting = Write(dir / "mine.sf2", {1});
    const std::string def = Write(dir / "fonts" / "b.sf2", {1});
    Write(dir / "fonts" / "a.SF2", {1});
    Write(dir / "fonts" / "notes.txt", {1});
    Write(dir / "more" / "c.sf2", {1});
    // A second name for the default font. It must not show up in the list, so duplicates have to
    // be recognised by the file they lead to and not by their path.
    fs::create_symlink(dir / "fonts" / "b.sf2", dir / "more" / "default-GM.sf2");

    FluidOptions o;
    o.soundfont = setting;
    o.defaultSoundfont = def;
    o.soundfontDirs = {(dir / "fonts").string(), (dir / "missing").string(), (dir / "more").string()};
    // b.sf2 appears once, as the default, though its folder is searched too. The upper-case
    // extension counts, the text file does not, and the missing folder is passed over without
    // ending the search.
    EXPECT_EQ(SoundfontCandidates(o), (std::vector<std::string>{setting, def, (dir / "fonts" / "a.SF2").string(),
                                                                (dir / "more" / "c.sf2").string()}));

    // A setting or default that does not exist is left out of the list, not returned for the
    // caller to try.
    o.soundfont = (dir / "gone.sf2").string();
    o.defaultSoundfont = (dir / "gone too.sf2").string();
    o.soundfontDirs = {(dir / "missing").string()};
    EXPECT_TRUE(SoundfontCandidates(o).empty());
}

// Tells only that a candidate file exists, not that it loads: the test above gets one-byte files
// listed.
bool HaveSoundfont() { return !SoundfontCandidates(FluidOptions{}).empty(); }

// Without an audio driver the test itself pulls the sound, so it needs no sound card and can run
// faster than real time.
FluidOptions Memory() {
    FluidOptions o;
    o.renderToMemory = true;
    return o;
}

// Renders seconds of audio; the loudest sample.
float Render(FluidSequencer& s, double seconds) {
    // 441 frames of two interleaved channels, 10 ms at kRate.
    std::vector<float> buf(2 * 441);
    float peak = 0;
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
        // A short render gives -1, below any real peak, so a caller that expects sound fails.
        if (s.Render(buf) != 441) return -1;
        for (float v : buf) peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

// Renders in 10 ms steps until the reply to the status query is no longer
// "playing"; the audio time that took, or -1 past the limit.
double SecondsUntilStopped(MusicCommands& commands, FluidSequencer& s, double limit) {
    std::vector<float> buf(2 * 441);
    for (int step = 0; step < limit * 100; ++step) {
        // The status is asked before each step, so a song that has already stopped gives 0. The
        // alias is fixed: the caller must have opened the song as "aftermath". Any reply but
        // "playing" ends the wait, the empty one of a closed alias included.
        if (commands.Send("STATUS aftermath MODE").text != "playing") return step / 100.0;
        s.Render(buf);
    }
    return -1;
}

// A layer whose devices render to memory; the last one made is kept at hand
// (valid while its alias is open).
struct MemoryLayer {
    FluidSequencer* device = nullptr;
    // The pointer is noted before ownership passes to the command layer, which leaves device as a
    // mere observer. The lambda captures this, so a MemoryLayer must stay where it was built and
    // not be copied or moved.
    MusicCommands commands{[this] {
        auto d = std::make_unique<FluidSequencer>(Memory());
        device = d.get();
        return d;
    }};
};

TEST(FluidSequencer, PlaysToTheEndReportsStoppedAndRestartsFromTheBeginning) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const std::string song = Write(dir / "short song.mid", ShortSong());
    // Restarted at once (while the last notes still ring) and after a long rest.
    for (const double rest : {0.0, 4.0}) {
        MemoryLayer l;
        ASSERT_TRUE(l.commands.Send(QuotedOpenCommand(song, "aftermath")).ok);
        ASSERT_NE(l.device, nullptr);
        ASSERT_TRUE(l.device->WaitUntilLoaded());
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "stopped");
        EXPECT_LT(Render(*l.device, 0.2), 1e-4f) << "silent before play";
        ASSERT_TRUE(l.commands.Send("play aftermath").ok);
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "playing");
        EXPECT_GT(Render(*l.device, 0.05), 0.01f) << "sounds at once";

        const double first = SecondsUntilStopped(l.commands, *l.device, 10.0) + 0.05;
        EXPECT_NEAR(first, 0.5, 0.03) << "rest " << rest;
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "stopped");
        Render(*l.device, rest);
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "stopped") << "rest " << rest;

        ASSERT_TRUE(l.commands.Send("PLAY aftermath FROM 0").ok);
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "playing");
        const double again = SecondsUntilStopped(l.commands, *l.device, 10.0);
        EXPECT_NEAR(again, 0.5, 0.03) << "the whole song again, rest " << rest;

        ASSERT_TRUE(l.commands.Send("close aftermath").ok);
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "");
    }
}

TEST(FluidSequencer, StopSilencesAndPlayResumes) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const std::string song = Write(dir / "long.mid", LongNote());
    FluidSequencer s(Memory());
    ASSERT_TRUE(s.Open(song));
    ASSERT_TRUE(s.Play(false));  // while loading: plays once loaded
    EXPECT_GT(Render(s, 1.0), 0.01f);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    Render(s, 2.0);
    EXPECT_LT(Render(s, 0.5), 1e-3f) << "quiet after stop";
    // Stopped one second in, the song has three seconds left, not four.
    ASSERT_TRUE(s.Play(false));
    EXPECT_TRUE(s.IsPlaying());
    Render(s, 2.5);
    EXPECT_TRUE(s.IsPlaying());
    Render(s, 1.0);
    EXPECT_FALSE(s.IsPlaying());
    s.Close();
    EXPECT_FALSE(s.IsOpen());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.Play(true));
    std::vector<float> buf(64);
    EXPECT_EQ(s.Render(buf), 0u);
}

TEST(FluidSequencer, BadSongsOpenNothing) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const Bytes good = ShortSong();
    const std::string text = "MThd? no, just words";
    const std::string files[] = {
        Write(dir / "text.mid", Bytes(text.begin(), text.end())),
        Write(dir / "cut.mid", Bytes(good.begin(), good.end() - 5)),
        Write(dir / "silent.mid", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0xC0, 0x05, 0x83, 0x60} + kEot)),
        Write(dir / "empty.mid", {}),
        (dir / "missing.mid").string(),
        dir.Path().string(),
    };
    for (const std::string& file : files) {
        // A new layer for each file, so no alias or device carries over from the one before.
        MemoryLayer l;
        EXPECT_FALSE(l.commands.Send(QuotedOpenCommand(file, "aftermath")).ok) << file;
        // An empty reply means the alias is not open; an open song at rest would answer "stopped".
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "") << file;
        EXPECT_FALSE(l.commands.Send("PLAY aftermath FROM 0").ok) << file;
        EXPECT_FALSE(l.commands.IsOpen("aftermath")) << file;
    }
}

// Files that are valid but unusual: whether FluidSynth's reader takes them or
// not, a device that opens must sound when played, and one that does not
// must leave nothing open (else the loop would restart a silent song forever).
TEST(FluidSequencer, OpensOnlyWhatItCanPlay) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const Bytes note = {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"an unknown chunk between tracks",
         Header(1, 2, 480) + Chunk("MTrk", Bytes{0x00} + kEot) + Chunk("XFIH", {1, 2, 3}) + Chunk("MTrk", note + Bytes{0x00} + kEot)},
        {"a longer header", Chunk("MThd", Bytes{0, 0, 0, 1, 1, 0xE0, 0, 0}) + Chunk("MTrk", note + Bytes{0x00} + kEot)},
        {"an escape event", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0xF7, 0x01, 0xFE} + note + Bytes{0x00} + kEot)},
        {"a system exclusive", Header(0, 1, 480) + Chunk("MTrk", Bytes{0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7} + note +
                                                                Bytes{0x00} + kEot)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ScanMidi(c.bytes).has_value()) << c.what;
        MemoryLayer l;
        if (!l.commands.Send(QuotedOpenCommand(Write(dir / "song.mid", c.bytes), "aftermath")).ok ||
            !l.device->WaitUntilLoaded()) {
            EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "") << c.what;
            EXPECT_FALSE(l.commands.Send("PLAY aftermath FROM 0").ok) << c.what;
            continue;
        }
        ASSERT_TRUE(l.commands.Send("play aftermath").ok) << c.what;
        EXPECT_GT(Render(*l.device, 0.1), 0.01f) << c.what;
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").text, "playing") << c.what;
    }
}

TEST(FluidSequencer, WithoutASoundfontNothingPlays) {
    TempDir dir;
    const std::string song = Write(dir / "song.mid", ShortSong());
    const std::string notFont = Write(dir / "fake.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    FluidOptions o = Memory();
    o.soundfont = notFont;
    o.defaultSoundfont = (dir / "none.sf2").string();
    o.soundfontDirs = {dir.Path().string()};
    // The fake file is a candidate: it fails only when the job thread tries it.
    FluidSequencer s(o);
    ASSERT_TRUE(s.Open(song));
    EXPECT_FALSE(s.WaitUntilLoaded());
    EXPECT_FALSE(s.IsOpen());
    EXPECT_FALSE(s.Play(false));
    EXPECT_EQ(s.Mode(), SequencerMode::Failed);

    MusicBackend backend(o);
    EXPECT_EQ(backend.Command(QuotedOpenCommand(song, "aftermath")), "");
    EXPECT_EQ(backend.Command("play aftermath"), "");
    backend.Wait();
    EXPECT_EQ(backend.Command("STATUS aftermath MODE"), "");

    // With no candidate at all, the open itself fails.
    o.soundfont.clear();
    o.soundfontDirs.clear();
    FluidSequencer none(o);
    EXPECT_FALSE(none.Open(song));
    EXPECT_FALSE(none.IsOpen());
}

TEST(FluidSequencer, WithoutAnAudioDriverNothingIsLeftOpen) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const std::string song = Write(dir / "song.mid", ShortSong());
    for (const std::vector<std::string>& drivers : {std::vector<std::string>{"no-such-driver"}, std::vector<std::string>{}}) {
        FluidOptions o;
        o.drivers = drivers;
        FluidSequencer s(o);
        ASSERT_TRUE(s.Open(song));
        EXPECT_FALSE(s.WaitUntilLoaded());
        EXPECT_FALSE(s.IsOpen());
        EXPECT_FALSE(s.Play(true));
        EXPECT_EQ(s.Mode(), SequencerMode::Failed);
    }
}

TEST(FluidSequencer, ASettingThatIsNoSoundfontFallsBackToTheStandardPlaces) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const std::string song = Write(dir / "song.mid", ShortSong());
    FluidOptions o = Memory();
    o.soundfont = Write(dir / "broken.sf2", {'n', 'o', 'p', 'e'});
    FluidSequencer s(o);
    ASSERT_TRUE(s.Open(song));
    ASSERT_TRUE(s.WaitUntilLoaded());
    EXPECT_EQ(s.Soundfont(), SoundfontCandidates(FluidOptions{}).front());
    ASSERT_TRUE(s.Play(false));
    EXPECT_GT(Render(s, 0.1), 0.01f);
}

TEST(FluidSequencer, TheShippedSongPlaysAMinuteWithoutClipping) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    FluidSequencer s(Memory());
    ASSERT_TRUE(s.Open(std::string(CORVALEN_MUSIC_DIR) + "/aftermath.mid"));
    ASSERT_TRUE(s.Play(false));
    ASSERT_TRUE(s.WaitUntilLoaded());
    std::vector<float> buf(2 * 4410);
    double frames = 0, energy = 0;
    float peak = 0;
    while (s.IsPlaying() && frames < 90 * kRate) {
        frames += static_cast<double>(s.Render(buf));
        for (float v : buf) {
            peak = std::max(peak, std::fabs(v));
            energy += double{v} * v;
        }
    }
    EXPECT_NEAR(frames / kRate, 60.0, 5.0);
    EXPECT_LT(peak, 0.9f);
    const double rms = std::sqrt(energy / (2 * frames));
    EXPECT_GT(rms, 0.01) << "audible";
}


// --- The synthesis thread in step with the clock --------------------------

// A synthesis thread simulated over 30 s: blocks of 1024 frames at 44.1 kHz,
// each costing 0.5 ms to render, handed to an output that holds the thread
// as long as `output` says; `stall` holds it once for 2 s at 10 s.
struct PacedRun {
    std::vector<double> starts;  // when each block began rendering, s
    std::vector<double> sleeps;  // the sleep before each block, s
    double frames = 0;
    double Slept(double after) const {  // in total, before the blocks that began at or after `after`
        double total = 0;
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (starts[i] >= after) total += sleeps[i];
        return total;
    }
};

using OutputHold = std::function<double(double now, double blockSeconds)>;  // how long a write takes
constexpr double kStart = 1000;  // any time

PacedRun SimulatePacing(const OutputHold& output, bool stall) {
    using Clock = SynthesisPacer::Clock;
    const auto at = [](double t) { return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(t))); };
    const auto secs = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    constexpr int kBlock = 1024;
    const double block = kBlock / kRate;
    SynthesisPacer pacer(kRate, std::chrono::milliseconds(100));
    PacedRun run;
    double now = kStart;
    bool stalled = false;
    while (now < kStart + 30) {
        if (stall && !stalled && now >= kStart + 10) {
            now += 2;
            stalled = true;
        }
        const double wait = secs(pacer.Before(kBlock, at(now)));
        EXPECT_GE(wait, 0);
        now += wait;
        run.sleeps.push_back(wait);
        run.starts.push_back(now);
        run.frames += kBlock;
        now += 0.0005;
        pacer.After(at(now));
        now += output(now, block);
    }
    return run;
}

// The audio of blocks i..j-1 never exceeds the time from block i to block j by
// more than the 100 ms allowed (plus a block's rendering); nothing bursts.
void ExpectNeverFarAhead(const PacedRun& run, const char* what) {
    const double block = 1024 / kRate;
    double worst = -1e9;
    for (std::size_t i = 0; i < run.starts.size(); ++i)
        for (std::size_t j = i + 1; j < run.starts.size(); ++j)
            worst = std::max(worst, static_cast<double>(j - i) * block - (run.starts[j] - run.starts[i]));
    EXPECT_LE(worst, 0.100 + 0.001) << what;
}

TEST(SynthesisPacer, AnOutputThatTakesSamplesAtOnceIsFedAtTheClocksPace) {
    const PacedRun run = SimulatePacing([](double, double) { return 0.00001; }, false);
    ExpectNeverFarAhead(run, "at once");
    const double audio = run.frames / kRate;
    EXPECT_GE(audio, 30.0) << "keeps up with the listener";
    EXPECT_LE(audio, 30.0 + 0.1 + 1024 / kRate);
    EXPECT_GT(run.Slept(kStart), 0.95 * 30) << "the thread sleeps for most of the time";
}

TEST(SynthesisPacer, AnOutputThatWaitsLikeASoundCardKeepsThePaceAlone) {
    // A card that plays at the clock's rate and buffers four blocks.
    double playedUntil = 0;
    const OutputHold card = [&playedUntil](double now, double block) {
        playedUntil = std::max(playedUntil, now) + block;
        return std::max(0.0, playedUntil - 4 * block - now);
    };
    const PacedRun run = SimulatePacing(card, false);
    EXPECT_LT(run.Slept(kStart), 1024 / kRate) << "at most while the card's buffer first fills";
    EXPECT_EQ(run.Slept(kStart + 0.5), 0) << "then the card paces alone";
    ExpectNeverFarAhead(run, "card");
    EXPECT_NEAR(run.frames / kRate, 30.0, 0.2);
}

TEST(SynthesisPacer, AfterAStallNothingIsMadeUpInABurst) {
    const PacedRun run = SimulatePacing([](double, double) { return 0.00001; }, true);
    ExpectNeverFarAhead(run, "stall");
    // The two seconds held are lost, not synthesized fast; only the 100 ms
    // queued before the stall are synthesized ahead again after it.
    EXPECT_GE(run.frames / kRate, 28.0);
    EXPECT_LE(run.frames / kRate, 28.0 + 2 * (0.1 + 1024 / kRate));
}

// --- The device on a real audio driver --------------------------------------

int ThreadCount() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

// A thread ends a moment after it is joined; true once ready() holds, within 10 s.
bool Eventually(const std::function<bool()>& ready) {
    for (int i = 0; i < 2000; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ready();
}

// Holds a job thread until the end of its scope, so that a song posted to
// load behind it is still loading meanwhile.
class Gate {
public:
    explicit Gate(JobThread& jobs) {
        std::shared_future<void> released = released_.get_future().share();
        jobs.Post([released] { released.wait(); });
    }
    ~Gate() { released_.set_value(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

private:
    std::promise<void> released_;
};

// ALSA's file device: takes samples at once, as the null device does, and
// keeps them (16-bit stereo) in a file.
FluidOptions RecordingTo(const fs::path& file) {
    FluidOptions o;
    o.drivers = {"alsa"};
    o.alsaDevice = "file:'" + file.string() + "',raw";
    return o;
}

// The loudest sample of a raw 16-bit recording, as a fraction of full scale,
// and its length in seconds.
std::pair<double, double> PeakAndSeconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)))));
    return {peak / 32768.0, static_cast<double>(b.size()) / 4 / kRate};
}

// Commands sent while the song loads: play waits for it, and a stop or a
// close (Music Off) wins over a play; the status never says "stopped" before
// the song is loaded.
TEST(FluidSequencer, CommandsWhileTheSongLoadsWaitForItAndMusicOffWins) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempDir dir;
    const std::string song = Write(dir / "long.mid", LongNote());
    const fs::path out = dir / "out.raw";
    struct Case {
        const char* what;
        std::vector<std::string> whileLoading;
        const char* statusOnceLoaded;
        bool driverStarts;
        bool sounds;
    };
    const Case cases[] = {
        {"Music On", {"play aftermath"}, "playing", true, true},
        {"play then stop", {"play aftermath", "stop aftermath"}, "stopped", true, false},
        {"Music On then Off", {"play aftermath", "stop aftermath", "close aftermath"}, "", false, false},
        {"close alone", {"close aftermath"}, "", false, false},
    };
    for (const Case& c : cases) {
        fs::remove(out);
        auto jobs = std::make_shared<JobThread>();
        const FluidOptions o = RecordingTo(out);
        MusicCommands commands([&] { return std::make_unique<FluidSequencer>(o, jobs); });
        {
            Gate gate(*jobs);
            ASSERT_TRUE(commands.Send(QuotedOpenCommand(song, "aftermath")).ok) << c.what;
            EXPECT_EQ(commands.Send("STATUS aftermath MODE").text, "not ready") << c.what;
            for (const std::string& command : c.whileLoading) {
                EXPECT_TRUE(commands.Send(command).ok) << c.what << ": " << command;
                if (commands.IsOpen("aftermath")) {
                    EXPECT_EQ(commands.Send("STATUS aftermath MODE").text, "not ready") << c.what << ": " << command;
                }
            }
        }
        jobs->Wait();
        EXPECT_EQ(commands.Send("STATUS aftermath MODE").text, c.statusOnceLoaded) << c.what;
        if (!c.driverStarts) {
            EXPECT_FALSE(fs::exists(out)) << c.what << ": an audio driver was started";
            continue;
        }
        ASSERT_TRUE(Eventually([&] { return PeakAndSeconds(out).second >= 0.5; })) << c.what;
        const auto [peak, seconds] = PeakAndSeconds(out);
        if (c.sounds) {
            EXPECT_GT(peak, 0.01) << c.what;
        } else {
            EXPECT_LT(peak, 1e-3) << c.what;
        }
    }
}

// Music On starts one synthesis thread (the driver's) and no helpers, not
// even while the soundfont loads; Music Off (stop, close) ends it.
TEST(FluidSequencer, OneSynthesisThreadWhilePlayingAndNoneAfterMusicOff) {
    if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    auto jobs = std::make_shared<JobThread>();
    FluidOptions o;
    o.drivers = {"alsa"};
    o.alsaDevice = "null";
    MusicCommands commands([&] { return std::make_unique<FluidSequencer>(o, jobs); });
    const std::string open = QuotedOpenCommand(std::string(CORVALEN_MUSIC_DIR) + "/aftermath.mid", "aftermath");
    const int before = ThreadCount();
    for (int round = 1; round <= 2; ++round) {
        int loaded = 0;
        {
            Gate gate(*jobs);
            commands.Send("close aftermath");
            ASSERT_TRUE(commands.Send(open).ok);
            ASSERT_TRUE(commands.Send("play aftermath").ok);
            // On the same job thread right after the load, while any team it started would still be alive.
            jobs->Post([&loaded] { loaded = ThreadCount(); });
        }
        jobs->Wait();
        EXPECT_EQ(loaded, before + 2) << "the job thread and the synthesis thread, round " << round;
        EXPECT_EQ(commands.Send("STATUS aftermath MODE").text, "playing");
        EXPECT_TRUE(Eventually([&] { return ThreadCount() == before + 1; }))
            << ThreadCount() << " threads while playing, " << before << " before, round " << round;

        commands.Send("stop aftermath");
        commands.Send("close aftermath");
        jobs->Wait();
        EXPECT_TRUE(Eventually([&] { return ThreadCount() == before; }))
            << ThreadCount() << " threads after Music Off, " << before << " before, round " << round;
    }
}

}  // namespace
}  // namespace corvalen
