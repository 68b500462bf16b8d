/*
 * Callers queue work under a mutex; one worker sleeps until woken, then takes jobs from the front.
 */
#include "servers/relay/cluster/JobThread.hpp"

namespace relay::cluster {

// thread_ is declared last, so the mutex and queue exist before run() uses them.
JobThread::JobThread() : thread_([this] { run(); }) {
}

JobThread::~JobThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JobThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobThread::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Called unlocked, so a slow job never blocks post() and may itself post another.
        job();
    }
}

}  // namespace relay::cluster
