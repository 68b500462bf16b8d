// The event log is the record tests and tools read back: a write that does not reach the file
// must be known, not lost quietly.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/EventLog.hpp"
#include "engine/time/Time.hpp"

namespace {
// The time comes before the log because the log is built from it. The process id in the file name
// keeps test processes that run side by side off each other's file, and removing a file that was
// never made is no error.
struct EventLogTest : ::testing::Test {
    engine::Time time;
    engine::EventLog log{time};
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("dicerace-eventlog-" + std::to_string(::getpid()) + ".jsonl");
    void TearDown() override { std::filesystem::remove(file); }
};
}  // namespace

TEST_F(EventLogTest, LinesReachTheFileAndNothingFails) {
    ASSERT_TRUE(log.open(file.string()));
    // Moves the clock to 0.5, the "t" expected in the line.
    time.beginFrame(0.5f);
    log.write("turn", {{"seat", 2}});
    log.close();
    EXPECT_FALSE(log.failed());
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, R"({"t":0.5,"ev":"turn","seat":2})");
}

TEST_F(EventLogTest, AFullDiskIsAFailureEvenForALogTooShortToFillItsBuffer) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(log.open("/dev/full"));  // opening succeeds; every write fails
    log.write("start");
    EXPECT_FALSE(log.failed()) << "still in the buffer";
    // Closing writes out what the buffer still holds, so a short log learns of the full disk here;
    // failed() has to be asked after close().
    log.close();
    EXPECT_TRUE(log.failed());
    EXPECT_NE(log.error().find("No space"), std::string::npos) << log.error();

    ASSERT_TRUE(log.open("/dev/full"));
    EXPECT_FALSE(log.failed()) << "opening again starts afresh";
    // Stops at the first failure. A thousand lines of some 30 bytes are about 30 KB, meant to
    // overflow the buffer well before the loop ends.
    for (int i = 0; i < 1000 && !log.failed(); ++i) log.write("step", {{"square", i}});
    EXPECT_TRUE(log.failed()) << "a long log fails while it is written, not only at the end";

    ASSERT_TRUE(log.open(file.string()));
    log.write("end");
    log.close();
    EXPECT_FALSE(log.failed());
}

TEST_F(EventLogTest, AWriteThroughLogHasEachLineInTheFileAtOnce) {
    // Reads through a stream of its own, so it sees what has reached the file and nothing of the
    // log's buffer.
    auto fileText = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_TRUE(log.open(file.string()));
    log.write("turn", {{"seat", 1}});
    EXPECT_EQ(fileText(), "") << "a buffered log waits for its buffer or its end";
    log.close();
    ASSERT_TRUE(log.open(file.string()));
    // Asked for after open() and before the first line. Seat 2 differs from the seat 1 written
    // earlier, so the text found must come from this write.
    log.writeThrough();
    log.write("turn", {{"seat", 2}});
    EXPECT_NE(fileText().find("\"seat\":2"), std::string::npos);
    log.close();
}
