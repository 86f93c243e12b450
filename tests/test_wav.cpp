// The win chime generator: a well-formed 16-bit PCM WAV file that sounds as
// described (a short rising arpeggio, no clipping, silent at both ends), and
// the committed assets/SPACE.WAV is exactly its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "../tools/WavChime.h"

#ifndef CORVALEN_ASSETS_DIR
#error "CORVALEN_ASSETS_DIR must name the assets folder"
#endif

namespace corvalen::chime {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x34 then 0x12 gives 0x1234. at() throws past the end, so a wrong offset fails
// the test instead of reading stray memory.
std::uint32_t U16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
// Takes four bytes without a bounds check or terminator, so the caller must know that at + 4 lies
// within the file.
std::string Tag(const Bytes& b, std::size_t at) {
    return {reinterpret_cast<const char*>(b.data()) + at, 4};
}

// The zeros remain when Parse gives up early, so a caller should check a field such as rate before
// relying on the rest.
struct Wave {
    std::uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<std::int16_t> samples;  // the first channel
};

// Reads a RIFF/WAVE file chunk by chunk, failing the test on any size that
// does not add up.
Wave Parse(const Bytes& file) {
    Wave w;
    EXPECT_GE(file.size(), 44u);
    // EXPECT_GE records the failure but does not stop, hence the explicit return before the fixed
    // offsets are read.
    if (file.size() < 44) return w;
    EXPECT_EQ(Tag(file, 0), "RIFF");
    EXPECT_EQ(Tag(file, 8), "WAVE");
    // The size field leaves out its own eight bytes of tag and length: a 56-byte file stores 48.
    EXPECT_EQ(U32(file, 4), file.size() - 8) << "RIFF size";
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id = Tag(file, at);
        const std::size_t size = U32(file, at + 4);
        const std::size_t body = at + 8;
        EXPECT_LE(body + size, file.size()) << id << " chunk runs past the end";
        if (body + size > file.size()) return w;
        if (id == "fmt ") {
            haveFormat = true;
            EXPECT_EQ(size, 16u);
            w.format = U16(file, body);
            w.channels = U16(file, body + 2);
            w.rate = U32(file, body + 4);
            w.byteRate = U32(file, body + 8);
            w.blockAlign = U16(file, body + 12);
            w.bits = U16(file, body + 14);
        } else if (id == "data") {
            haveData = true;
            EXPECT_TRUE(haveFormat) << "data before fmt";
            EXPECT_GT(w.blockAlign, 0u);
            // Still zero if data came before fmt; the remainder below would then divide by zero
            // and the loop would never advance.
            if (w.blockAlign == 0) return w;
            EXPECT_EQ(size % w.blockAlign, 0u);
            // Steps by whole frames and reads the sample at the start of each. With two channels,
            // 12 bytes of data give three samples, from offsets 0, 4 and 8.
            for (std::size_t i = body; i + w.blockAlign <= body + size; i += w.blockAlign)
                w.samples.push_back(static_cast<std::int16_t>(U16(file, i)));
        }
        // RIFF pads chunks to an even length without counting the pad: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    EXPECT_TRUE(haveFormat);
    EXPECT_TRUE(haveData);
    return w;
}

int PeakOf(std::span<const std::int16_t> s) {
    int peak = 0;
    // Held as int because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Power at one frequency over a stretch of samples (Goertzel), per sample.
double PowerAt(std::span<const std::int16_t> s, double frequency) {
    if (s.empty()) return 0.0;
    // Uses kSampleRate, not the rate in the file, so callers check the parsed rate first.
    const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / kSampleRate);
    double prev = 0.0, prev2 = 0.0;
    for (std::int16_t v : s) {
        const double cur = v + coeff * prev - prev2;
        prev2 = prev;
        prev = cur;
    }
    // Dividing by the squared length makes stretches of different lengths comparable: a steady
    // sine of amplitude A gives roughly A * A / 4.
    return (prev * prev + prev2 * prev2 - coeff * prev * prev2) / static_cast<double>(s.size() * s.size());
}

// Times are in seconds and the end is exclusive. Only a negative start and a late end are clamped,
// so from must not lie beyond the samples. The result views s, which must outlive it.
std::span<const std::int16_t> Stretch(const std::vector<std::int16_t>& s, double from, double to) {
    const auto a = static_cast<std::size_t>(std::max(0.0, from) * kSampleRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kSampleRate));
    return std::span<const std::int16_t>(s).subspan(a, b - a);
}

// The chime is synthesised once for the suite and shared read-only, so File() is valid only
// between suite set-up and tear-down.
class ChimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file_ = new Bytes(MakeChimeWav()); }
    static void TearDownTestSuite() {
        delete file_;
        file_ = nullptr;
    }
    static const Bytes& File() { return *file_; }

private:
    static inline Bytes* file_ = nullptr;
};

