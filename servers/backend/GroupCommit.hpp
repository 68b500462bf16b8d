#pragma once

// The one writer of the database file. Request threads hand it their writes; it runs every
// write that is waiting in one transaction and commits them together, so that one sync of the
// file covers a whole batch. A write's caller returns only once that commit is done, so an
// answered write is on disk, yet the syncs per second no longer bound the writes per second.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "servers/backend/Sqlite.hpp"

namespace backend {

class GroupCommit {
public:
    using Write = std::function<void(Database&)>;

    // Opens the file for writing; `prepare` runs once on the connection, in a transaction of
    // its own, before the first write (the schema).
    GroupCommit(const std::string& path, const Write& prepare);
    // Writes already handed over are still committed.
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs `write` on the writer's connection and returns once its batch is committed. A
    // StorageError of the write (which then leaves nothing behind) or of the commit is thrown
    // here; other writes of the batch are not affected by a failed write.
    void run(const Write& write);

private:
    // A caller's write while it waits. Each caller sleeps on its own signal, so that a commit
    // wakes exactly the callers of its batch; the writer keeps its share of the record until
    // it has signalled, as the caller may be gone right after.
    struct Pending {
        explicit Pending(const Write& w) : write(w) {}
        const Write& write;
        std::exception_ptr failure;
        std::mutex mutex;
        std::condition_variable signal;
        bool done = false;
    };

    using Batch = std::deque<std::shared_ptr<Pending>>;

    void writeBatches();
    void commit(const Batch& batch);
    static void runOne(Database& db, Pending& pending);

    Database db_;
    std::mutex mutex_;
    std::condition_variable queued_;
    Batch queue_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace backend
