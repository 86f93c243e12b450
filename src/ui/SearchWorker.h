// The worker thread of the background work (the deal searches): one thread,
// started with the first work, at the lowest priority, one piece of work at
// a time. Work given replaces any waiting and cancels the work running (it
// sees its flag within a few thousand positions); a piece's `then` runs on
// the GUI thread, unless other work was given or a cancel asked since. With
// nothing to do the thread sleeps.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvalen {

class SearchWorker final : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& cancel)>;

    SearchWorker();
    ~SearchWorker() override;
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    void Run(Work work, std::function<void()> then);
    void Cancel();

    // What the worker did, for the tests and the benchmarks.
    struct Record {
        std::uint64_t given = 0;      // pieces of work given
        std::uint64_t started = 0;    // of them, taken up by the thread (the others replaced while waiting)
        std::uint64_t ran = 0;        // of them, run to the end
        std::uint64_t cancelled = 0;  // of them, stopped by their flag once running
        // For each piece stopped while running: milliseconds from its cancel
        // to the work returning.
        std::vector<double> cancelMs;
    };
    Record Statistics() const;
    // Whether work runs or waits.
    bool Busy() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Flag {
        std::atomic<bool> set{false};
        std::atomic<Clock::rep> at{0};  // when it was set
        void Raise() {
            at.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
            set.store(true, std::memory_order_release);
        }
    };
    struct Piece {
        Work work;
        std::function<void()> then;
        std::uint64_t generation = 0;
        std::shared_ptr<Flag> flag;
    };

    void Loop();
    // On the GUI thread: the `then` of the work done since, if still wanted.
    void Drain();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool quit_ = false;
    std::optional<Piece> waiting_;
    std::shared_ptr<Flag> running_;  // the flag of the piece running, if one runs
    // Work done, with its generation: handed to the GUI thread under the
    // mutex, the thread only woken through Qt.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> done_;
    std::uint64_t generation_ = 0;   // of the latest work given or cancel asked (GUI thread)
    Record record_;
};

}  // namespace corvalen
