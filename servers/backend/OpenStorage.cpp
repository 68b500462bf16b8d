/*
 * Chooses the storage behind a database address and makes such an address fit to print. Both rest
 * on the same scheme test, so an address opened as PostgreSQL is also one that gets masked, first
 * before the host and then in the query.
 */
#include "servers/backend/OpenStorage.hpp"

#include "servers/backend/PostgresStore.hpp"
#include "servers/backend/Store.hpp"

namespace backend {

namespace {

constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};

// "user:secret@host" becomes "user:***@host".
std::string withoutUserPassword(std::string address, std::size_t authorityStart) {
    std::size_t authorityEnd = address.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = address.size();
    std::size_t at = address.rfind('@', authorityEnd - 1);
    if (at == std::string::npos || at < authorityStart) return address;
    std::size_t colon = address.find(':', authorityStart);
    // In "user@host:5432" the first colon belongs to the port, so there is no password to hide.
    if (colon == std::string::npos || colon > at) return address;
    return address.replace(colon + 1, at - colon - 1, "***");
}

// "?password=secret&…" becomes "?password=***&…".
std::string withoutQueryPassword(std::string address) {
    for (std::size_t from = 0;;) {
        std::size_t key = address.find("password=", from);
        if (key == std::string::npos) return address;
        bool startsParameter = key > 0 && (address[key - 1] == '?' || address[key - 1] == '&');
        std::size_t value = key + 9;
        if (startsParameter) {
            std::size_t end = address.find('&', value);
            if (end == std::string::npos) end = address.size();
            address.replace(value, end - value, "***");
        }
        // Going on behind the key just found lets the loop end, and still reaches a second
        // password parameter.
        from = value;
    }
}

}  // namespace

bool isPostgresAddress(std::string_view database) {
    for (std::string_view scheme : kSchemes)
        if (database.starts_with(scheme)) return true;
    return false;
}

std::string printableAddress(std::string_view database) {
    if (!isPostgresAddress(database)) return std::string(database);
    std::size_t authority = database.find("://") + 3;
    return withoutQueryPassword(withoutUserPassword(std::string(database), authority));
}

std::unique_ptr<Storage> openStorage(const std::string& database, int callers) {
    // The SQLite file takes one call at a time in any case.
    if (isPostgresAddress(database)) return std::make_unique<PostgresStore>(database, callers);
    return std::make_unique<Store>(database);
}

}  // namespace backend
