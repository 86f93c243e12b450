// Where the deal on the table is kept for the next start: a text written
// whole, in a file of its own beside the settings file.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace corvalen {

class DealKeeper {
public:
    virtual ~DealKeeper() = default;
    // The text kept, or nothing: none kept, or one that cannot be read (then
    // `reason` says why).
    virtual std::optional<std::string> Read(std::string& reason) = 0;
    // Keeps this text in place of the last one. Never waits for the file.
    virtual void Write(std::string text) = 0;
    // Keeps nothing from now on.
    virtual void Remove() = 0;
    // Makes the last Write or Remove, waiting a short while if need be: at
    // the end of the program.
    virtual void Flush() {}
    // Where the text is kept, for a message.
    virtual std::string Where() const = 0;
};

// A keeper in memory, for tests.
class MemoryKeeper final : public DealKeeper {
public:
    std::optional<std::string> text;
    int writes = 0, removes = 0;

    std::optional<std::string> Read(std::string&) override { return text; }
    void Write(std::string t) override {
        text = std::move(t);
        ++writes;
    }
    void Remove() override {
        text.reset();
        ++removes;
    }
    std::string Where() const override { return "memory"; }
};

// The file, written on a thread of its own: a Write hands the text over and
// returns; the thread takes the settings file's lock (so that a copy of the
// program that saves its settings and one that keeps its deal never write at
// once), replaces the file in one rename, and then makes the newest text
// handed over meanwhile, skipping those in between. A kill at any moment
// leaves the old file or the new one, never a part of one.
class KeptDealFile final : public DealKeeper {
public:
    using Report = std::function<void(const std::string& line)>;

    // settingsPath: the settings file, whose lock this shares.
    KeptDealFile(std::string path, const std::string& settingsPath, Report report = {});
    // Flushes, then ends the thread.
    ~KeptDealFile() override;
    KeptDealFile(const KeptDealFile&) = delete;
    KeptDealFile& operator=(const KeptDealFile&) = delete;

    std::optional<std::string> Read(std::string& reason) override;
    void Write(std::string text) override;
    void Remove() override;
    // Waits until the last text handed over is made, at most about kLastWait
    // for the lock, after which the file is replaced without it (and says so).
    void Flush() override;
    std::string Where() const override { return path_; }

    // Made since the start: files replaced and removed, for the tests.
    int Made() const;

    static constexpr std::chrono::milliseconds kLastWait{2000};

private:
    void Hand(std::optional<std::string> text);
    void Run();
    // Replaces or removes the file; false when the lock was busy all the while.
    bool Make(const std::optional<std::string>& text, bool last);

    const std::string path_, lockFile_, folder_;
    Report report_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, made_;
    std::optional<std::string> wanted_;  // the newest text handed over; none: remove
    std::uint64_t handed_ = 0, done_ = 0;
    int madeCount_ = 0;
    bool flushing_ = false, stopping_ = false;
    bool cleaned_ = false, failReported_ = false, lockReported_ = false;
    std::thread thread_;  // from the first Write or Remove
};

}  // namespace corvalen
