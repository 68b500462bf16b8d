// Seat claims against a store with compare-and-set, with other nodes' writes slipped in
// between a claimant's read and its write.

#include "servers/relay/cluster/Directory.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace relay::cluster {
namespace {

// Holds each value with a revision drawn from one counter for the whole store, so no two writes
// share a number and a stale revision can't match again. Only create and update run the hook; get
// doesn't, which places the other node's write after the claimant's read.
class MemoryStore final : public KeyValue {
public:
    Read get(const std::string& key) override {
        // An empty Read means no answer, unlike the {true, false, {}, 0} below, which answers that
        // the key is absent. A claimant may open a room on the second but not on the first.
        if (failing) return {};
        auto found = entries_.find(key);
        if (found == entries_.end()) return {true, false, {}, 0};
        return {true, true, found->second.first, found->second.second};
    }
    Write create(const std::string& key, const std::string& value) override {
        // Must come before the lookup: an entry the hook creates has to turn this create into a
        // Conflict.
        interleave();
        if (entries_.count(key)) return Write::Conflict;
        entries_[key] = {value, ++revision_};
        return Write::Done;
    }
    Write update(const std::string& key, const std::string& value,
                 std::uint64_t revision) override {
        interleave();
        auto found = entries_.find(key);
        // A claimant that read revision 1 conflicts here once the hook's write has made it 2. A
        // key that has vanished conflicts too.
        if (found == entries_.end() || found->second.second != revision) return Write::Conflict;
        found->second = {value, ++revision_};
        return Write::Done;
    }
    // Sets a starting state directly, past the hook and the revision check.
    void put(const std::string& code, const DirectoryEntry& e) {
        entries_[directoryKey(code)] = {formatEntry(e), ++revision_};
    }
    // Null when the code has no entry and also when its text doesn't parse.
    std::optional<DirectoryEntry> entry(const std::string& code) {
        auto found = entries_.find(directoryKey(code));
        if (found == entries_.end()) return std::nullopt;
        return parseEntry(found->second.first);
    }

    // Runs once, just before the next write: another node's claim in between.
    std::function<void()> beforeNextWrite;
    bool failing = false;

private:
    // The hook is taken out and cleared before it runs, because it writes to this same store and
    // would otherwise call itself again without end. The explicit nullptr is needed since a
    // moved-from std::function is not guaranteed to be empty.
    void interleave() {
        if (!beforeNextWrite) return;
        auto other = std::move(beforeNextWrite);
        beforeNextWrite = nullptr;
        other();
    }

