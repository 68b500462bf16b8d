#pragma once

// A thin owner of one libpq connection. Values only ever reach SQL as bound parameters
// (texts as their exact bytes, numbers as decimal text); the only text run as SQL is fixed
// text in this program. Results come back in binary form, so a text reads as its bytes.

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "servers/backend/StorageError.hpp"

namespace backend {

// One bound value: a text (sent as raw bytes, for BYTEA or TEXT columns) or a number.
class PgValue {
public:
    PgValue(std::string_view text) : bytes_(text), binary_(true) {}
    PgValue(const std::string& text) : bytes_(text), binary_(true) {}
    PgValue(const char* text) : bytes_(text), binary_(true) {}
    PgValue(std::int64_t number) : bytes_(std::to_string(number)), binary_(false) {}

    const std::string& bytes() const { return bytes_; }
    bool binary() const { return binary_; }

private:
    std::string bytes_;
    bool binary_;
};

class PgResult {
public:
    explicit PgResult(PGresult* result) : result_(result, PQclear) {}

    int rows() const { return PQntuples(result_.get()); }
    // Rows changed by an INSERT, UPDATE or DELETE.
    int changed() const;
    // Rows and columns count from 0; a NULL reads as an empty text or 0.
    std::string text(int row, int column) const;
    std::int64_t integer(int row, int column) const;

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

class PgConnection {
public:
    // Connects to a libpq connection URI; throws StorageError (without the password) when
    // the server cannot be reached or refuses.
    explicit PgConnection(const std::string& address);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement. A connection found broken is made again first; a failure (of the
    // statement or of the connection on the way) throws StorageError, and the next call
    // connects again.
    PgResult run(std::string_view sql, std::initializer_list<PgValue> values = {});
    // Runs fixed SQL text that takes no values and may hold several statements (the schema).
    void execute(const char* sql);

    // Transaction control for PgTransaction. Within a transaction a broken connection is
    // not made again: the statements after it would run outside the transaction.
    void begin();
    void commit();
    // Never throws: a transaction whose connection broke has ended on the server already.
    void rollback() noexcept;

private:
    void reconnectIfBroken();
    bool stillStands() const;
    void configureSession();
    PGresult* checked(PGresult* result);

    std::string address_;
    PGconn* conn_ = nullptr;
    bool inTransaction_ = false;
};

// BEGIN on construction; rolled back unless commit() ran.
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& db);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit();

private:
    PgConnection& db_;
    bool done_ = false;
};

}  // namespace backend
