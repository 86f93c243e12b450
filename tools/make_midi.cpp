// Writes the default song as a Standard MIDI File (format 1): a conductor
// track, then melody, guitar, pad, bass and hand percussion.
// Usage: make_midi OUT.mid
//
// The tune: D minor, 80 beats a minute, 20 bars of 4/4 (one minute).
//   bars  1-2   intro: guitar, pad and bass alone
//   bars  3-6   the theme, ending open on A
//   bars  7-10  the answer, settling in F
//   bars 11-14  the lift, up to a high C, back down to A
//   bars 15-18  the theme again, varied, ending on A
//   bars 19-20  the close on B-flat and A, which leads back to the D minor of bar 1
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// All times are whole ticks derived from this value: an eighth is 240, a bar 1920 and the whole
// tune 20 x 1920 = 38400. Fractions such as kEighth / 4 = 60 stay exact only while the division is
// a multiple of 8.
constexpr int kDivision = 480;             // ticks per quarter
constexpr int kEighth = kDivision / 2;
constexpr int kBar = kDivision * 4;
constexpr int kBars = 20;
constexpr int kEnd = kBars * kBar;
// Microseconds per quarter note, the unit of a MIDI tempo event: 60000000 / 80 = 750000. It is
// written as three bytes, so it must stay below 2^24.
constexpr std::uint32_t kTempo = 750000;   // 80 beats a minute

// Ticks here are absolute. Chunk turns them into the distances the file stores only after sorting,
// so events may be added out of time order.
struct Event {
    int tick;
    int order;  // at one tick: setup, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

// On and off are absolute ticks. Keeping both ends in one record lets Chunk join or shorten notes
// before any bytes are made.
struct Note {
    int channel, pitch, on, off, velocity;
};

// Gathers one part of the song. Setup events are stored as finished bytes, while notes stay
// editable until Chunk, which works on copies and leaves both lists unchanged.
class Track {
public:
    // The name is stored before anything else, and the stable sort in Chunk keeps it first among
    // the events at tick 0.
    explicit Track(std::string name) { Meta(0, 0x03, name); }

    void Meta(int tick, std::uint8_t type, const std::string& data) {
        std::vector<std::uint8_t> b = {0xFF, type};
        AppendVarlen(b, static_cast<std::uint32_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        events_.push_back({tick, 0, b});
    }
    // The bytes must form a whole event including its status byte, because Chunk copies them
    // unchecked. The tick must lie in 0..kEnd, or a delta time in Chunk would go negative.
    void Raw(int tick, std::vector<std::uint8_t> bytes) { events_.push_back({tick, 0, std::move(bytes)}); }
    // The channel is ORed into the low four bits of the status byte, so it must be 0..15; Control
    // and the note events rely on the same range.
    void Program(int channel, int program) {
        Raw(0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
    }
    void Control(int tick, int channel, int control, int value) {
        Raw(tick, {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(control),
                   static_cast<std::uint8_t>(value)});
    }
    // Velocity is held to 1..127 because a note-on with velocity 0 counts as a note-off, and a
    // value above 127 would not fit a MIDI data byte.
    void Add(int channel, int pitch, int on, int off, int velocity) {
        notes_.push_back({channel, pitch, on, off, std::clamp(velocity, 1, 127)});
    }

    // tie: a note that starts where the same pitch ends continues it.
    std::vector<std::uint8_t> Chunk(bool tie) {
        std::vector<Note> notes = notes_;
        // Sorting by pitch, then start, puts successive strikes of one key side by side, so the
        // merge below need only look at the last note kept. Channel is not a sort key; each part
        // here uses a single channel.
        std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
            return a.pitch != b.pitch ? a.pitch < b.pitch : a.on < b.on;
        });
        std::vector<Note> merged;
        for (const Note& n : notes) {
            if (!merged.empty() && merged.back().pitch == n.pitch && merged.back().channel == n.channel) {
                Note& last = merged.back();
                // Joined notes sound as one and keep the first one's velocity. In the pad, the F4
                // of bar 10 (F) runs on through bar 11 (Gm7) at 42, although the lift asks for 50
                // there.
                if (tie && last.off == n.on) {
                    last.off = n.off;
                    continue;
                }
                // A note still sounding when its key is struck again is cut at the new start;
                // otherwise its late note-off would silence the new note. Two notes with the same
                // pitch and start leave the earlier one with no length, and it is dropped below.
                last.off = std::min(last.off, n.on);  // no overlap on one key
            }
            merged.push_back(n);
        }
        std::vector<Event> events = events_;
        for (Note& n : merged) {
            n.off = std::min(n.off, kEnd);  // everything ends with the last bar
            // Drops notes that the cuts left empty, as well as any that start at or after the end
            // of the tune.
            if (n.off <= n.on) continue;
            events.push_back({n.on, 2, {static_cast<std::uint8_t>(0x90 | n.channel), static_cast<std::uint8_t>(n.pitch),
                                        static_cast<std::uint8_t>(n.velocity)}});
            events.push_back({n.off, 1, {static_cast<std::uint8_t>(0x80 | n.channel), static_cast<std::uint8_t>(n.pitch), 0}});
        }
        // The order field decides between events at one tick: when a key is released and struck
        // again at the same moment, the release must come first or it would end the new note.
        // Stability keeps setup events in the order they were added.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int at = 0;
        for (const Event& e : events) {
            // Each event stores its distance from the previous one, which cannot be negative
            // because the list is sorted.
            AppendVarlen(body, static_cast<std::uint32_t>(e.tick - at));
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            at = e.tick;
        }
        // The end marker is pushed out to the end of bar 20, so each track lasts 38400 ticks even
        // if its last event comes earlier, as in the conductor track, where everything is at tick
        // 0.
        AppendVarlen(body, static_cast<std::uint32_t>(kEnd - at));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
        // The length counts only the body, not the four letters or the length field itself.
        AppendBe(chunk, static_cast<std::uint32_t>(body.size()), 4);
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }

