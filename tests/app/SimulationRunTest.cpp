// The simulation as players run it: its statistics for a first seed are the same however many
// worker processes play the matches.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ShellCommand.hpp"

namespace {

using SimRun = testing_support::CommandRun;

SimRun simulate(const std::string& args) {
    const std::string cmd = std::string(DICERACE_BINARY) + " " + args + " 2>&1";
    return testing_support::runCommand(cmd);
}

// The statistics without the speed, which tells only how busy this machine is.
std::string withoutSpeed(const std::string& out) {
    return std::regex_replace(out, std::regex(", [0-9.]+ matches/s"), "");
}

TEST(SimulationRunTest, TheStatisticsOfAFirstSeedAreTheSameWhateverTheJobs) {
    const std::string sim = "--matches 6 --seed 40";
    const SimRun one = simulate(sim + " --jobs 1");
    ASSERT_EQ(one.exitCode, 0) << one.out;
    for (const std::string jobs : {"--jobs 2", "--jobs 4", "--jobs 50", ""}) {
        SCOPED_TRACE(jobs);
        const SimRun many = simulate(sim + " " + jobs);
        ASSERT_EQ(many.exitCode, 0) << many.out;
        EXPECT_EQ(withoutSpeed(many.out), withoutSpeed(one.out));
    }
    for (const char* map : {"GameScene_0", "GameScene_1", "GameScene_2"})
        EXPECT_NE(one.out.find(std::string(map) + ": 6 matches"), std::string::npos) << one.out;
    // Another first seed plays other matches.
    const SimRun other = simulate("--matches 6 --seed 41 --jobs 3");
    EXPECT_NE(withoutSpeed(other.out), withoutSpeed(one.out));
}

TEST(SimulationRunTest, ANumberOfJobsBelowOneIsRefused) {
    for (const char* jobs : {"0", "-2", "two"}) {
        SCOPED_TRACE(jobs);
        const SimRun r = simulate(std::string("--matches 2 --jobs ") + jobs);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.out.find("--jobs"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("matches/s"), std::string::npos) << r.out;
    }
}

}  // namespace
