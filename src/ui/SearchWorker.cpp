/*
 * Hands work from the GUI thread to one background thread and its result back. Run leaves a piece
 * in waiting_, Loop takes it out and runs it without the mutex, then puts its `then` in done_ and
 * posts Drain to the GUI thread. The flag stops work that is running; the generation number
 * discards a result that is finished but not yet delivered.
 */
#include "SearchWorker.h"

#include <QMetaObject>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace corvalen {

namespace {

// The player's clicks, music and other programs come first.
void LowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux the nice value is the calling thread's own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

}  // namespace

SearchWorker::SearchWorker() = default;

SearchWorker::~SearchWorker() {
    {
        const std::lock_guard lock(mutex_);
        // Raising the running flag keeps the join below short: it lasts until the work next looks
        // at its flag.
        quit_ = true;
        waiting_.reset();
        if (running_) running_->Raise();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SearchWorker::Run(Work work, std::function<void()> then) {
    {
        const std::lock_guard lock(mutex_);
        if (running_) running_->Raise();
        // Each piece has its own flag, so raising the old one cannot stop the new work.
        waiting_ = Piece{std::move(work), std::move(then), ++generation_, std::make_shared<Flag>()};
        ++record_.given;
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void SearchWorker::Cancel() {
    const std::lock_guard lock(mutex_);
    // Also makes stale a `then` that is already waiting for Drain.
    ++generation_;
    waiting_.reset();
    if (running_) running_->Raise();
}

SearchWorker::Record SearchWorker::Statistics() const {
    const std::lock_guard lock(mutex_);
    return record_;
}

bool SearchWorker::Busy() const {
    const std::lock_guard lock(mutex_);
    return running_ || waiting_;
}

void SearchWorker::Loop() {
    LowerThisThreadsPriority();
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || waiting_.has_value(); });
            if (quit_) return;
            piece = std::move(*waiting_);
            waiting_.reset();
            running_ = piece.flag;
            ++record_.started;
        }
        piece.work(piece.flag->set);
        // Read after the work returns, so work that finished just as its flag was raised counts as
        // cancelled. A flag raised after this read is caught by the generation check in Drain.
        const bool cancelled = piece.flag->set.load(std::memory_order_acquire);
        {
            const std::lock_guard lock(mutex_);
            running_.reset();
            if (cancelled) {
                ++record_.cancelled;
                const Clock::time_point at{Clock::duration{piece.flag->at.load(std::memory_order_relaxed)}};
                // Keeps the latest 100,000 times by dropping the oldest.
                if (record_.cancelMs.size() >= 100'000) record_.cancelMs.erase(record_.cancelMs.begin());
                record_.cancelMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at).count());
            } else {
                ++record_.ran;
            }
        }
        if (cancelled) continue;
        {
            const std::lock_guard lock(mutex_);
            done_.emplace_back(piece.generation, std::move(piece.then));
        }
        QMetaObject::invokeMethod(this, &SearchWorker::Drain, Qt::QueuedConnection);
    }
}

void SearchWorker::Drain() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> done;
    {
        const std::lock_guard lock(mutex_);
        // Taken out under the mutex but called without it, since a `then` may call Run, which
        // locks it again. If work 5 is done and Run has since made the generation 6, its `then` is
        // skipped.
        done.swap(done_);
    }
    // Work given or a cancel asked since: the answer is for a position gone by.
    for (const auto& [generation, then] : done)
        if (generation == generation_) then();
}

}  // namespace corvalen
