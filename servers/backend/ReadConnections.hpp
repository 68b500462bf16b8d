#pragma once

// Connections that only read, as many as threads read at once. In WAL mode they read while
// the writer writes, each from the last commit before its read began, so a read never waits
// for a batch of writes and always sees every write that has been answered.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/backend/Sqlite.hpp"

namespace backend {

class ReadConnections {
public:
    explicit ReadConnections(std::string path) : path_(std::move(path)) {}

    // A connection lent to one thread; it goes back to the others at the end of the loan.
    class Loan {
    public:
        Loan(ReadConnections& owner, std::unique_ptr<Database> db)
            : owner_(owner), db_(std::move(db)) {}
        ~Loan() { owner_.giveBack(std::move(db_)); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        Database* operator->() { return db_.get(); }
        Database& operator*() { return *db_; }

    private:
        ReadConnections& owner_;
        std::unique_ptr<Database> db_;
    };

    Loan borrow();

private:
    void giveBack(std::unique_ptr<Database> db);

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace backend
