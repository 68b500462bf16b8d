/*
 * Asks Resources for sprites and clips by path and checks both the answers and the log of
 * requests. Without a resolver a path that is not empty is accepted; with one, an unknown sprite
 * comes back empty while an unknown clip keeps its name. Sprites and clips are logged apart, and
 * logging can be switched off without changing the answers.
 */
#include "engine/resources/Resources.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Knows just the paths a test puts in. The std::less<> comparison lets contains take a string_view
// without building a string first.
struct KnownSprites : SpriteResolver {
    std::set<std::string, std::less<>> paths;
    bool exists(std::string_view path) const override { return paths.contains(path); }
};

struct KnownClips : ClipResolver {
    std::set<std::string, std::less<>> names;
    bool exists(std::string_view name) const override { return names.contains(name); }
};

TEST(Resources, LogsEverySpriteAndClipTheGameAsksFor) {
    Resources resources;
    Sprite face = resources.loadSprite("Textures/dice/dice_2/end/5");
    EXPECT_TRUE(face);
    EXPECT_EQ(face.path, "Textures/dice/dice_2/end/5");
    resources.loadSprite("Textures/board/square");
    resources.loadSprite("Textures/dice/dice_2/end/5");
    resources.loadClip("dice_roll");

    // The log keeps the order and the repeats: three requests for two different paths give three
    // entries.
    EXPECT_EQ(resources.requested(),
              (std::vector<std::string>{"Textures/dice/dice_2/end/5", "Textures/board/square",
                                        "Textures/dice/dice_2/end/5"}));
    EXPECT_TRUE(resources.wasRequested("Textures/board/square"));
    // The start of a logged path does not count as a request for it; the whole path has to match.
    EXPECT_FALSE(resources.wasRequested("Textures/board"));
    EXPECT_FALSE(resources.wasRequested("dice_roll")) << "clips are logged apart";
    EXPECT_TRUE(resources.wasClipRequested("dice_roll"));

    // One call empties the sprite log and the clip log together.
    resources.clearLog();
    EXPECT_TRUE(resources.requested().empty());
    EXPECT_FALSE(resources.wasRequested("Textures/board/square"));
    EXPECT_FALSE(resources.wasClipRequested("dice_roll"));
}

TEST(Resources, AnEmptyPathIsNoSpriteAndIsNotLogged) {
    Resources resources;
    EXPECT_FALSE(resources.loadSprite(""));
    EXPECT_FALSE(resources.loadClip(""));
    EXPECT_TRUE(resources.requested().empty());
    EXPECT_TRUE(resources.requestedClips().empty());
}

TEST(Resources, AResolverTurnsUnknownPathsIntoNoSpriteButTheyAreStillLogged) {
    Resources resources;
    auto known = std::make_unique<KnownSprites>();
    // The paths are filled in before the move, because known holds nothing once the resolver is
    // handed over.
    known->paths = {"Textures/dice/dice_1/end/1"};
    resources.setSpriteResolver(std::move(known));

    EXPECT_TRUE(resources.loadSprite("Textures/dice/dice_1/end/1"));
    EXPECT_FALSE(resources.loadSprite("Textures/dice/dice_1/end/7"));
    // The log records what was asked, not what was found, so a refused path shows up too.
    EXPECT_TRUE(resources.wasRequested("Textures/dice/dice_1/end/7"));

    // Taking the resolver away brings back the answer for any path, even the one refused a moment
    // ago.
    resources.setSpriteResolver(nullptr);
    EXPECT_TRUE(resources.loadSprite("Textures/dice/dice_1/end/7")) << "headless again";
}

TEST(Resources, AClipWithoutASoundIsSaidOnceAndStillNamed) {
    Resources resources;
    auto known = std::make_unique<KnownClips>();
    known->names = {"Sounds/Coin"};
    resources.setClipResolver(std::move(known));

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(resources.loadClip("Sounds/Coin").name, "Sounds/Coin");
    const AudioClip ding = resources.loadClip("Sounds/ding");
    resources.loadClip("Sounds/ding");  // every scene names its clips again
    // This ends the capture and returns all that was printed. The exact comparison below thus also
    // proves that the known clip printed nothing and that the second request for the missing one
    // added no line.
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ding.name, "Sounds/ding") << "the game goes on as it would headless";
    EXPECT_EQ(said, "dicerace: no sound at 'Sounds/ding'\n");
    EXPECT_TRUE(resources.wasClipRequested("Sounds/ding"));
}

// Without the log the answers are the same: a known path is found, an unknown one is no
// sprite and is still said once; only the record of what was asked is left out.
TEST(Resources, WithoutTheLogLoadingAnswersAsBeforeAndKeepsNothing) {
    Resources resources;
    auto known = std::make_unique<KnownSprites>();
    known->paths = {"Textures/board/square"};
    resources.setSpriteResolver(std::move(known));
    resources.setLogging(false);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(resources.loadSprite("Textures/board/square").path, "Textures/board/square");
    EXPECT_FALSE(resources.loadSprite("Textures/board/gone"));
    // The second request must stay silent even with the log off, so what has already been said
    // cannot be remembered through the log.
    resources.loadSprite("Textures/board/gone");
    // No clip resolver is set in this test, so this clip is not reported as missing and the
    // captured text holds the sprite's line alone.
    EXPECT_EQ(resources.loadClip("Sounds/ding").name, "Sounds/ding");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "dicerace: no sprite at 'Textures/board/gone'\n");
    EXPECT_TRUE(resources.requested().empty());
    EXPECT_TRUE(resources.requestedClips().empty());
    EXPECT_FALSE(resources.wasRequested("Textures/board/square"));

    resources.setLogging(true);
    resources.loadSprite("Textures/board/square");
    resources.loadClip("Sounds/ding");
    // The log starts from the moment it is switched on: the square asked for earlier is not added
    // afterwards, so it is listed once.
    EXPECT_EQ(resources.requested(), std::vector<std::string>{"Textures/board/square"});
    EXPECT_EQ(resources.requestedClips(), std::vector<std::string>{"Sounds/ding"});
}

}  // namespace
