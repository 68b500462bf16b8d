#pragma once

// The player's profile: identity, name, chosen avatar and dice, coins, match counters, owned
// items, the daily wheel's timer, map unlocks and one-time flags. Everything is class-level and
// goes straight to the preference store; every write is saved before it returns, so a value
// survives the game being killed right after it changed.
//
// Each value has a read `name()` and a write `setName(value)` (the name with its first letter
// raised). A key that is absent, or holds the other kind of value (a text where a number
// belongs), reads as the value's default; only the id, the name and the wheel's timer store
// the default they hand out, so that they stay the same from then on.
//
// Until a store is installed every read gives its default and every write is dropped. The id
// and the guest name are handed out only when they can be kept (a store, and the random
// source and clock they are made from); otherwise they read as empty text, because an id
// that changed on every read would register a new player with the backend each time.

#include <array>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "engine/random/Random.hpp"
#include "engine/time/Clock.hpp"

namespace game {

class playerinfo {
public:
    playerinfo() = delete;

    // Either may be null; the profile then works as described above. The id and the guest
    // name are drawn from a source of the profile's own, seeded afresh from the system: they
    // are the player's identity, not part of a match, and a seed names one match whatever the
    // profile already holds (a fresh profile's first reads must not move the match's draws).
    static void useStore(engine::PrefStore* store, engine::Clock* clock);
    // The same, drawing the id and guest name from `identity` (tests that want known ids). Never
    // hand it the match's source, for the reason above.
    static void useStore(engine::PrefStore* store, engine::Random* identity, engine::Clock* clock);
    static engine::PrefStore* store() { return store_; }

    // Back to the values the application starts with (the store is left installed).
    static void resetFields();

    // Made on the first read and kept from then on: "mrv-YYYYMMDD-a-b-c-d" (UTC date).
    static std::string userid();
    static void setUserid(const std::string& value);
    // "guest-" and five digits until the player picks a name.
    static std::string username();
    static void setUsername(const std::string& value);
    static int Avatar();
    static void setAvatar(int value);
    static int Dice();
    static void setDice(int value);
    static int coin();
    static void setCoin(int value);
    static int WinCount();
    static void setWinCount(int value);
    static int LoseCount();
    static void setLoseCount(int value);
    // Ownership lists: "1" and "0" joined by "#", entry i for item i.
    static std::string avatar_unlock();
    static void setAvatar_unlock(const std::string& value);
    static std::string dice_unlock();
    static void setDice_unlock(const std::string& value);
    // When the daily wheel may be spun again, in formatDailyCircleTime's form. A fresh profile
    // gets the moment of its first read, so the first spin is free at once.
    static std::string DailyCircleTime();
    static void setDailyCircleTime(const std::string& value);
    static int firsthelp();
    static void setFirsthelp(int value);
    static int firstGamehelp();
    static void setFirstGamehelp(int value);
    static int map_1_open();
    static void setMap_1_open(int value);
    static int map_2_open();
    static void setMap_2_open(int value);
    static int lastMsg();
    static void setLastMsg(int value);
    static int init();
    static void setInit(int value);

    // "YYYY-MM-DD HH:MM:SS", local time.
    static std::string formatDailyCircleTime(const engine::DateTime& time);
    // Only the exact form above with a real date and time; anything else is empty.
    static std::optional<engine::DateTime> parseDailyCircleTime(const std::string& text);

    // Copies of the last value read or written, for the code that reads them directly.
    static inline std::string userid_;
    static inline int coin_ = 0;
    static inline int WinCount_ = 0;
    static inline int LoseCount_ = 0;
    static inline std::string avatar_unlock_;
    static inline std::string dice_unlock_;
    static inline std::string DailyCircleTime_;
    // A read with the key absent returns these as they are.
    static inline int firsthelp_ = 0;
    static inline int firstGamehelp_ = 0;
    // The ownership lists split at "#"; the store fills and changes them.
    static inline std::array<std::string, 18> avatar_unlock_array{};
    static inline std::array<std::string, 10> dice_unlock_array{};

private:
    static inline engine::PrefStore* store_ = nullptr;
    static inline engine::Random* random_ = nullptr;
    static inline engine::Clock* clock_ = nullptr;
};

}  // namespace game
