#pragma once

// The one writer of the database file. Request threads hand it their writes; it runs every
// write that is waiting in one transaction and commits them together, so that one sync of the
// file covers a whole batch. A write's caller returns only once that commit is done, so an
// answered write is on disk, yet the syncs per second no longer bound the writes per second.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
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
    struct Pending {
        const Write* write;
        std::exception_ptr failure;
        bool done = false;
    };

    void writeBatches();
    void commit(std::deque<Pending*>& batch);
    static void runOne(Database& db, Pending& pending);

    Database db_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable committed_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace backend
