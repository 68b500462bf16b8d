/*
 * Keeps players, computer names, news and problem reports in one SQLite file. Changes are lambdas
 * handed to writer_, which runs them on its own connection; plain reads borrow a connection from
 * readers_ instead. The lambdas capture the caller's arguments and result variables by reference,
 * so they must have finished when run() returns. takeUser uses both ways: it looks first on a
 * reader and writes only when there is something to clear.
 */
#include "servers/backend/Store.hpp"

#include "servers/backend/ComputerNames.hpp"

namespace backend {

namespace {

// Every statement has IF NOT EXISTS, so running it on an existing file changes nothing; for the
// same reason a column added here does not reach a table that already exists. The defaults are
// live data: registerUser names only the id, name and visits, so the 300 coins and the first
// avatar and dice set come from here. AUTOINCREMENT keeps the number of a deleted row from being
// used again.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    avatar INTEGER NOT NULL DEFAULT 0,
    dice INTEGER NOT NULL DEFAULT 0,
    coins INTEGER NOT NULL DEFAULT 300,
    coins_to_add INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    losses INTEGER NOT NULL DEFAULT 0,
    avatars_owned TEXT NOT NULL DEFAULT '1#0#0#0#0',
    dice_owned TEXT NOT NULL DEFAULT '1#0#0#0',
    first_visit TEXT NOT NULL DEFAULT '',
    last_visit TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS users_by_name ON users (name);
CREATE TABLE IF NOT EXISTS computer_names (
    name TEXT PRIMARY KEY,
    avatar INTEGER NOT NULL CHECK (avatar BETWEEN 1 AND 18)
);
CREATE TABLE IF NOT EXISTS news (
    number INTEGER PRIMARY KEY AUTOINCREMENT,
    text TEXT NOT NULL,
    version INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS reports (
    number INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL,
    name TEXT NOT NULL,
    date TEXT NOT NULL,
    time TEXT NOT NULL,
    text TEXT NOT NULL
);
)sql";

// userFrom reads these columns by position, so the order here and the indices there must change
// together.
const char* const kUserColumns =
    "SELECT id, name, avatar, dice, coins, coins_to_add, wins, losses, avatars_owned, "
    "dice_owned, first_visit, last_visit FROM users WHERE id = ?1";

User userFrom(const Statement& row) {
    User u;
    u.id = row.text(0);
    u.name = row.text(1);
    u.avatar = row.integer(2);
    u.dice = row.integer(3);
    u.coins = row.integer(4);
    u.coinsToAdd = row.integer(5);
    u.wins = row.integer(6);
    u.losses = row.integer(7);
    u.avatarsOwned = row.text(8);
    u.diceOwned = row.text(9);
    u.firstVisit = row.text(10);
    u.lastVisit = row.text(11);
    return u;
}

// Takes the connection as a parameter so that user() can run it on a reader and takeUser inside a
// write. The texts are copied into the User, which therefore outlives the statement.
std::optional<User> readUser(Database& db, std::string_view id) {
    CachedStatement s = db.cached(kUserColumns);
    s->bind(1, id);
    if (!s->step()) return std::nullopt;
    return userFrom(*s);
}

// Seeds only an empty table. An operator who removes some names keeps that choice, but removing
// all of them brings the seed names back the next time this runs.
void createSchema(Database& db) {
    db.execute(kSchema);
    Statement count = db.prepare("SELECT count(*) FROM computer_names");
    bool empty = count.step() && count.integer(0) == 0;
    if (!empty) return;
    for (const ComputerSeat& seat : seedComputerNames()) {
        Statement insert = db.prepare("INSERT INTO computer_names (name, avatar) VALUES (?1, ?2)");
        insert.bind(1, seat.name).bind(2, seat.avatar).step();
    }
}

}  // namespace

// readers_ only remembers the path here; its first connection opens at the first borrow.
Store::Store(const std::string& path) : writer_(path, createSchema), readers_(path) {
}

// SQLite counts the rows an UPDATE matched even if their values stay the same, so true means that
// the id exists: setting the same date twice returns true both times. The count is read inside the
// lambda, before another write on that connection can replace it, and the UPDATE must be the last
// change `write` makes.
bool Store::changedARow(const GroupCommit::Write& write) {
    bool changed = false;
    writer_.run([&](Database& db) {
        write(db);
        changed = db.changes() > 0;
    });
    return changed;
}

void Store::registerUser(std::string_view id, std::string_view name, std::string_view firstVisit) {
    writer_.run([&](Database& db) {
        // The temporary CachedStatement lives until the end of the whole expression, so the binds
        // and the step all work on it. ?3 is bound once and fills both visit columns.
        db.cached(
              "INSERT INTO users (id, name, first_visit, last_visit) VALUES (?1, ?2, ?3, ?3) "
              "ON CONFLICT (id) DO NOTHING")
            ->bind(1, id)
            .bind(2, name)
            .bind(3, firstVisit)
            .step();
    });
}

std::optional<User> Store::user(std::string_view id) {
    ReadConnections::Loan db = readers_.borrow();
    return readUser(*db, id);
}

std::optional<User> Store::takeUser(std::string_view id) {
    std::optional<User> u = user(id);
    // Most refreshes carry no coins to add and stay a read. Coins to add are read again and
    // cleared in one write, so that two refreshes at once cannot both hand them out.
    if (!u || u->coinsToAdd == 0) return u;
    writer_.run([&](Database& db) {
        // Replaces the earlier copy and is not changed by the UPDATE below, so the caller still
        // gets the amount. If two calls both saw 50 outside, the first returns 50 and the second
        // reads 0 here.
        u = readUser(db, id);
        if (u && u->coinsToAdd != 0)
            db.cached("UPDATE users SET coins_to_add = 0 WHERE id = ?1")->bind(1, id).step();
    });
    return u;
}

bool Store::setLastVisit(std::string_view id, std::string_view date) {
    return changedARow([&](Database& db) {
        db.cached("UPDATE users SET last_visit = ?2 WHERE id = ?1")
            ->bind(1, id)
            .bind(2, date)
            .step();
    });
}

// Overwrites all three totals; nothing is added to the old values.
bool Store::setCoins(std::string_view id, std::int64_t coins, std::int64_t wins,
                     std::int64_t losses) {
    return changedARow([&](Database& db) {
        db.cached("UPDATE users SET coins = ?2, wins = ?3, losses = ?4 WHERE id = ?1")
            ->bind(1, id)
            .bind(2, coins)
            .bind(3, wins)
            .bind(4, losses)
            .step();
    });
}

bool Store::setAssets(std::string_view id, std::int64_t coins, std::int64_t avatar,
                      std::int64_t dice, std::string_view avatarsOwned,
                      std::string_view diceOwned) {
    return changedARow([&](Database& db) {
        // The parameter numbers follow the order of the method's arguments, with avatars before
        // dice; updateProfile numbers its own the other way round.
        db.cached(
              "UPDATE users SET coins = ?2, avatar = ?3, dice = ?4, avatars_owned = ?5, "
              "dice_owned = ?6 WHERE id = ?1")
            ->bind(1, id)
            .bind(2, coins)
            .bind(3, avatar)
            .bind(4, dice)
            .bind(5, avatarsOwned)
            .bind(6, diceOwned)
            .step();
    });
}

bool Store::rename(std::string_view id, std::string_view name) {
    return changedARow([&](Database& db) {
        db.cached("UPDATE users SET name = ?2 WHERE id = ?1")->bind(1, id).bind(2, name).step();
    });
}

// Replaces what is waiting: 50 and then 20, with no takeUser between, leaves 20, not 70.
bool Store::setCoinsToAdd(std::string_view id, std::int64_t coins) {
    return changedARow([&](Database& db) {
        db.cached("UPDATE users SET coins_to_add = ?2 WHERE id = ?1")
            ->bind(1, id)
            .bind(2, coins)
            .step();
    });
}

// Creates or updates in one statement, so no separate look for the id is needed. Losses and coins
// to add are not named: a new row gets their defaults, and an existing row with 7 losses keeps 7.
// The visits are set only in the INSERT half.
void Store::updateProfile(const ProfileUpdate& p, std::string_view today) {
    writer_.run([&](Database& db) {
        db.cached(
              "INSERT INTO users (id, name, avatar, coins, dice, wins, dice_owned, "
              "avatars_owned, first_visit, last_visit) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
              "?9, ?9) ON CONFLICT (id) DO UPDATE SET name = ?2, avatar = ?3, coins = ?4, "
              "dice = ?5, wins = ?6, dice_owned = ?7, avatars_owned = ?8")
            ->bind(1, p.id)
            .bind(2, p.name)
            .bind(3, p.avatar)
            .bind(4, p.coins)
            .bind(5, p.dice)
            .bind(6, p.wins)
            .bind(7, p.diceOwned)
            .bind(8, p.avatarsOwned)
            .bind(9, today)
            .step();
    });
}

bool Store::nameTakenByOther(std::string_view id, std::string_view name) {
    // Declared before the statement, so it is destroyed after it: the connection goes back to the
    // pool only when this thread has let go of the statement. The other reads here keep the same
    // order.
    ReadConnections::Loan db = readers_.borrow();
    CachedStatement s = db->cached("SELECT 1 FROM users WHERE name = ?2 AND id <> ?1 LIMIT 1");
    s->bind(1, id).bind(2, name);
    return s->step();
}

// Shuffles the whole table and takes the first rows. Names are the primary key, so none comes
// twice, but a small table gives fewer than asked: with 3 names, one of them avoided, a count of 3
// returns 2.
std::vector<ComputerSeat> Store::computerSeats(int count, std::string_view avoidName) {
    ReadConnections::Loan db = readers_.borrow();
    CachedStatement s = db->cached(
        "SELECT name, avatar FROM computer_names WHERE name <> ?1 ORDER BY random() LIMIT ?2");
    s->bind(1, avoidName).bind(2, std::int64_t{count});
    std::vector<ComputerSeat> seats;
    while (s->step()) seats.push_back({s->text(0), s->integer(1)});
    return seats;
}

std::int64_t Store::addNews(std::string_view text, std::int64_t version) {
    std::int64_t number = 0;
    writer_.run([&](Database& db) {
        CachedStatement s =
            db.cached("INSERT INTO news (text, version) VALUES (?1, ?2) RETURNING number");
        s->bind(1, text).bind(2, version);
        // RETURNING makes the INSERT yield a row, with the number the table assigned.
        number = s->step() ? s->integer(0) : 0;
        // Steps the INSERT to its end, so that no half-run write is left when the lambda returns.
        while (s->step()) {
        }
    });
    return number;
}

// Numbers only grow, so the highest one is the newest message. An empty table gives no value.
std::optional<News> Store::latestNews() {
    ReadConnections::Loan db = readers_.borrow();
    CachedStatement s =
        db->cached("SELECT number, text, version FROM news ORDER BY number DESC LIMIT 1");
    if (!s->step()) return std::nullopt;
    return News{s->integer(0), s->text(1), s->integer(2)};
}

// The table assigns the number, so r.number is ignored.
void Store::addReport(const ProblemReport& r) {
    writer_.run([&](Database& db) {
        db.cached(
              "INSERT INTO reports (user_id, name, date, time, text) VALUES (?1, ?2, ?3, ?4, "
              "?5)")
            ->bind(1, r.userId)
            .bind(2, r.name)
            .bind(3, r.date)
            .bind(4, r.time)
            .bind(5, r.text)
            .step();
    });
}

std::vector<ProblemReport> Store::reports() {
    ReadConnections::Loan db = readers_.borrow();
    CachedStatement s =
        db->cached("SELECT number, user_id, name, date, time, text FROM reports ORDER BY number");
    std::vector<ProblemReport> all;
    // The columns are selected in the order of ProblemReport's fields, which this list fills by
    // position. All reports are held in memory at once, oldest first.
    while (s->step())
        all.push_back({s->integer(0), s->text(1), s->text(2), s->text(3), s->text(4), s->text(5)});
    return all;
}

}  // namespace backend