    // Key to the entry's text and the revision of its last write.
    std::map<std::string, std::pair<std::string, std::uint64_t>> entries_;
    std::uint64_t revision_ = 0;
};

const RoomAddress kFresh{"here", 7};

// The fresh address is the room the claimant would open, and avoid is one that has already refused
// it. The last field tells which nodes are alive: all but "dead".
ClaimRequest request(std::string code, RoomAddress fresh = kFresh,
                     std::optional<RoomAddress> avoid = std::nullopt) {
    return {std::move(code), std::move(fresh), std::move(avoid),
            [](const std::string& node) { return node != "dead"; }};
}

TEST(DirectoryTest, AClaimJoinsTheOpenRoomOfItsCodeOrOpensOne) {
    struct Case {
        const char* what;
        std::optional<DirectoryEntry> before;
        std::optional<RoomAddress> avoid;
        bool opens;
        DirectoryEntry after;
    };
    const RoomAddress there{"there", 3};
    const std::vector<Case> cases = {
        {"no entry", std::nullopt, std::nullopt, true, {kFresh, 1, true}},
        {"one seat given", DirectoryEntry{there, 1, true}, std::nullopt, false, {there, 2, true}},
        {"the fourth seat closes it",
         DirectoryEntry{there, 3, true},
         std::nullopt,
         false,
         {there, 4, false}},
        {"a full room", DirectoryEntry{there, 4, false}, std::nullopt, true, {kFresh, 1, true}},
        {"closed by its home",
         DirectoryEntry{there, 2, false},
         std::nullopt,
         true,
         {kFresh, 1, true}},
        {"its home is dead",
         DirectoryEntry{{"dead", 3}, 1, true},
         std::nullopt,
         true,
         {kFresh, 1, true}},
        {"the room refused this claimant",
         DirectoryEntry{there, 2, true},
         there,
         true,
         {kFresh, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so no entry carries over under the shared code "abc".
        MemoryStore store;
        if (c.before) store.put("abc", *c.before);
        Claim claim = claimSeat(store, request("abc", kFresh, c.avoid));
        ASSERT_TRUE(claim.ok);
        EXPECT_EQ(claim.opened, c.opens);
        EXPECT_EQ(claim.room, c.after.room);
        EXPECT_EQ(store.entry("abc"), c.after);
    }
}

TEST(DirectoryTest, ARaceLostToAnotherNodeEndsInTheSameRoomNeverInASecondOrAFifthSeat) {
    // Both claimants read the same entry; the other node writes first.
    struct Case {
        const char* what;
        std::optional<DirectoryEntry> before;
        RoomAddress expectedRoom;  // where the slower claimant ends up
        DirectoryEntry after;
    };
    const RoomAddress other{"other", 1};
    const std::vector<Case> cases = {
        // Both saw no room: the slower one joins the room the faster one opened.
        {"both would open", std::nullopt, other, {other, 2, true}},
        // Both saw three seats: the faster took the last, the slower opens a new room.
        {"both want the last seat", DirectoryEntry{{"x", 5}, 3, true}, kFresh, {kFresh, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore store;
        if (c.before) store.put("abc", *c.before);
        Claim faster;
        // Runs inside the slower claim's first write, as a whole claim of its own. In the first
        // case the slower one reads no entry, the hook creates {other, 1, true}, the slower create
        // conflicts, and a new look must lead it to seat 2 there. In the second the hook takes
        // seat 4 and closes the room, so the slower update fails on its old revision and must end
        // in kFresh.
        store.beforeNextWrite = [&] { faster = claimSeat(store, request("abc", other)); };
        Claim slower = claimSeat(store, request("abc"));
        ASSERT_TRUE(faster.ok && slower.ok);
        EXPECT_EQ(slower.room, c.expectedRoom);
        EXPECT_EQ(store.entry("abc"), c.after);
    }
}

TEST(DirectoryTest, ClosingTouchesOnlyTheEntryThatStillNamesTheRoom) {
    MemoryStore store;
    const RoomAddress mine{"here", 1};
    const RoomAddress newer{"there", 2};
    store.put("a", {mine, 2, true});
    store.put("b", {newer, 2, true});
    closeInDirectory(store, "a", mine);
    closeInDirectory(store, "b", mine);  // its entry names another room by now
    // Only the open flag changes; the count of two seats stays.
    EXPECT_EQ(store.entry("a"), (DirectoryEntry{mine, 2, false}));
    EXPECT_EQ(store.entry("b"), (DirectoryEntry{newer, 2, true}));
}

TEST(DirectoryTest, AStoreThatDoesNotAnswerGivesNoSeat) {
    MemoryStore store;
    // Without an answer the claimant can't know whether a room is open for the code, so the claim
    // must fail rather than open one.
    store.failing = true;
    EXPECT_FALSE(claimSeat(store, request("abc")).ok);
}

TEST(DirectoryTest, EntriesAndKeysReadBackAndBadEntriesAreRefused) {
    const DirectoryEntry e{{"node-1_x", 42}, 3, false};
    EXPECT_EQ(parseEntry(formatEntry(e)), e);
    // Refused in turn: empty text, a missing state, seat counts outside 1 to 4, a room number that
    // is no number, an unknown state word, and a trailing word.
    for (const char* bad : {"", "n 1 2", "n 1 0 open", "n 1 5 open", "n x 1 open", "n 1 1 shut",
                            "n 1 1 open extra"}) {
        EXPECT_FALSE(parseEntry(bad)) << bad;
    }
    // Any friend code, even empty or with characters a key cannot hold, has its own key.
    EXPECT_EQ(directoryKey(""), "code_");
    // Each byte becomes two lowercase hex digits: a is 61, the dot 2e, b 62, the space 20 and the
    // star 2a. Codes that differ only in case therefore get different keys.
    EXPECT_EQ(directoryKey("a.b *"), "code_612e62202a");
    EXPECT_NE(directoryKey("ab"), directoryKey("AB"));
}

}  // namespace
}  // namespace relay::cluster
