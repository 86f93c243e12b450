/*
 * A mutex-guarded queue is drained by at most one worker: Post starts it when none is running, and
 * Run leaves once the queue is empty.
 */
#include "JobThread.h"

#include <utility>

namespace corvalen {

JobThread::~JobThread() { Wait(); }

void JobThread::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;
    // A thread that found no job has left Run and holds nothing: joining it is immediate.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread(&JobThread::Run, this);
}

void JobThread::Wait() {
    std::thread ended;
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !running_; });
        // Taking the handle under the lock leaves thread_ empty, so a concurrent Post cannot join
        // the same thread.
        ended = std::move(thread_);
    }
    if (ended.joinable()) ended.join();
}

void JobThread::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) {
                running_ = false;
                idle_.notify_all();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so a job may itself call Post.
        job();
    }
}

}  // namespace corvalen
