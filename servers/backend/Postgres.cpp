#include "servers/backend/Postgres.hpp"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace backend {

namespace {

// libpq's messages end in a line break and may span lines; the log wants one line.
std::string oneLine(const char* message) {
    std::string text;
    for (const char* c = message ? message : ""; *c; ++c) {
        bool space = *c == '\n' || *c == '\t' || *c == ' ';
        if (space && (text.empty() || text.back() == ' ')) continue;
        text += space ? ' ' : *c;
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? "unknown error" : text;
}

// Warnings the server sends along with an answer go to the log with our prefix.
void logNotice(void*, const char* message) {
    std::fprintf(stderr, "dicerace-backend: database: %s\n", oneLine(message).c_str());
}

std::int64_t bigEndian(const char* bytes, int length) {
    std::uint64_t value = 0;
    for (int i = 0; i < length; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    // Sign-extend the narrower integer types (int2, int4).
    if (length < 8 && length > 0 && (static_cast<unsigned char>(bytes[0]) & 0x80))
        value |= ~std::uint64_t{0} << (8 * length);
    return static_cast<std::int64_t>(value);
}

}  // namespace

int PgResult::changed() const {
    return std::atoi(PQcmdTuples(result_.get()));
}

std::string PgResult::text(int row, int column) const {
    if (PQgetisnull(result_.get(), row, column)) return {};
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

std::int64_t PgResult::integer(int row, int column) const {
    if (PQgetisnull(result_.get(), row, column)) return 0;
    int length = PQgetlength(result_.get(), row, column);
    if (length != 2 && length != 4 && length != 8)
        throw StorageError("column " + std::to_string(column) + " is not an integer");
    return bigEndian(PQgetvalue(result_.get(), row, column), length);
}

PgConnection::PgConnection(const std::string& address) : address_(address) {
    // Keywords are read in order and the address is expanded where it stands: it overrides
    // the defaults before it.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "dicerace-backend", address_.c_str(), nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (!conn_) throw StorageError("cannot connect to PostgreSQL: out of memory");
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = "cannot connect to PostgreSQL: " + oneLine(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError(message);
    }
    PQsetNoticeProcessor(conn_, logNotice, nullptr);
    try {
        configureSession();
    } catch (const StorageError&) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

void PgConnection::configureSession() {
    // An answered write must be on the server's disk, whatever the server's own default;
    // and the "already exists, skipping" notices of the schema are no news.
    PQclear(
        checked(PQexec(conn_, "SET synchronous_commit TO on; SET client_min_messages TO warning")));
}

// Between statements nothing is due from the server: anything to read on the idle
// connection is the server ending it (a restart, a terminated session) or the end itself.
// Found now, it costs a reconnect instead of the next request. (A rare note the server
// sends unasked, after a reload of its settings, costs a needless but harmless reconnect.)
bool PgConnection::stillStands() const {
    if (PQstatus(conn_) != CONNECTION_OK) return false;
    pollfd idle{PQsocket(conn_), POLLIN, 0};
    return poll(&idle, 1, 0) == 0;
}

void PgConnection::reconnectIfBroken() {
    if (stillStands()) return;
    if (inTransaction_) throw StorageError("database connection lost within a transaction");
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StorageError("database connection lost: " + oneLine(PQerrorMessage(conn_)));
    configureSession();
    std::fprintf(stderr, "dicerace-backend: database connection made again\n");
}

PGresult* PgConnection::checked(PGresult* result) {
    ExecStatusType status = PQresultStatus(result);
    if (result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) return result;
    // Only the server's main line and code: its detail lines may quote stored values, which
    // the log never shows.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* code = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = primary ? oneLine(primary) : oneLine(PQerrorMessage(conn_));
    if (code) message += std::string(" (SQLSTATE ") + code + ")";
    PQclear(result);
    throw StorageError(message);
}

PgResult PgConnection::run(std::string_view sql, std::initializer_list<PgValue> values) {
    reconnectIfBroken();
    std::vector<const char*> bytes;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const PgValue& v : values) {
        bytes.push_back(v.bytes().data());
        lengths.push_back(static_cast<int>(v.bytes().size()));
        formats.push_back(v.binary() ? 1 : 0);
    }
    std::string text(sql);
    PGresult* result = PQexecParams(conn_, text.c_str(), static_cast<int>(bytes.size()), nullptr,
                                    bytes.data(), lengths.data(), formats.data(), 1);
    return PgResult(checked(result));
}

void PgConnection::execute(const char* sql) {
    reconnectIfBroken();
    PQclear(checked(PQexec(conn_, sql)));
}

void PgConnection::begin() {
    run("BEGIN");
    inTransaction_ = true;
}

void PgConnection::commit() {
    // Whether or not COMMIT gets through, the transaction is over.
    inTransaction_ = false;
    PQclear(checked(PQexec(conn_, "COMMIT")));
}

void PgConnection::rollback() noexcept {
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
}

PgTransaction::PgTransaction(PgConnection& db) : db_(db) {
    db_.begin();
}

PgTransaction::~PgTransaction() {
    if (!done_) db_.rollback();
}

void PgTransaction::commit() {
    done_ = true;
    db_.commit();
}

}  // namespace backend
