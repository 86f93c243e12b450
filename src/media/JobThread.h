// Runs jobs one after another, in the order posted, on a thread of its own
// that starts with the first job and ends as soon as none is left, so that an
// idle program keeps no thread for it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace corvalen {

class JobThread {
public:
    JobThread() = default;
    // Waits for every job posted.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // Never waits for a job.
    void Post(std::function<void()> job);
    // Returns once every job posted so far has run and the thread has ended.
    // Not to be called from a job.
    void Wait();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace corvalen
