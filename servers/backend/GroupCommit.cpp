#include "servers/backend/GroupCommit.hpp"

namespace backend {

GroupCommit::GroupCommit(const std::string& path, const Write& prepare) : db_(path) {
    Transaction t(db_);
    prepare(db_);
    t.commit();
    writer_ = std::thread([this] { writeBatches(); });
}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    writer_.join();
}

void GroupCommit::run(const Write& write) {
    auto pending = std::make_shared<Pending>(write);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(pending);
    }
    queued_.notify_one();
    std::unique_lock<std::mutex> lock(pending->mutex);
    pending->signal.wait(lock, [&] { return pending->done; });
    if (pending->failure) std::rethrow_exception(pending->failure);
}

void GroupCommit::writeBatches() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        // Writes that arrive while this batch commits wait for the next one.
        Batch batch;
        batch.swap(queue_);
        lock.unlock();
        commit(batch);
        for (const std::shared_ptr<Pending>& p : batch) {
            {
                std::lock_guard<std::mutex> done(p->mutex);
                p->done = true;
            }
            p->signal.notify_one();
        }
        lock.lock();
    }
}

// Each write runs under a savepoint of its own, so that a failed one is undone alone.
void GroupCommit::runOne(Database& db, Pending& pending) {
    db.execute("SAVEPOINT one_write");
    try {
        pending.write(db);
        db.execute("RELEASE one_write");
    } catch (...) {
        pending.failure = std::current_exception();
        try {
            db.execute("ROLLBACK TO one_write");
            db.execute("RELEASE one_write");
        } catch (const StorageError&) {
            // A failure that ended the whole transaction: the commit below reports it.
        }
    }
}

void GroupCommit::commit(const Batch& batch) {
    try {
        Transaction t(db_);
        for (const std::shared_ptr<Pending>& p : batch) {
            runOne(db_, *p);
            // A full disk, say, may end the transaction; what runs after would not be in it.
            if (!db_.inTransaction()) throw StorageError("the batch's transaction was rolled back");
        }
        t.commit();
    } catch (...) {
        // Nothing of the batch is stored: every write in it fails, also those that ran well.
        std::exception_ptr failure = std::current_exception();
        for (const std::shared_ptr<Pending>& p : batch)
            if (!p->failure) p->failure = failure;
    }
}

}  // namespace backend
