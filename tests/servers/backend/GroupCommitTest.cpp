/*
 * Tests the batching writer inside the test process, without starting the server. Writes go in as
 * callbacks to GroupCommit::run(), which hands them its own Database, and separate read-only
 * connections then show what really reached the file. Between them the tests cover when a write
 * becomes visible, what a failing write does to its neighbours, how commits are synced and what a
 * reading connection may do.
 */
#include "servers/backend/GroupCommit.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BackendProcess.hpp"

namespace backendtest {
namespace {

using backend::Database;
using backend::GroupCommit;
using backend::Statement;
using backend::StorageError;

void createTable(Database& db) {
    db.execute("CREATE TABLE t (x INTEGER NOT NULL)");
}

void insert(Database& db, std::int64_t x) {
    db.cached("INSERT INTO t (x) VALUES (?1)")->bind(1, x).step();
}

// Opens a new connection per call, so it sees committed rows alone. Being a set, the result hides
// duplicates: a value inserted twice looks like one.
std::set<std::int64_t> values(const std::string& path) {
    Database reader(path, Database::Use::ReadOnly);
    Statement all = reader.prepare("SELECT x FROM t");
    std::set<std::int64_t> found;
    while (all.step()) found.insert(all.integer(0));
    return found;
}

class GroupCommitTest : public ::testing::Test {
protected:
    std::string path() const { return folder_.path() + "/store.sqlite3"; }
    // As a member it outlives the locals of a test body, so writers and readers are closed before
    // the folder is removed.
    TempFolder folder_;
};

TEST_F(GroupCommitTest, AWriteIsCommittedForEveryoneWhenItsCallReturns) {
    GroupCommit writer(path(), createTable);
    constexpr int kThreads = 16, kWritesEach = 40;
    std::atomic<int> unseen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Database reader(path(), Database::Use::ReadOnly);
            for (int w = 0; w < kWritesEach; ++w) {
                // Distinct for every write as long as kWritesEach stays at 1000 or below: thread
                // 2, write 5 gives 2005.
                std::int64_t x = t * 1000 + w;
                writer.run([&](Database& db) { insert(db, x); });
                // Prepared anew in each round, so that it is gone before the next write; an
                // unfinished SQLite read would keep looking at its old snapshot.
                Statement seen = reader.prepare("SELECT count(*) FROM t WHERE x = ?1");
                seen.bind(1, x);
                if (!seen.step() || seen.integer(0) != 1) ++unseen;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(unseen, 0);
    // 16 threads with 40 writes make 640 different values.
    EXPECT_EQ(values(path()).size(), std::size_t{kThreads * kWritesEach});
}

// The first write holds the writer until the others are queued, so that they share a batch.
TEST_F(GroupCommitTest, AFailedWriteIsUndoneAloneAndReportedOnlyToItsCaller) {
    GroupCommit writer(path(), createTable);
    // The first callback blocks on this inside the writer. It must be released before any get()
    // below, or the test would hang.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto holder = std::async(std::launch::async, [&] {
        writer.run([&](Database& db) {
            insert(db, 0);
            released.wait();
        });
    });
    // The sleeps make a shared batch likely but do not guarantee it; the expectations hold in
    // either case.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto good = [&](std::int64_t x) {
        return std::async(std::launch::async,
                          [&writer, x] { writer.run([x](Database& db) { insert(db, x); }); });
    };
    auto first = good(1);
    auto badSql = std::async(std::launch::async, [&] {
        writer.run([](Database& db) {
            // The insert succeeds before the next statement fails, so there is a row 2 that has to
            // be undone.
            insert(db, 2);
            db.execute("INSERT INTO missing_table VALUES (1)");
        });
    });
    auto thrown = std::async(std::launch::async, [&] {
        writer.run([](Database& db) {
            insert(db, 3);
            // An exception that does not come from the database must reach the caller with its own
            // type and undo row 3 as well.
            throw std::runtime_error("the handler gave up");
        });
    });
    auto second = good(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.set_value();

    holder.get();
    EXPECT_NO_THROW(first.get());
    EXPECT_THROW(badSql.get(), StorageError);
    EXPECT_THROW(thrown.get(), std::runtime_error);
    EXPECT_NO_THROW(second.get());
    // 1 and 4 were started on either side of the failing writes and must both survive.
    EXPECT_EQ(values(path()), (std::set<std::int64_t>{0, 1, 4}));
}

// Kill -9 leaves the page cache; a power cut does not. Only a sync of every commit before
// its write is answered keeps answered writes through that.
TEST_F(GroupCommitTest, TheWriterSyncsEveryCommitOfItsWriteAheadLog) {
    GroupCommit writer(path(), createTable);
    std::string mode;
    std::int64_t synchronous = -1;
    // Asked through run() because `synchronous` belongs to a connection; another connection would
    // report its own setting.
    writer.run([&](Database& db) {
        Statement journal = db.prepare("PRAGMA journal_mode");
        if (journal.step()) mode = journal.text(0);
        Statement sync = db.prepare("PRAGMA synchronous");
        if (sync.step()) synchronous = sync.integer(0);
    });
    EXPECT_EQ(mode, "wal");
    EXPECT_EQ(synchronous, 2) << "2 is FULL";
}

TEST_F(GroupCommitTest, AReadingConnectionRefusesToWrite) {
    { GroupCommit writer(path(), createTable); }
    Database reader(path(), Database::Use::ReadOnly);
    // A missing table raises StorageError too, so the writer above must first have created it for
    // this to prove the refusal.
    EXPECT_THROW(reader.execute("INSERT INTO t (x) VALUES (1)"), StorageError);
    EXPECT_TRUE(values(path()).empty());
}

}  // namespace
}  // namespace backendtest