    // Writes seven bits a byte, highest group first, with the top bit set on all but the last
    // byte. The groups come out lowest first, hence the reversal through tmp: 1920 gives 0x00 then
    // 0x0F and is written 8F 00. Zero still yields one byte. The four slots hold values below
    // 2^28.
    static void AppendVarlen(std::vector<std::uint8_t>& b, std::uint32_t v) {
        std::array<std::uint8_t, 4> tmp{};
        int n = 0;
        do {
            tmp[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v != 0);
        while (n-- > 0) b.push_back(static_cast<std::uint8_t>(tmp[static_cast<std::size_t>(n)] | (n > 0 ? 0x80 : 0)));
    }
    // Writes the lowest given number of bytes of v, highest first, as MIDI headers need: 480 in
    // two bytes is 01 E0.
    static void AppendBe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }

private:
    std::vector<Event> events_;
    std::vector<Note> notes_;
};

// "C#5", "Bb4", "D2" -> MIDI note number (C4 = 60).
int Pitch(const std::string& name) {
    // Keys are capital letters, so the small b after a letter can only mean a flat. An unknown
    // letter or a name without an octave throws.
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    std::size_t i = 0;
    int pitch = steps.at(name.at(i++));
    if (name.at(i) == '#') ++pitch, ++i;
    else if (name.at(i) == 'b') --pitch, ++i;
    // The added one makes octave 4 start at 60: Bb4 is 11 - 1 + 12 x (4 + 1) = 70.
    return pitch + 12 * (std::stoi(name.substr(i)) + 1);
}

// A chord as each part plays it: guitar arpeggio voicing (low to high), pad
// voicing, and the bass root.
struct Chord {
    // The order matters here: the arpeggio in WriteHarmony picks these notes by index 0..3.
    std::array<int, 4> guitar;
    std::array<int, 4> pad;
    // WriteHarmony derives the other bass notes from this one, adding 7 for the fifth and 12 for
    // the octave.
    int root;
};

// Needs four names separated by blanks. With fewer, word stays empty and Pitch throws; further
// names are ignored.
std::array<int, 4> Notes(const std::string& text) {
    std::istringstream in(text);
    std::array<int, 4> out{};
    for (int& n : out) {
        std::string word;
        in >> word;
        n = Pitch(word);
    }
    return out;
}

// Built once, on the first call. Every name in kHarmony must have an entry, as WriteHarmony looks
// them up with at(), which throws on a missing one.
const std::map<std::string, Chord>& Chords() {
    static const std::map<std::string, Chord> chords = {
        {"Dm9", {Notes("D3 A3 D4 E4"), Notes("A3 D4 E4 F4"), Pitch("D2")}},
        {"Dm", {Notes("D3 A3 D4 F4"), Notes("A3 D4 F4 A4"), Pitch("D2")}},
        {"Bbmaj7", {Notes("Bb2 F3 A3 D4"), Notes("Bb3 D4 F4 A4"), Pitch("Bb1")}},
        {"Gm7", {Notes("G2 D3 F3 Bb3"), Notes("Bb3 D4 F4 G4"), Pitch("G1")}},
        {"A7sus4", {Notes("A2 E3 G3 D4"), Notes("A3 D4 E4 G4"), Pitch("A1")}},
        {"A7", {Notes("A2 E3 G3 C#4"), Notes("A3 C#4 E4 G4"), Pitch("A1")}},
        {"C", {Notes("C3 G3 C4 E4"), Notes("G3 C4 E4 G4"), Pitch("C2")}},
        {"F", {Notes("F2 C3 A3 C4"), Notes("A3 C4 F4 A4"), Pitch("F1")}},
        {"Fmaj7", {Notes("F2 C3 E3 A3"), Notes("A3 C4 E4 A4"), Pitch("F1")}},
        {"Asus4", {Notes("A2 E3 A3 D4"), Notes("A3 D4 E4 A4"), Pitch("A1")}},
        {"A", {Notes("A2 E3 A3 C#4"), Notes("A3 C#4 E4 A4"), Pitch("A1")}},
    };
    return chords;
}

// One entry a bar; "X|Y" splits the bar into two halves.
const std::array<const char*, kBars> kHarmony = {
    "Dm9",  "Bbmaj7", "Dm",     "Bbmaj7", "Gm7", "A7sus4|A7", "Dm",  "Bbmaj7", "C",      "F",
    "Gm7",  "C",      "Fmaj7",  "Bbmaj7|A7", "Dm", "Bbmaj7",  "Gm7", "A7",     "Bbmaj7", "Asus4|A",
};

// The melody from bar 3: pitch:eighths, r for a rest.
const std::array<const char*, 18> kMelody = {
    "r:1 A4:1 D5:3 E5:1 F5:2",     "E5:2 D5:1 C5:1 D5:4",         "r:1 G4:1 Bb4:1 D5:1 F5:3 E5:1",
    "D5:4 C#5:4",                  "r:1 A4:1 D5:3 E5:1 F5:2",     "G5:2 F5:1 E5:1 F5:2 D5:2",
    "E5:3 C5:1 G4:4",              "A4:1 C5:1 F5:2 E5:1 D5:1 C5:2", "D5:2 G5:3 F5:1 G5:2",
    "A5:3 G5:1 E5:4",              "F5:2 A5:2 C6:3 A5:1",         "G5:2 F5:2 E5:3 C#5:1",
    "D5:3 F5:1 A5:2 G5:1 F5:1",    "F5:2 E5:1 F5:1 D5:4",         "Bb4:1 D5:1 G5:2 F5:2 D5:2",
    "E5:3 D5:1 C#5:4",             "D5:8",                        "E5:6 r:2",
};

// Text without the separator comes back as a single part, so an unsplit bar has one entry and
// "A7sus4|A7" has two.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

// A small fixed sequence for a player's unevenness in loudness.
int Wobble(int i) { return static_cast<int>((static_cast<unsigned>(i) * 2654435761u >> 28) % 7) - 3; }

// Channels count from 0, so 9 is General MIDI's percussion channel 10. There the note number picks
// the instrument, which is why WritePercussion sends no program change.
enum Channel { kMelodyCh = 0, kGuitarCh = 1, kPadCh = 2, kBassCh = 3, kDrumCh = 9 };

void WriteMelody(Track& t) {
    t.Program(kMelodyCh, 75);  // pan flute
    t.Control(0, kMelodyCh, 7, 112);
    t.Control(0, kMelodyCh, 10, 72);
    t.Control(0, kMelodyCh, 91, 72);
    t.Control(0, kMelodyCh, 93, 10);
    for (std::size_t b = 0; b < kMelody.size(); ++b) {
        const int bar = static_cast<int>(b) + 2;  // 0-based bar index
        // The lift (bars 11-14) is played louder and the close (bars 19-20) softer than the rest.
        const int base = bar >= 10 && bar < 14 ? 80 : bar >= 18 ? 64 : 72;
        int at = bar * kBar;
        std::istringstream in(kMelody[b]);
        std::string word;
        int i = 0;
        while (in >> word) {
            const auto colon = word.find(':');
            const int length = std::stoi(word.substr(colon + 1)) * kEighth;
            const std::string name = word.substr(0, colon);
            if (name != "r") {
                const int pitch = Pitch(name);
                // Accents add up: the A5 that opens bar 12 is on the downbeat, three eighths long
                // and at pitch 81, so it gets 4 + 3 + 5 = 12 over the base of 80, before the
                // wobble.
                const int accent = (at % kBar == 0 ? 4 : 0) + (length >= 3 * kEighth ? 3 : 0) + (pitch >= 81 ? 5 : 0);
                // A breath between notes: a long note keeps more of its length.
                const int sounding = length - std::min(length / 8, kEighth / 4);
                // The gap is an eighth of the length, at most 60 ticks: an eighth note sounds for
                // 210 of its 240 ticks, a whole bar for 1860 of 1920. A bar has at most eight
                // notes, so bar * 16 + i never repeats.
                t.Add(kMelodyCh, pitch, at, at + sounding, base + accent + Wobble(bar * 16 + i));
            }
            // Advances by the written length, not the sounding one, so the gaps never shift later
            // notes; a rest does nothing but this.
            at += length;
            ++i;
        }
        // The lengths in each bar must add up to eight eighths. A slip in the table stops the
        // program here rather than putting the melody out of step with the chords.
        if (at != (bar + 1) * kBar) throw std::logic_error("melody bar " + std::to_string(bar + 1) + " has the wrong length");
    }
}

// Fills three tracks from one walk over kHarmony, so guitar, pad and bass change chord together.
void WriteHarmony(Track& guitar, Track& pad, Track& bass) {
    guitar.Program(kGuitarCh, 24);  // nylon guitar
    guitar.Control(0, kGuitarCh, 7, 100);
    guitar.Control(0, kGuitarCh, 10, 44);
    guitar.Control(0, kGuitarCh, 91, 60);
    guitar.Control(0, kGuitarCh, 93, 20);
    pad.Program(kPadCh, 89);  // warm pad
    pad.Control(0, kPadCh, 7, 86);
    pad.Control(0, kPadCh, 10, 64);
    pad.Control(0, kPadCh, 91, 80);
    pad.Control(0, kPadCh, 93, 50);
    bass.Program(kBassCh, 35);  // fretless bass
    bass.Control(0, kBassCh, 7, 108);
    bass.Control(0, kBassCh, 10, 64);
    bass.Control(0, kBassCh, 91, 36);

    // Arpeggio order over the four guitar notes, one an eighth.
    constexpr std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const std::vector<std::string> halves = Split(kHarmony[static_cast<std::size_t>(bar)], '|');
        const bool intro = bar < 2, outro = bar >= 18, lift = bar >= 10 && bar < 14;
        for (int e = 0; e < 8; ++e) {
            // In a split bar, eighths 0-3 take the first chord and 4-7 the second. Only one or two
            // parts are expected; with three, the guitar would stay on the first.
            const Chord& c = Chords().at(halves[halves.size() == 2 && e >= 4 ? 1 : 0]);
            const int at = bar * kBar + e * kEighth;
            const int velocity = (intro ? 46 : outro ? 44 : 52) + (e == 0 ? 8 : e == 4 ? 4 : 0) + Wobble(bar * 8 + e);
            // Each note rings for three eighths, over its neighbours. Where a key returns sooner,
            // Chunk cuts it: the third voice, struck on eighths 2 and 4, stops at 4. Notes ringing
            // past the last bar are clipped there too.
            guitar.Add(kGuitarCh, c.guitar[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(e)])], at,
                       at + 3 * kEighth, velocity);
        }
        for (std::size_t h = 0; h < halves.size(); ++h) {
            const Chord& c = Chords().at(halves[h]);
            const int span = kBar / static_cast<int>(halves.size());
            const int at = bar * kBar + static_cast<int>(h) * span;
            // Pad notes fill their span with no gap, so a pitch shared by two neighbouring chords
            // ends exactly where it starts again, which is what the tie in Chunk looks for.
            for (int p : c.pad) pad.Add(kPadCh, p, at, at + span, lift ? 50 : 42);
            // Bass: root, then its fifth; in the intro one long root.
            if (intro) {
                bass.Add(kBassCh, c.root, at, at + span, 70);
            } else if (halves.size() == 2) {
                bass.Add(kBassCh, c.root, at, at + 2 * kEighth, 74);
                // Half a bar is four eighths, leaving two for the root and two for the fifth, with
                // no room for the octave of a full bar.
                bass.Add(kBassCh, c.root + 7, at + 2 * kEighth, at + span, 62);
            } else {
                bass.Add(kBassCh, c.root, at, at + 4 * kEighth, 76);
                bass.Add(kBassCh, c.root + 7, at + 4 * kEighth, at + 6 * kEighth, 62);
                bass.Add(kBassCh, c.root + 12, at + 6 * kEighth, at + 8 * kEighth, 58);
            }
        }
    }
}

