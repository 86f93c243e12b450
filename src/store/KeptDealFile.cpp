/*
 * Keeps one text in a file by passing it to a single worker thread. Write and Remove both go
 * through Hand, which puts the newest wish in wanted_ and counts it in handed_; Run copies that
 * wish, lets Make do the file work with mutex_ released, and then sets done_ to the round it took.
 * Work is pending exactly while the two counts differ. Read goes straight to the file, so it does
 * not see a text still waiting.
 */
#include "KeptDealFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "FileSystem.h"

namespace corvalen {

namespace {

// A text this large was not written by the program.
constexpr std::uint64_t kLargestKept = std::uint64_t{4} << 20;
// How long one round of the thread waits for a lock another copy holds
// before it looks again for a newer text.
constexpr std::chrono::milliseconds kRoundWait{200};

void ToStandardError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

KeptDealFile::KeptDealFile(std::string path, const std::string& settingsPath, Report report)
    : path_(std::move(path)),
      lockFile_(settingsPath + ".lock"),
      folder_(fs::ParentDirectory(settingsPath)),
      report_(report ? std::move(report) : Report(ToStandardError)) {}

KeptDealFile::~KeptDealFile() {
    Flush();
    {
        // Run leaves its loop only when nothing is pending, so a text that Flush gave up on is
        // still made before the join returns.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::optional<std::string> KeptDealFile::Read(std::string& reason) {
    fs::FileRead read = fs::ReadRegularFile(path_);
    switch (read.kind) {
        case fs::FileKind::Missing:
            return std::nullopt;
        case fs::FileKind::Regular:
            if (read.text.size() > kLargestKept) {
                reason = "larger than 4 MB";
                return std::nullopt;
            }
            return std::move(read.text);
        default:
            reason = read.reason;
            return std::nullopt;
    }
}

void KeptDealFile::Write(std::string text) { Hand(std::move(text)); }

void KeptDealFile::Remove() { Hand(std::nullopt); }

void KeptDealFile::Hand(std::optional<std::string> text) {
    {
        const std::lock_guard lock(mutex_);
        // The count matters for a first Remove: wanted_ starts empty and would compare equal, and
        // a file kept by an earlier run would stay.
        if (handed_ > 0 && wanted_ == text) return;  // the file holds it, or will
        wanted_ = std::move(text);
        ++handed_;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

void KeptDealFile::Flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || done_ == handed_) return;
    flushing_ = true;
    wake_.notify_all();
    // The extra second leaves time for the file work after the wait for the lock has used up
    // kLastWait.
    made_.wait_for(lock, kLastWait + std::chrono::seconds(1), [this] { return done_ == handed_; });
    flushing_ = false;
}

int KeptDealFile::Made() const {
    const std::lock_guard lock(mutex_);
    return madeCount_;
}

void KeptDealFile::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || handed_ != done_; });
        if (handed_ == done_) return;
        // If round 3 is being made while 4 and 5 are handed over, done_ becomes 3, still differs
        // from 5, and the next turn makes 5 alone.
        const std::uint64_t round = handed_;
        const std::optional<std::string> text = wanted_;
        const bool last = flushing_ || stopping_;
        lock.unlock();
        const bool made = Make(text, last);
        lock.lock();
        if (!made) continue;  // another copy held the lock: again, with the newest text
        done_ = round;
        ++madeCount_;
        made_.notify_all();
    }
}

bool KeptDealFile::Make(const std::optional<std::string>& text, bool last) {
    fs::CreateDirectories(folder_);
    const fs::FileLock lock(lockFile_, folder_, last ? kLastWait : kRoundWait);
    // Only a busy lock is worth another round; a lock that failed for another reason does not hold
    // up the write.
    if (lock.Taken() == fs::FileLock::State::Busy && !last) return false;
    const bool locked = lock.Held();
    if (locked && !cleaned_) {
        cleaned_ = true;
        fs::RemoveLeftoverFiles(path_);
    }
    std::string reason;
    bool ok = true;
    if (text) {
        fs::FileVersion written;
        ok = fs::ReplaceFile(path_, *text, locked, reason, written);
    } else if (std::remove(path_.c_str()) != 0 && errno != ENOENT) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok && !failReported_) {
        failReported_ = true;
        report_("Corvalen: cannot keep the deal in " + path_ + ": " + reason);
    }
    if (ok && !locked && !lockReported_) {
        lockReported_ = true;
        report_("Corvalen: kept the deal in " + path_ + " without a lock: " +
                (lock.Taken() == fs::FileLock::State::Busy ? "another process held it" : lock.Reason()));
    }
    // A failed write counts as made too, so Run does not spin on a file it cannot change.
    return true;
}

}  // namespace corvalen