TEST(WavEncoding, SamplesAreLittleEndianSigned16Bit) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 0x1234};
    // Six values over two channels make three frames, so Parse should return values 0, 2 and 4 of
    // the list.
    const Bytes file = EncodeWav(samples, 22050, 2);
    ASSERT_EQ(file.size(), 44u + 12u);
    const Bytes body(file.begin() + 44, file.end());
    EXPECT_EQ(body, (Bytes{0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12}));
    const Wave w = Parse(file);
    EXPECT_EQ(w.channels, 2u);
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.byteRate, 22050u * 4);
    EXPECT_EQ(w.blockAlign, 4u);
    EXPECT_EQ(w.samples, (std::vector<std::int16_t>{0, -1, -32768}));
}

TEST_F(ChimeTest, HeaderDescribes16BitPcmAt44100) {
    const Wave w = Parse(File());
    EXPECT_EQ(w.format, 1u) << "PCM";
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << w.channels;
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.bits, 16u);
    EXPECT_EQ(w.blockAlign, w.channels * 2);
    EXPECT_EQ(w.byteRate, w.rate * w.blockAlign);
}

TEST_F(ChimeTest, ShortLoudEnoughAndNeverClipping) {
    const Wave w = Parse(File());
    ASSERT_EQ(w.rate, 44100u);
    // Parse keeps one channel, so the count over the rate is the duration even for stereo.
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.8);
    EXPECT_LE(seconds, 2.0);

    const int peak = PeakOf(w.samples);
    // The bounds are 31128 and 8191; the generator scales its loudest sample to about 19660.
    EXPECT_LT(peak, 32767 * 95 / 100) << "too close to full scale";
    EXPECT_GT(peak, 32767 / 4) << "too quiet";
    double energy = 0.0;
    for (std::int16_t v : w.samples) energy += static_cast<double>(v) * v;
    const double rms = std::sqrt(energy / static_cast<double>(w.samples.size()));
    EXPECT_GT(rms, 32767 * 0.05) << "hardly audible overall";
    double sum = 0.0;
    for (std::int16_t v : w.samples) sum += v;
    EXPECT_LT(std::abs(sum / static_cast<double>(w.samples.size())), 32767 * 0.001) << "DC offset";
}

TEST_F(ChimeTest, StartsAndEndsInSilence) {
    const Wave w = Parse(File());
    // Guards the spans below: first(44) and last(441) require at least that many samples.
    ASSERT_GT(w.samples.size(), 44100u / 2);
    // A soft attack: no click in the first millisecond.
    EXPECT_LT(PeakOf(std::span(w.samples).first(44)), 32767 / 50);
    EXPECT_EQ(w.samples.front(), 0);
    // Faded out: the last 10 ms are all but silent, the last sample is silence.
    EXPECT_LT(PeakOf(std::span(w.samples).last(441)), 33);
    EXPECT_EQ(w.samples.back(), 0);
}

TEST_F(ChimeTest, EachNoteOfTheArpeggioSoundsAtItsOnset) {
    const Wave w = Parse(File());
    ASSERT_EQ(w.rate, 44100u);
    for (std::size_t k = 1; k < kNotes.size(); ++k) ASSERT_GT(kNotes[k].frequency, kNotes[k - 1].frequency);
    for (const Note& note : kNotes) {
        SCOPED_TRACE(note.frequency);
        // For the note at onset 0 this stretch is empty and its power is 0. The last note is twice
        // the first one's frequency, so the first note's second partial already sounds here, hence
        // a ratio and not a test for silence.
        const double before = PowerAt(Stretch(w.samples, note.onset - 0.05, note.onset), note.frequency);
        // Starts 10 ms in, past the 8 ms attack.
        const double after = PowerAt(Stretch(w.samples, note.onset + 0.01, note.onset + 0.06), note.frequency);
        // Six per cent is about a semitone: 523 Hz against 555 Hz, far enough apart for a 50 ms
        // stretch to separate.
        const double off = PowerAt(Stretch(w.samples, note.onset + 0.01, note.onset + 0.06), note.frequency * 1.06);
        EXPECT_GT(after, 4.0 * before) << "the note does not start there";
        EXPECT_GT(after, 4.0 * off) << "the note is not at its pitch";
    }
}

TEST_F(ChimeTest, SameBytesEveryRun) { EXPECT_EQ(MakeChimeWav(), File()); }

TEST_F(ChimeTest, CommittedAssetIsTheGeneratorsOutput) {
    // Binary mode keeps the bytes as stored; text mode on Windows would translate line endings.
    std::ifstream in(CORVALEN_ASSETS_DIR "/SPACE.WAV", std::ios::binary);
    ASSERT_TRUE(in) << "assets/SPACE.WAV is missing";
    const Bytes committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(committed.size(), File().size());
    // Compared inside EXPECT_TRUE so that a mismatch prints the hint and not the contents of both
    // files.
    EXPECT_TRUE(committed == File()) << "regenerate it with: make_wav assets/SPACE.WAV";
}

}  // namespace
}  // namespace corvalen::chime