// The shaker enters in bar 2 and plays to the end; the congas play only in bars 3-18.
void WritePercussion(Track& t) {
    t.Control(0, kDrumCh, 7, 90);
    t.Control(0, kDrumCh, 10, 80);
    t.Control(0, kDrumCh, 91, 50);
    constexpr int shaker = 70, lowConga = 64, openHiConga = 63, muteHiConga = 62, triangle = 81;
    for (int bar = 1; bar < kBars; ++bar) {
        const bool full = bar >= 2 && bar < 18;
        // Bar 2 is 10 softer, bar 19 is 6 softer and bar 20 is 12 softer, so the shaker thins out
        // at the close.
        const int fade = bar == 1 ? -10 : bar >= 18 ? -6 * (bar - 17) : 0;
        for (int e = 0; e < 8; ++e) {
            const int at = bar * kBar + e * kEighth;
            // The off-beat eighths are the louder ones, 34 against 24.
            t.Add(kDrumCh, shaker, at, at + kEighth / 2, (e % 2 ? 34 : 24) + fade + Wobble(bar * 8 + e));
        }
        if (full) {
            const int at = bar * kBar;
            t.Add(kDrumCh, lowConga, at, at + kEighth, 46 + Wobble(bar));
            t.Add(kDrumCh, openHiConga, at + 3 * kEighth, at + 4 * kEighth, 30);
            t.Add(kDrumCh, lowConga, at + 5 * kEighth, at + 6 * kEighth, 34);
            t.Add(kDrumCh, muteHiConga, at + 6 * kEighth, at + 7 * kEighth, 24);
            // Marks the start of the theme, the lift and the theme's return (bars 3, 11 and 15).
            if (bar == 2 || bar == 10 || bar == 14) t.Add(kDrumCh, triangle, at, at + kBar, 30);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.mid\n", argv[0]);
        return 2;
    }
    Track conductor("aftermath");
    conductor.Meta(0, 0x01, "Corvalen background music, an original tune");
    conductor.Raw(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});  // 4/4
    conductor.Raw(0, {0xFF, 0x59, 0x02, 0xFF, 0x01});              // D minor
    // The casts keep the low byte of each shift, giving the tempo highest byte first: 750000 is 0B
    // 71 B0.
    conductor.Raw(0, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(kTempo >> 16), static_cast<std::uint8_t>(kTempo >> 8),
                      static_cast<std::uint8_t>(kTempo)});
    Track melody("Melody"), guitar("Guitar"), pad("Pad"), bass("Bass"), drums("Hand percussion");
    WriteMelody(melody);
    WriteHarmony(guitar, pad, bass);
    WritePercussion(drums);

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    Track::AppendBe(file, 6, 4);
    Track::AppendBe(file, 1, 2);  // format 1
    // Must equal the number of entries in the tracks array below.
    Track::AppendBe(file, 6, 2);  // tracks
    Track::AppendBe(file, kDivision, 2);
    // Only the pad ties repeated notes; in the other parts a repeated pitch is struck anew. The
    // conductor stays first, where a format 1 file keeps its tempo map.
    const std::pair<Track*, bool> tracks[] = {
        {&conductor, false}, {&melody, false}, {&guitar, false}, {&pad, true}, {&bass, false}, {&drums, false}};
    for (const auto& [track, tie] : tracks) {
        const auto chunk = track->Chunk(tie);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
