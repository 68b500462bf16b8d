#pragma once

// Up to a fixed number of connections to one PostgreSQL server, shared by the request
// threads: a request takes one for its call and gives it back, so that a slow statement (a
// row another session holds locked, say) holds up only its own request. Connections are
// made when first needed; a connection found broken is made again by PgConnection itself.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/backend/Postgres.hpp"

namespace backend {

class PgPool {
public:
    // Makes the first connection at once, so that a server that cannot be reached stops the
    // program at its start (StorageError).
    PgPool(std::string address, int size);

    // A connection for one call, given back when the lease ends.
    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.giveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection& operator*() const { return *connection_; }
        PgConnection* operator->() const { return connection_.get(); }

    private:
        PgPool& pool_;
        std::unique_ptr<PgConnection> connection_;
    };

    // Waits while every connection is in use; throws StorageError when a new one is needed
    // and cannot be made.
    Lease take();

private:
    void giveBack(std::unique_ptr<PgConnection> connection);

    std::string address_;
    int size_;
    int open_ = 0;  // connections made, idle or leased
    std::vector<std::unique_ptr<PgConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable released_;
};

}  // namespace backend
