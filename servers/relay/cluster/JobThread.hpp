#pragma once

// One thread that runs jobs in the order they were given, for work that waits on the NATS
// server (the directory's compare-and-set) and must not hold up the relay's thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace relay::cluster {

class JobThread {
public:
    JobThread();
    // Finishes the job under way; jobs not started are dropped.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void post(std::function<void()> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace relay::cluster
