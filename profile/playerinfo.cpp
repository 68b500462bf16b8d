/*
 * Keeps the player's profile in a key-value store and answers reads from there, with the public
 * fields as copies for code that bypasses the getters. Getters go through storedInt or storedText,
 * which treat a missing key and a value of the wrong kind alike, and then apply their own default.
 * Setters do nothing without a store; with one they refresh the copy, if the value has one, and
 * write and save at once. useStore has to run before anything can be kept, and the three pointers
 * it sets are shared by all the accessors.
 */
#include "profile/playerinfo.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <string_view>

namespace game {

namespace {

// These texts name values already saved on players' devices. Changing one makes the old value read
// as absent, so the player falls back to the default.
constexpr std::string_view kUserid = "ovk_morvale_userid";
constexpr std::string_view kUsername = "ovk_morvale_PlayerName";
constexpr std::string_view kAvatar = "ovk_morvale_Avatar";
constexpr std::string_view kDice = "ovk_morvale_dice";
constexpr std::string_view kCoin = "ovk_morvale_coin";
constexpr std::string_view kWinCount = "ovk_morvale_Win";
constexpr std::string_view kLoseCount = "ovk_morvale_Lose";
constexpr std::string_view kAvatarUnlock = "ovk_morvale_avatar_unlock";
constexpr std::string_view kDiceUnlock = "ovk_morvale_dice_unlock";
constexpr std::string_view kDailyCircleTime = "ovk_morvale_DailyCircle";
constexpr std::string_view kFirsthelp = "ovk_morvale_help";
constexpr std::string_view kFirstGamehelp = "ovk_morvale_firstGamehelp";
constexpr std::string_view kMap1Open = "ovk_morvale_map_1_open";
constexpr std::string_view kMap2Open = "ovk_morvale_map_2_open";
constexpr std::string_view kLastMsg = "ovk_morvale_lastMsg";
constexpr std::string_view kInit = "ovk_morvale_init";

constexpr int kStartingCoins = 300;
// One entry per item, the first one owned: five avatars here and four dice below.
constexpr std::string_view kStartingAvatars = "1#0#0#0#0";
constexpr std::string_view kStartingDice = "1#0#0#0";

// A key counts only when it holds the expected kind. The store answers a get of the other
// kind with the fallback, so two different fallbacks give two different answers exactly then.
std::optional<int> storedInt(const engine::PrefStore* store, std::string_view key) {
    if (store == nullptr || !store->hasKey(key)) return std::nullopt;
    const int value = store->getInt(key, 0);
    // A stored 7 answers 7 both times and is returned. A text under the key answers 0 and then 1,
    // so the mismatch exposes it, while a genuine 0 answers 0 twice and still counts.
    if (value != store->getInt(key, 1)) return std::nullopt;
    return value;
}

std::optional<std::string> storedText(const engine::PrefStore* store, std::string_view key) {
    if (store == nullptr || !store->hasKey(key)) return std::nullopt;
    std::string value = store->getString(key, "0");
    if (value != store->getString(key, "1")) return std::nullopt;
    return value;
}

// Does not test for null; the setters do that before calling.
void writeInt(engine::PrefStore* store, std::string_view key, int value) {
    store->setInt(key, value);
    store->save();
}

void writeText(engine::PrefStore* store, std::string_view key, const std::string& value) {
    store->setString(key, value);
    store->save();
}

std::string compactDate(const engine::DateTime& date) {
    // Eight digits and the terminator fit easily. The padding keeps the width fixed: month 3 and
    // day 7 end the text in "0307".
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

// Reads a run of decimal digits at `at`; false when any is not a digit.
bool digitsAt(const std::string& text, std::size_t at, std::size_t count, int& out) {
    // The caller must make sure that `at + count` lies within the text. For "47" the value goes 0,
    // 4, 47; on failure `out` may hold a partial number.
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Two words from the system's entropy source; the clock's nanoseconds where there is none.
std::uint64_t freshSeed() {
    try {
        std::random_device device;
        // The first word is widened before the shift, since shifting a 32-bit value by 32 is
        // undefined. The constructor and the draws can throw when no entropy source is available,
        // hence the try around both.
        return std::uint64_t{device()} << 32 | device();
    } catch (const std::exception&) {
        return static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

// The profile's own source of draws, seeded afresh each time a store is installed.
engine::Random& ownSource() {
    // Lives until the program ends, so the pointer kept in random_ stays valid after useStore
    // returns.
    static engine::Random source;
    return source;
}

}  // namespace

void playerinfo::useStore(engine::PrefStore* store, engine::Clock* clock) {
    // Reseeded before it is installed, so no id or guest name is drawn from an unseeded source.
    ownSource().reseed(freshSeed());
    useStore(store, &ownSource(), clock);
}

void playerinfo::useStore(engine::PrefStore* store, engine::Random* identity,
                          engine::Clock* clock) {
    // Only the pointers are kept, so the objects must outlive their use here. The public copies
    // are left alone; resetFields clears those.
    store_ = store;
    random_ = identity;
    clock_ = clock;
}

void playerinfo::resetFields() {
    userid_.clear();
    // The copy of the coins becomes 0 although a fresh profile has 300; the next coin() with a
    // store installed brings it back in line.
    coin_ = WinCount_ = LoseCount_ = 0;
    avatar_unlock_.clear();
    dice_unlock_.clear();
    DailyCircleTime_.clear();
    firsthelp_ = firstGamehelp_ = 0;
    avatar_unlock_array = {};
    dice_unlock_array = {};
}

std::string playerinfo::userid() {
    std::optional<std::string> id = storedText(store_, kUserid);
    if (!id) {
        if (store_ == nullptr || random_ == nullptr || clock_ == nullptr) return {};
        // Drawn one by one, in this order, so that a known identity source gives a known id.
        const std::string date = compactDate(clock_->nowUtc());
        // The upper bound is excluded, so this part runs from 100000 to 499999. Swapping any of
        // the four draws would change the id a given seed produces.
        const int a = random_->rangeHalfOpen(100000, 500000);
        const int b = random_->rangeHalfOpen(50000, 90000);
        const int c = random_->rangeHalfOpen(10000, 50000);
        const int d = random_->rangeHalfOpen(500000, 900000);
        id = "mrv-" + date + "-" + std::to_string(a) + "-" + std::to_string(b) + "-" +
             std::to_string(c) + "-" + std::to_string(d);
    }
    // Also runs for an id that was already stored, which refreshes userid_ at the price of another
    // save.
    setUserid(*id);
    return *id;
}

void playerinfo::setUserid(const std::string& value) {
    if (store_ == nullptr) return;
    userid_ = value;
    writeText(store_, kUserid, value);
}

std::string playerinfo::username() {
    if (std::optional<std::string> name = storedText(store_, kUsername)) return *name;
    if (store_ == nullptr || random_ == nullptr) return {};
    // Gives 10000 to 99998, so the number has five digits. The name is then read back, so the
    // caller gets what the store really holds, or empty text if it kept nothing.
    setUsername("guest-" + std::to_string(random_->rangeHalfOpen(10000, 99999)));
    return storedText(store_, kUsername).value_or("");
}

void playerinfo::setUsername(const std::string& value) {
    if (store_ == nullptr) return;
    writeText(store_, kUsername, value);
}

int playerinfo::Avatar() {
    return storedInt(store_, kAvatar).value_or(0);
}

void playerinfo::setAvatar(int value) {
    if (store_ != nullptr) writeInt(store_, kAvatar, value);
}

int playerinfo::Dice() {
    return storedInt(store_, kDice).value_or(0);
}

void playerinfo::setDice(int value) {
    if (store_ != nullptr) writeInt(store_, kDice, value);
}

// The counters and lists below keep their default out of the store on purpose: a fresh
// profile shows its starting coins and items without writing anything until they change.

int playerinfo::coin() {
    const int value = storedInt(store_, kCoin).value_or(kStartingCoins);
    // Without a store the caller still gets 300, but the copy stays as it was.
    if (store_ != nullptr) coin_ = value;
    return value;
}

void playerinfo::setCoin(int value) {
    // Returning before the copy changes keeps coin_ from showing an amount that was never written.
    if (store_ == nullptr) return;
    coin_ = value;
    writeInt(store_, kCoin, value);
}

int playerinfo::WinCount() {
    const int value = storedInt(store_, kWinCount).value_or(0);
    if (store_ != nullptr) WinCount_ = value;
    return value;
}

void playerinfo::setWinCount(int value) {
    if (store_ == nullptr) return;
    WinCount_ = value;
    writeInt(store_, kWinCount, value);
}

int playerinfo::LoseCount() {
    const int value = storedInt(store_, kLoseCount).value_or(0);
    if (store_ != nullptr) LoseCount_ = value;
    return value;
}

void playerinfo::setLoseCount(int value) {
    if (store_ == nullptr) return;
    LoseCount_ = value;
    writeInt(store_, kLoseCount, value);
}

std::string playerinfo::avatar_unlock() {
    std::string value = storedText(store_, kAvatarUnlock).value_or(std::string(kStartingAvatars));
    // Only the joined text is copied; avatar_unlock_array is not split again here or in the
    // setter.
    if (store_ != nullptr) avatar_unlock_ = value;
    return value;
}

void playerinfo::setAvatar_unlock(const std::string& value) {
    if (store_ == nullptr) return;
    avatar_unlock_ = value;
    writeText(store_, kAvatarUnlock, value);
}

std::string playerinfo::dice_unlock() {
    std::string value = storedText(store_, kDiceUnlock).value_or(std::string(kStartingDice));
    if (store_ != nullptr) dice_unlock_ = value;
    return value;
}

void playerinfo::setDice_unlock(const std::string& value) {
    if (store_ == nullptr) return;
    dice_unlock_ = value;
    writeText(store_, kDiceUnlock, value);
}

std::string playerinfo::DailyCircleTime() {
    // Stored text is returned as it is, without a check of its form; parseDailyCircleTime does
    // that.
    if (std::optional<std::string> stored = storedText(store_, kDailyCircleTime)) {
        DailyCircleTime_ = *stored;
        return *stored;
    }
    if (clock_ == nullptr) return {};
    // Local time, unlike the UTC date in the id. Without a store the write below is dropped, so
    // each read returns the current time afresh.
    const std::string now = formatDailyCircleTime(clock_->nowLocal());
    setDailyCircleTime(now);
    return now;
}

void playerinfo::setDailyCircleTime(const std::string& value) {
    if (store_ == nullptr) return;
    DailyCircleTime_ = value;
    writeText(store_, kDailyCircleTime, value);
}

int playerinfo::firsthelp() {
    // With no usable stored value the field itself is the answer, so a value assigned to it
    // directly shows through instead of a fixed default.
    if (std::optional<int> stored = storedInt(store_, kFirsthelp)) firsthelp_ = *stored;
    return firsthelp_;
}

void playerinfo::setFirsthelp(int value) {
    if (store_ == nullptr) return;
    firsthelp_ = value;
    writeInt(store_, kFirsthelp, value);
}

int playerinfo::firstGamehelp() {
    if (std::optional<int> stored = storedInt(store_, kFirstGamehelp)) firstGamehelp_ = *stored;
    return firstGamehelp_;
}

void playerinfo::setFirstGamehelp(int value) {
    if (store_ == nullptr) return;
    firstGamehelp_ = value;
    writeInt(store_, kFirstGamehelp, value);
}

int playerinfo::map_1_open() {
    return storedInt(store_, kMap1Open).value_or(0);
}

void playerinfo::setMap_1_open(int value) {
    if (store_ != nullptr) writeInt(store_, kMap1Open, value);
}

int playerinfo::map_2_open() {
    return storedInt(store_, kMap2Open).value_or(0);
}

void playerinfo::setMap_2_open(int value) {
    if (store_ != nullptr) writeInt(store_, kMap2Open, value);
}

int playerinfo::lastMsg() {
    return storedInt(store_, kLastMsg).value_or(0);
}

void playerinfo::setLastMsg(int value) {
    if (store_ != nullptr) writeInt(store_, kLastMsg, value);
}

int playerinfo::init() {
    // Reads 0 until setInit has stored something else, as the backend routines do with 1 after an
    // answered registration or whole-profile update.
    return storedInt(store_, kInit).value_or(0);
}

void playerinfo::setInit(int value) {
    if (store_ != nullptr) writeInt(store_, kInit, value);
}

std::string playerinfo::formatDailyCircleTime(const engine::DateTime& time) {
    char text[32];
    // Padding puts each part at a fixed position, which parseDailyCircleTime relies on; a
    // four-digit year gives 19 characters.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

std::optional<engine::DateTime> playerinfo::parseDailyCircleTime(const std::string& text) {
    // The length is tested first, which keeps the indexing here and the digit runs below inside
    // the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    engine::DateTime t;
    if (!digitsAt(text, 0, 4, t.year) || !digitsAt(text, 5, 2, t.month) ||
        !digitsAt(text, 8, 2, t.day) || !digitsAt(text, 11, 2, t.hour) ||
        !digitsAt(text, 14, 2, t.minute) || !digitsAt(text, 17, 2, t.second))
        return std::nullopt;
    using namespace std::chrono;
    // Digits alone would let month 13 or 31 April through; ok() rejects both, leap years included.
    // No part can be negative, so the time needs only upper limits.
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    // Derived from the date, since the text does not carry it: Sunday is 0 and Saturday 6. The
    // conversion to days relies on the date having passed ok().
    t.dayOfWeek = static_cast<int>(weekday{sys_days{date}}.c_encoding());
    return t;
}

}  // namespace game
