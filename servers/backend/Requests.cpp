/*
 * Ties each POST path to a handler that reads form fields, makes one call on the store and wraps
 * the outcome in an answer with status 200. Handlers keep no state of their own; what they need
 * arrives in the RequestContext. The route table at the end is the only way to them from outside,
 * through routes().
 */
#include "servers/backend/Requests.hpp"

#include <array>
#include <chrono>
#include <cstdio>

#include "servers/backend/Answers.hpp"

namespace backend {

namespace {

// Handlers whose store call reports no match (registerPlayer, problemReport, wholeProfile) pass
// true.
Answer stored(bool matched) {
    return {200, matched ? kStored : kUnknownId};
}

// Cuts the clock down to whole days, so 23:59 UTC on 5 March 2024 still gives "2024/03/05". Those
// ten characters and the closing zero fit the 16 bytes.
std::string todayUtc() {
    auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    std::chrono::year_month_day date{today};
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The date is kept as the text the client sent; only wholeProfile takes the server's own date.
Answer checkIn(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    std::string date = c.form.text("lstdate", c.limits.maxField);
    return stored(c.store.setLastVisit(id, date));
}

Answer registerPlayer(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    std::string name = c.form.text("name", c.limits.maxField);
    std::string date = c.form.text("fDate", c.limits.maxField);
    // Returns nothing, so registering an id again is also answered "ok", although the first row
    // stays as it was.
    c.store.registerUser(id, name, date);
    return stored(true);
}

// Not a plain read: takeUser clears the coins to add, so a second request for the same id shows
// them as 0.
Answer profileCopy(const RequestContext& c) {
    return {200, userAnswer(c.store.takeUser(c.form.id(c.limits.maxField)))};
}

Answer news(const RequestContext& c) {
    return {200, newsAnswer(c.store.latestNews())};
}

Answer computerPlayers(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    // Read only for its check; the date itself is not used.
    c.form.text("lstdate", c.limits.maxField);
    // user() and not takeUser(), so that asking for seats does not use up the player's coins to
    // add.
    std::optional<User> asking = c.store.user(id);
    // The game drops names equal to its own player's; leave those out here already.
    return {200, computerSeatsAnswer(c.store.computerSeats(3, asking ? asking->name : ""))};
}

Answer assets(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    std::int32_t coins = c.form.integer("coin");
    std::int32_t avatar = c.form.integer("av");
    std::int32_t dice = c.form.integer("dc");
    std::string avatars = c.form.ownershipList("unav", c.limits.maxField);
    std::string diceSets = c.form.ownershipList("undc", c.limits.maxField);
    // Coins, avatar and dice are neighbouring integers in this call, so a swapped pair would still
    // compile.
    return stored(c.store.setAssets(id, coins, avatar, dice, avatars, diceSets));
}

// The three numbers are new totals, not amounts to add, so the same post sent twice leaves the
// same row.
Answer coins(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    std::int32_t coins = c.form.integer("coin");
    std::int32_t wins = c.form.integer("wn");
    std::int32_t losses = c.form.integer("ls");
    return stored(c.store.setCoins(id, coins, wins, losses));
}

Answer rename(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    std::string name = c.form.text("name", c.limits.maxField);
    return stored(c.store.rename(id, name));
}

Answer problemReport(const RequestContext& c) {
    ProblemReport r;
    r.userId = c.form.id(c.limits.maxField);
    r.name = c.form.text("name", c.limits.maxField);
    r.date = c.form.text("date", c.limits.maxField);
    r.time = c.form.text("time", c.limits.maxField);
    r.text = c.form.text("err", c.limits.maxReport);
    // The id is not looked up, so a report from an unregistered player is kept too.
    c.store.addReport(r);
    return stored(true);
}

// The asking player's own row does not count, so a player may check the name they already have.
Answer nameCheck(const RequestContext& c) {
    std::string id = c.form.id(c.limits.maxField);
    std::string name = c.form.text("name", c.limits.maxField);
    return {200, nameCheckAnswer(c.store.nameTakenByOther(id, name))};
}

// The whole profile. The card, level and experience fields (always 0) are checked as the
// numbers they are but not kept; "ls" is always 0 here, so the losses are left alone.
Answer wholeProfile(const RequestContext& c) {
    ProfileUpdate p;
    p.id = c.form.id(c.limits.maxField);
    p.name = c.form.text("name", c.limits.maxField);
    p.avatar = c.form.integer("av");
    p.coins = c.form.integer("coin");
    p.dice = c.form.integer("dice");
    for (const char* unused : {"crd", "lvl", "xp", "ls"}) c.form.integer(unused);
    p.wins = c.form.integer("wn");
    p.diceOwned = c.form.ownershipList("dice_un", c.limits.maxField);
    p.avatarsOwned = c.form.ownershipList("av_un", c.limits.maxField);
    // The date matters only when this call creates the player; an existing row keeps both its
    // visit dates.
    c.store.updateProfile(p, todayUtc());
    return stored(true);
}

// to_array counts the entries itself, so a new path needs only its line here. Two handlers appear
// under two paths each.
const std::array kRoutes = std::to_array<Route>({
    {"/pelion/db/morvalenet/updateuserdate.php", checkIn},
    {"/pelion/db/morvalenet/insert.php", registerPlayer},
    {"/pelion/db/morvalenet/getuser.php", profileCopy},
    {"/pelion/msg/morvaleNet/msg.php", news},
    {"/pelion/db/morvalenet/getfakeuser.php", computerPlayers},
    {"/pelion/db/pelion/getfakeuser.php", computerPlayers},
    {"/pelion/db/morvalenet/morvsetasset.php", assets},
    {"/pelion/db/morvalenet/morvsetcoin.php", coins},
    {"/pelion/db/morvalenet/updateusername.php", rename},
    {"/pelion/db/morvalenet/morvsenderror.php", problemReport},
    {"/pelion/db/morvalenet/checkusername.php", nameCheck},
    {"/pelion/db/morvalenet/updateuser.php", wholeProfile},
    // The older host's path; one server can answer both hosts.
    {"/db/morvale/updateuser.php", wholeProfile},
});

}  // namespace

// The span only points into kRoutes, which lives as long as the program, so callers may keep it.
std::span<const Route> routes() {
    return kRoutes;
}

}  // namespace backend
