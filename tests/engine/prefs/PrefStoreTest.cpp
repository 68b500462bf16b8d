/*
 * Exercises PrefStore on real SQLite files in a temporary folder made afresh for each test. The
 * usual course is to write through one store, let it go out of scope so that the file is closed,
 * and open a second store to see what was kept. Other tests first spoil, lock or write-protect the
 * file with raw bytes, plain SQL or permissions. What the store has to say is read from
 * openMessage() after opening and writeMessage() after changes, while persistent() tells whether
 * it works on a file or in memory.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.hpp"

using engine::PrefStore;
namespace fs = std::filesystem;

namespace {

// Replaces what the file held. The stream is a temporary, so the file is closed again by the end
// of the statement.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns void because ASSERT_EQ requires it. A failed ASSERT leaves just this function, and the
// calling test goes on.
void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Where two byte strings first part, for a readable failure on large files.
::testing::AssertionResult sameBytes(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    // Giving both ends lets the lengths differ: if one string is the beginning of the other, the
    // place reported is the length of the shorter.
    const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first;
    return ::testing::AssertionFailure() << got.size() << " bytes against " << want.size()
                                         << ", first unlike at byte " << (at - got.begin());
}

std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    // Looks in the folder itself, not in those below. Searching backwards from position 0 can
    // match only at the start of the name.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so the pattern has to be a string of our
        // own that can be changed.
        std::string pattern = ::testing::TempDir() + "prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "prefs.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string path;
};

}  // namespace

TEST_F(PrefStoreTest, MissingFileStartsEmptyAndIsCreatedWithItsFolders) {
    // Neither folder exists yet; open() has to make both.
    const std::string nested = (folder / "a" / "b" / "prefs.sqlite3").string();
    PrefStore store = PrefStore::open(nested);
    EXPECT_EQ(store.openMessage(), "");
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("anything"));
    EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(PrefStoreTest, ValuesRoundTripAcrossReopen) {
    const std::string longText(10000, 'x');
    {
        // The inner scope closes this store, so the values checked below must have come from the
        // file.
        PrefStore store = PrefStore::open(path);
        store.setInt("zero", 0);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt("changed", 1);
        // A second set of the same key must replace the first value, not clash with it or leave
        // both.
        store.setInt("changed", 2);
        store.setString("empty", "");
        store.setString("lines", "one\ntwo\n");
        store.setString("long", longText);
    }
    PrefStore store = PrefStore::open(path);
    EXPECT_EQ(store.openMessage(), "");
    EXPECT_EQ(store.getInt("zero", -1), 0);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getInt("changed"), 2);
    EXPECT_TRUE(store.hasKey("empty"));
    // A stored empty text is a value: the fallback is for keys that are missing or of the other
    // kind.
    EXPECT_EQ(store.getString("empty", "fallback"), "");
    EXPECT_EQ(store.getString("lines"), "one\ntwo\n");
    EXPECT_EQ(store.getString("long"), longText);
}

TEST_F(PrefStoreTest, ASetReplacesTheOtherKindAndTheWrongKindReadsAsFallback) {
    {
        PrefStore store = PrefStore::open(path);
        store.setInt("coins", 5);
        // A key holds one kind at a time, so the number is gone from here on, both in this store
        // and after reopening.
        store.setString("coins", "five");
        EXPECT_EQ(store.getInt("coins", -1), -1);
        EXPECT_EQ(store.getString("coins"), "five");
        store.setString("name", "Ada");
        store.setInt("name", 7);
        EXPECT_EQ(store.getString("name", "none"), "none");
    }
    PrefStore store = PrefStore::open(path);
    EXPECT_EQ(store.getInt("coins", -1), -1);
    EXPECT_EQ(store.getString("coins"), "five");
    EXPECT_EQ(store.getInt("name"), 7);
    EXPECT_EQ(store.getString("name", "none"), "none");
}

TEST_F(PrefStoreTest, MissingKeysGiveTheFallback) {
    PrefStore store = PrefStore::open(path);
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", 42), 42);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getString("missing", "dflt"), "dflt");
    EXPECT_FALSE(store.hasKey("missing"));
}

TEST_F(PrefStoreTest, DeletedKeysStayGoneAfterReopen) {
    {
        PrefStore store = PrefStore::open(path);
        store.setInt("keep", 1);
        store.setInt("drop", 2);
        store.setString("dropText", "x");
        store.deleteKey("drop");
        store.deleteKey("dropText");
        // Deleting a key that was never set is no failure, so writeMessage() stays empty below.
        store.deleteKey("never-set");
        EXPECT_FALSE(store.hasKey("drop"));
        EXPECT_EQ(store.getInt("drop", -1), -1);
        EXPECT_EQ(store.writeMessage(), "");
    }
    PrefStore store = PrefStore::open(path);
    EXPECT_TRUE(store.hasKey("keep"));
    EXPECT_FALSE(store.hasKey("drop"));
    EXPECT_FALSE(store.hasKey("dropText"));
}

TEST_F(PrefStoreTest, KeysWithQuotesUnicodeAndNulBytesStayDistinct) {
    // Quotes would break SQL pasted together from keys. The key with a NUL byte needs its length
    // given, and would fall together with "a" if it were cut at that byte. Each value is made from
    // its key, so a mix-up shows as a wrong value.
    const std::vector<std::string> keys = {
        "it's",   "say \"hi\"", "'); DROP TABLE prefs; --", "ключ",
        "🎲 dice", "a",          std::string("a\0b", 3),     "",
    };
    {
        PrefStore store = PrefStore::open(path);
        for (std::size_t i = 0; i < keys.size(); ++i) store.setString(keys[i], keys[i] + "=v");
        EXPECT_EQ(store.writeMessage(), "");
    }
    PrefStore store = PrefStore::open(path);
    EXPECT_EQ(store.openMessage(), "");
    for (const std::string& key : keys) EXPECT_EQ(store.getString(key), key + "=v") << key;
}

TEST_F(PrefStoreTest, ValuesSurviveTheProcessBeingKilledRightAfterSet) {
    // All rounds use the same file, so later children also open what a killed one left behind.
    for (int round = 0; round < 5; ++round) {
        const std::string n = std::to_string(round);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child must not return into the test runner: it ends by the kill, or by _exit if
        // something goes wrong.
        if (child == 0) {
            PrefStore store = PrefStore::open(path);
            if (!store.openMessage().empty()) _exit(2);
            // Alternate which kind is written last, just before the kill.
            if (round % 2 == 0) store.setString("text." + n, "round " + n);
            store.setInt("int." + n, round * 1000 + 7);
            if (round % 2 == 1) store.setString("text." + n, "round " + n);
            // SIGKILL cannot be caught, so no destructor runs and the store is never closed.
            // Whatever is found afterwards was already saved when the set returned.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exit code of 2 or 3 would mean that the child ended by itself and the round proved
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended before its kill, status " << status;

        PrefStore store = PrefStore::open(path);
        EXPECT_EQ(store.openMessage(), "");
        // Goes back over the earlier rounds too: in round 3 it expects 7, 1007, 2007 and 3007.
        for (int done = 0; done <= round; ++done) {
            EXPECT_EQ(store.getInt("int." + std::to_string(done), -1), done * 1000 + 7);
            EXPECT_EQ(store.getString("text." + std::to_string(done)),
                      "round " + std::to_string(done));
        }
    }
}

namespace {
struct UnusableFile {
    // Printed with a failure to tell which case it was.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(const fs::path& path);
};
}  // namespace

// Only the rows are lost: the schema page still reads, so the damage shows only when the rows
// are read; by then nothing may have been written, not even the switch to the write-ahead log
// that rewrites the header of a file in rollback mode.
void makeRollbackFileWithDamagedRows(const fs::path& p) {
    // The page size is fixed so that the damage below can be aimed at whole pages. 300 rows with
    // 80 characters of text each fill far more than the three pages that are spared.
    runSql(p,
           "PRAGMA page_size = 1024; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
           " kind TEXT NOT NULL, int_value INTEGER, text_value TEXT);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
           " INSERT INTO prefs SELECT 'key' || i, 'text', NULL, printf('%.80c', 'v') FROM n");
    std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(3 * 1024);  // pages 1 (schema), 2 (table root) and 3 stay as they were
    // Exactly as long as the rest of the file, so its size does not change: what follows the first
    // 3072 bytes is overwritten, and nothing is added.
    const std::string noise(static_cast<std::size_t>(fs::file_size(p)) - 3 * 1024, '\xab');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

TEST_F(PrefStoreTest, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const UnusableFile cases[] = {
        {"garbage bytes",
         [](const fs::path& p) {
             static constexpr char kNoise[] = "\x01\x02 not a database \xff\xfe";
             // The length is given so that the array's closing NUL stays out of the file.
             writeBytes(p, std::string(kNoise, sizeof kNoise - 1) + std::string(4000, 'z'));
             // SQLite takes a file of this name for the log of the database beside it, so it has
             // to be moved away along with the main file.
             writeBytes(p.string() + "-wal", "stale log");
         }},
        {"a prefs table with other columns",
         [](const fs::path& p) {
             runSql(p, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)");
         }},
        {"a database whose pages were overwritten",
         [](const fs::path& p) {
             {
                 // Closed by the inner scope before the damage is done, so no open store can write
                 // over it.
                 PrefStore store = PrefStore::open(p.string());
                 for (int i = 0; i < 200; ++i) store.setInt("key" + std::to_string(i), i);
             }
             std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
             // The header is the first 100 bytes, so the file still looks like a database until
             // its pages are read.
             file.seekp(100);  // keep SQLite's file header, lose the schema and the rows
             const std::string noise(static_cast<std::size_t>(fs::file_size(p)) - 100, '\xab');
             file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
         }},
        {"a rollback-mode preference table whose row pages were overwritten",
         makeRollbackFileWithDamagedRows},
        {"another program's tables",
         [](const fs::path& p) {
             runSql(p, "CREATE TABLE scores (v); INSERT INTO scores VALUES (9)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty folder for each case, or the copies kept from the case before would be counted
        // too.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(path);
        // Both facts are taken before the store opens the path, since opening moves the files
        // away.
        const std::string original = readBytes(path);
        const bool hadLog = fs::exists(path + "-wal");
        {
            PrefStore store = PrefStore::open(path);
            EXPECT_NE(store.openMessage().find("kept it as"), std::string::npos)
                << store.openMessage();
            // The message has to fit on one line, whatever SQLite's own error text contributes.
            EXPECT_EQ(store.openMessage().find('\n'), std::string::npos);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.hasKey("a"));
            store.setInt("fresh", 1);
        }
        const auto aside = filesStartingWith(folder, "prefs.sqlite3.corrupt-");
        // The main file, and its log where there was one.
        ASSERT_EQ(aside.size(), hadLog ? 2u : 1u);
        // A folder lists its files in no set order, so the main copy is picked by not ending in
        // -wal.
        const auto kept = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
            return !p.string().ends_with("-wal");
        });
        ASSERT_NE(kept, aside.end());
        EXPECT_TRUE(sameBytes(readBytes(*kept), original));
        if (hadLog) {
            // The log's copy is named after the main copy, so the two still belong together for
            // SQLite.
            EXPECT_EQ(readBytes(kept->string() + "-wal"), "stale log");
        }

        // The fresh file must open without complaint: the trouble is reported once and not at each
        // start.
        PrefStore reopened = PrefStore::open(path);
        EXPECT_EQ(reopened.openMessage(), "");
        EXPECT_EQ(reopened.getInt("fresh"), 1);
    }
}

TEST_F(PrefStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    for (const char* garbage : {"first garbage bytes here", "second garbage bytes here"}) {
        // In the second round this overwrites the new database that the first round's store made
        // in place of the garbage.
        writeBytes(path, garbage);
        PrefStore store = PrefStore::open(path);
        EXPECT_NE(store.openMessage(), "");
    }
    std::vector<std::string> kept;
    for (const auto& p : filesStartingWith(folder, "prefs.sqlite3.corrupt-"))
        kept.push_back(readBytes(p));
    // Sorted because the folder's order is not fixed; the contents, not the file names, tell the
    // copies apart.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"first garbage bytes here", "second garbage bytes here"}));
}

TEST_F(PrefStoreTest, DamageIsFoundBeforeAnyWriteWhateverTheFolderIsCalled) {
    // In SQLite's URI file names ?, # and % have a meaning of their own; here they must be taken
    // as plain characters of the folder's name.
    const fs::path odd = folder / "a?b#c%d e";
    fs::create_directories(odd);
    const fs::path file = odd / "prefs.sqlite3";
    makeRollbackFileWithDamagedRows(file);
    const std::string original = readBytes(file);

    PrefStore store = PrefStore::open(file.string());
    EXPECT_NE(store.openMessage().find("damaged"), std::string::npos) << store.openMessage();
    const auto aside = filesStartingWith(odd, "prefs.sqlite3.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Equal bytes show that the file was moved as it was, with nothing written to it before the
    // damage was noticed.
    EXPECT_TRUE(sameBytes(readBytes(aside[0]), original));
}

TEST_F(PrefStoreTest, UnwritablePlaceFallsBackToMemory) {
    writeBytes(folder / "plainFile", "x");
    // No folder can be made here, because a part of the path is a plain file.
    const std::string underAFile = (folder / "plainFile" / "prefs.sqlite3").string();
    const std::string aFolder = folder.string();  // a folder where the file should be
    for (const std::string& where : {underAFile, aFolder}) {
        SCOPED_TRACE(where);
        PrefStore store = PrefStore::open(where);
        EXPECT_FALSE(store.persistent());
        EXPECT_NE(store.openMessage().find("in memory only"), std::string::npos)
            << store.openMessage();
        store.setInt("volume", 3);
        store.setString("name", "Ada");
        EXPECT_EQ(store.getInt("volume"), 3);
        EXPECT_EQ(store.getString("name"), "Ada");
        // Having no file is told once, by openMessage(); a set that went to memory as planned is
        // not a failed write.
        EXPECT_EQ(store.writeMessage(), "");
    }
    EXPECT_TRUE(fs::is_directory(aFolder)) << "a folder in the way is never moved aside";
    EXPECT_EQ(filesStartingWith(folder, "prefs.sqlite3.corrupt-").size(), 0u);
}

TEST_F(PrefStoreTest, ReadOnlyFileKeepsItsValuesForTheSessionAndStaysUntouched) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    // The store is a temporary and closes at the end of this statement, before the permissions are
    // taken away.
    PrefStore::open(path).setInt("coins", 9);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readBytes(path);
    {
        PrefStore store = PrefStore::open(path);
        EXPECT_FALSE(store.persistent());
        EXPECT_NE(store.openMessage().find("read-only"), std::string::npos) << store.openMessage();
        // The file's values are still read, unlike with a damaged file, where the store starts
        // empty.
        EXPECT_EQ(store.getInt("coins"), 9);
        store.setInt("coins", 10);
        EXPECT_EQ(store.getInt("coins"), 10);
    }
    EXPECT_EQ(readBytes(path), before);
    // Being read-only is not damage, so the file must not be moved aside, though the folder would
    // allow it.
    EXPECT_TRUE(filesStartingWith(folder, "prefs.sqlite3.corrupt-").empty());
}

TEST_F(PrefStoreTest, AWriteThatCannotBeSavedIsReportedAndHoldsInMemory) {
    PrefStore store = PrefStore::open(path);
    store.setInt("coins", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once and holds it, so the store can still read the file but not
    // write to it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("coins", 2);  // waits out the busy timeout, then gives up
    // The message has to name the key whose value was not saved.
    EXPECT_NE(store.writeMessage().find("\"coins\""), std::string::npos) << store.writeMessage();
    // The running program goes on with its new value, though the file still has the old one.
    EXPECT_EQ(store.getInt("coins"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A second store reads the file while the first is still open: 1 is there, and 2 was never
    // written later on.
    EXPECT_EQ(PrefStore::open(path).getInt("coins"), 1);
}

TEST_F(PrefStoreTest, SaveFoldsTheLogIntoTheMainFile) {
    PrefStore store = PrefStore::open(path);
    store.setInt("level", 12);
    store.setString("name", "Ada");
    // Called while the store is open, so the values get into the main file through save() and not
    // through closing.
    store.save();
    EXPECT_EQ(store.writeMessage(), "");

    // The main file alone, without its write-ahead log, must now hold the values.
    const fs::path copy = folder / "copy.sqlite3";
    // Copied under another name and without a log beside it, so values that were only in the log
    // would be missing.
    fs::copy_file(path, copy);
    PrefStore fromCopy = PrefStore::open(copy.string());
    EXPECT_EQ(fromCopy.getInt("level"), 12);
    EXPECT_EQ(fromCopy.getString("name"), "Ada");
}

TEST(PrefStoreMemoryTest, InMemoryStoreWorksWithoutAFile) {
    PrefStore store = PrefStore::inMemory();
    // Not persistent, yet with no message: memory was asked for here, whereas a store that falls
    // back to it says so.
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.openMessage(), "");
    store.setInt("k", 4);
    EXPECT_EQ(store.getInt("k"), 4);
    store.deleteKey("k");
    EXPECT_FALSE(store.hasKey("k"));
}
