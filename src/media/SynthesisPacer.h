// Keeps a synthesis thread in step with the clock. An output that takes
// samples as fast as they come (ALSA's null device, a sound server that
// buffers without limit) would otherwise let the thread synthesize the song
// at full speed, a core busy for as long as the music plays; with the pacer
// the audio synthesized runs at most `ahead` (or one block, if longer) past
// real time, and the thread sleeps for the rest. An output that makes the
// thread wait, as a sound card does, keeps the pace itself: then the pacer
// never asks for a sleep.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace corvalen {

class SynthesisPacer {
public:
    using Clock = std::chrono::steady_clock;

    SynthesisPacer(double sampleRate, Clock::duration ahead) : rate_(sampleRate), ahead_(ahead) {}

    // Before rendering a block of frames at now: how long to sleep first.
    Clock::duration Before(int frames, Clock::time_point now) {
        const Clock::duration block = AudioTime(frames);
        // A first block, an output that held the thread back (a fair part of
        // a block's time between handing one block over and asking for the
        // next), or a thread that fell behind (a stall): the clock starts
        // again here, so that nothing already late is made up in a burst.
        const bool outputWaited = started_ && now - handedOver_ > block / 4;
        if (!started_ || outputWaited || AudioTime(rendered_) < now - anchor_) {
            started_ = true;
            anchor_ = now;
            rendered_ = 0;
        }
        rendered_ += frames;
        const Clock::time_point due = anchor_ + AudioTime(rendered_) - std::max(ahead_, block);
        return due > now ? due - now : Clock::duration::zero();
    }

    // Once the block is rendered, as it goes to the output.
    void After(Clock::time_point now) { handedOver_ = now; }

private:
    Clock::duration AudioTime(std::int64_t frames) const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(static_cast<double>(frames) / rate_));
    }

    double rate_;
    Clock::duration ahead_;
    bool started_ = false;
    Clock::time_point anchor_{};      // where the count of frames starts
    std::int64_t rendered_ = 0;       // frames rendered since the anchor, this block included
    Clock::time_point handedOver_{};  // when the last block went to the output
};

}  // namespace corvalen
