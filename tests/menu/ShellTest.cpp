// The menu's shell on the real scene: the camera's fit, the panels and the first-time help,
// the header, the settings buttons and the music.

#include <string>
#include <vector>

#include "engine/audio/SilentAudio.hpp"
#include "engine/core/Camera.hpp"
#include "sound/soundPlay.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

namespace {
// Looks for the clip in the silent audio's log, which holds what was played since the last
// clearLog. The cast is to a reference, so an engine running with another audio type throws
// std::bad_cast rather than reporting that nothing was played.
bool played(engine::Engine& engine, const std::string& clip) {
    for (const std::string& name : dynamic_cast<engine::SilentAudio&>(engine.audio()).played())
        if (name == clip) return true;
    return false;
}

// A missing object yields a position far from any place on the screen, so a comparison with a
// fixed expected place fails instead of dereferencing null.
engine::Vec3 localAt(engine::GameObject* o) {
    return o ? o->localPosition() : engine::Vec3{1e9f, 1e9f, 0};
}

// The profile keeps its last values in memory for keys its store lacks: a fresh player here
// starts from none of an earlier test's.
struct Shell : MenuScene {
    // GoogleTest constructs a new fixture for each test, so the reset runs before each test body
    // sets its own values.
    Shell() { game::playerinfo::resetFields(); }
};
}  // namespace

TEST_F(Shell, TheCameraFitsTheScreensShape) {
    struct Case {
        int width, height;
        float size;
    };
    // The height stays at 1280 so that only the shape varies: the narrower 640 needs a larger view
    // than the 6.4 of 720, and the wider 960 a smaller one.
    for (const Case c :
         {Case{720, 1280, 6.4f}, Case{640, 1280, 7.18125f}, Case{960, 1280, 4.759375f}}) {
        // The screen gets its size before the menu opens, so the camera of the newly loaded scene
        // is fitted to this case's shape.
        engine.screen().width = c.width;
        engine.screen().height = c.height;
        open();
        auto* cam = engine::Camera::main(*engine.scene());
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(Shell, TheFirstVisitToAMapPanelShowsTheHelpAndClosingItLeadsToThatPanel) {
    struct Case {
        const char* control;
        const char* panel;
        const char* helpState;
    };
    for (const Case c :
         {Case{"btnonline", "Panel_5", "online"}, Case{"btnoffline", "Panel_6", "offline"}}) {
        // Closing the help stores 1, so the second round must set this back to 0 or its press
        // would go straight to the map panel.
        game::playerinfo::setFirsthelp(0);
        open();
        press(c.control);
        EXPECT_TRUE(shown("Panel_3")) << c.control;
        EXPECT_FALSE(shown(c.panel));
        EXPECT_FALSE(shown("coin_avatar")) << "no header over the help";
        // The state remembers which map panel was asked for while the help is up; closing the help
        // uses it to go on to Panel_5 for "online" or Panel_6 for "offline".
        EXPECT_EQ(menu().helpState, c.helpState);
        press("closehelp");
        EXPECT_EQ(game::playerinfo::firsthelp(), 1);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_TRUE(shown("coin_avatar"));
        // Once closed, the help is not shown again on the way to a map panel.
        press(std::string(c.panel) + "/back");
        press(c.control);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown("Panel_3"));
    }
}

TEST_F(Shell, TheHelpOpenedFromHomeClosesToHomeWithAClick) {
    engine.setWatched(true);  // clicks are heard only in a watched run
    open();
    press("btnhelp");
    EXPECT_TRUE(shown("Panel_3"));
    EXPECT_FALSE(shown("Panel_0"));
    // With no map panel waiting, the state is empty, and that is the case in which closing leads
    // home.
    EXPECT_EQ(menu().helpState, "");
    // Opening the help was a button press as well, so the log is emptied here to make sure the
    // click found below belongs to the close button.
    dynamic_cast<engine::SilentAudio&>(engine.audio()).clearLog();
    press("closehelp");
    EXPECT_TRUE(played(engine, "Sounds/button"));
    EXPECT_TRUE(shown("Panel_0"));
    EXPECT_FALSE(shown("Panel_3"));
    EXPECT_TRUE(shown("coin_avatar"));
    EXPECT_EQ(game::playerinfo::firsthelp(), 1);
}

TEST_F(Shell, OnePanelShowsAtATimeAndTheHeaderOnlyOverHomeAndTheMaps) {
    // With the help marked as seen, the online and offline buttons lead directly to panels 5 and 6
    // instead of stopping at the help.
    game::playerinfo::setFirsthelp(1);
    open();
    const std::vector<std::pair<std::string, int>> controls = {{"btnprofile", 1}, {"btnstore", 2},
                                                               {"btnchance", 4},   {"btnonline", 5},
                                                               {"btnoffline", 6}, {"btnreport", 7}};
    for (const auto& [control, id] : controls) {
        press(control);
        // The loop covers each panel id, including home (0) and the help (3), which have no entry
        // in the table, so a panel left on behind the requested one is caught.
        for (int other = 0; other < game::MainMenu::kPanelCount; ++other)
            EXPECT_EQ(shown("Panel_" + std::to_string(other)), other == id)
                << control << " " << other;
        EXPECT_EQ(shown("coin_avatar"), id == 5 || id == 6) << control;
        press("Panel_" + std::to_string(id) + "/back");
        EXPECT_TRUE(shown("Panel_0"));
        EXPECT_TRUE(shown("coin_avatar"));
    }
    // The last step of the loop went back home, so the newest panel line must name id 0.
    EXPECT_EQ(events("panel").back()["id"], 0);
}

TEST_F(Shell, BackHomeTheMusicPlaysOnlyWithBothSettingsOnAndNeverOverTheWheel) {
    struct Case {
        bool music, sound, playing;
    };
    // These are the four combinations of the two switches; the music object is expected to show in
    // just the one where both are on.
    for (const Case c : {Case{true, true, true}, Case{true, false, false},
                         Case{false, false, false}, Case{false, true, false}}) {
        game::soundPlay::setIsMusic(c.music);
        game::soundPlay::setIsSound(c.sound);
        open();
        EXPECT_EQ(shown("Music"), c.playing) << c.music << c.sound;
        press("btnchance");
        EXPECT_FALSE(shown("Music")) << "the wheel has its own sound";
        press("Panel_4/back");
        // Leaving the wheel must bring back the state from before it, not simply turn the music
        // on: with either setting off it stays silent.
        EXPECT_EQ(shown("Music"), c.playing) << c.music << c.sound;
    }
}

TEST_F(Shell, TheSettingsButtonsUnfoldLeftOfTheirAnchorAndFoldBack) {
    open();
    press("btnmenu");
    // The buttons move over several frames, so their places are compared only after the slide has
    // had time to end.
    seconds(1.5);
    EXPECT_TRUE(menu().btnmenuState);
    // From here on this array hides the fixture's open() in this test, so the menu cannot be
    // reopened by that name below. The expected places are 70 units apart, running left from -140.
    const struct {
        const char* name;
        float x;
    } open[] = {{"btnsound", -140}, {"btnmusic", -210}, {"btnback", -280}};
    for (const auto& b : open) {
        EXPECT_NEAR(localAt(find(b.name)).x, b.x, 0.5f) << b.name;
        EXPECT_NEAR(localAt(find(b.name)).y, 0, 0.5f) << b.name;
    }
    press("btnmenu");
    seconds(1.5);
    // Folded buttons are compared with the group's actual position rather than a fixed number, so
    // the check holds if the group is moved.
    const engine::Vec3 anchor = localAt(find("btnMrnuGroup"));
    for (const auto& b : open) EXPECT_NEAR(localAt(find(b.name)).x, anchor.x, 0.5f) << b.name;
}

TEST_F(Shell, ThePlayButtonSlidesIntoPlace) {
    open();
    EXPECT_GT(std::abs(localAt(find("btnplay")).x), 100) << "it starts out of place";
    seconds(1.5);
    EXPECT_NEAR(localAt(find("btnplay")).x, 0, 0.5f);
    EXPECT_NEAR(localAt(find("btnplay")).y, 350, 0.5f);
    // A stalled frame brings it to its place, not past it.
    open();
    // One step of half a second stands for the stalled frame: a slide that scaled its movement by
    // the frame time without a limit would overshoot x = 0 here.
    engine.step(0.5f);
    EXPECT_NEAR(localAt(find("btnplay")).x, 0, 0.5f);
}

TEST_F(Shell, TheLeaveButtonQuitsTheGame) {
    open();
    press("btnmenu");
    // The leave button is one of those that unfold from the settings button, so it gets a second
    // to come out before it is pressed.
    seconds(1);
    // Checked just before the press, so the quit request below can come only from the leave
    // button.
    EXPECT_FALSE(engine.quitRequested());
    press("btnback");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Shell, TheHeaderShowsTheProfileAndABadStoredAvatarShowsTheFirst) {
    struct Case {
        int stored, shownAvatar;
    };
    // 17 is the last of the stored numbers that has its own picture and 18 the first without one;
    // 18, -3 and 400 must all end up at picture 0.
    for (const Case c : {Case{5, 5}, Case{17, 17}, Case{18, 0}, Case{-3, 0}, Case{400, 0}}) {
        game::playerinfo::setAvatar(c.stored);
        game::playerinfo::setDice(c.stored);
        game::playerinfo::setCoin(1234);
        game::playerinfo::setUsername("Dara");
        // The profile is written first because the header is checked as the freshly opened menu
        // shows it, with no later refresh asked for.
        open();
        for (int i = 0; i < game::MainMenu::kAvatarCount; ++i)
            EXPECT_EQ(shown("AvatarImg_" + std::to_string(i)), i == c.shownAvatar)
                << "stored " << c.stored << ", picture " << i;
        EXPECT_EQ(menu().username->text, "Dara");
        EXPECT_EQ(menu().txtCoin->text, "1234");
    }
    EXPECT_EQ(events("coins").back()["coins"], 1234);
}

TEST_F(Shell, TheSwitchesActOnTheSettingsAndTheMusic) {
    open();
    EXPECT_TRUE(shown("Music"));
    press("btnsound");
    EXPECT_FALSE(game::soundPlay::IsSound());
    EXPECT_FALSE(shown("Music"));
    // Sound goes back on before the music is switched off, so the silence checked next is due to
    // the music setting alone.
    press("btnsound");
    press("btnmusic");
    EXPECT_FALSE(game::soundPlay::IsMusic());
    EXPECT_FALSE(shown("Music"));
    EXPECT_TRUE(game::soundPlay::IsSound());
}

TEST_F(Shell, ReloadBuildsTheMenuAfresh) {
    open();
    press("btnstore");
    // Taken after the first open, so the comparison below counts only the load that reload()
    // causes.
    const auto before = engine.scenesLoaded();
    menu().reload();
    // The new scene is looked for after a frame has run, not straight after the call, and the
    // panel check waits one frame more.
    frames(1);
    EXPECT_EQ(engine.scenesLoaded(), before + 1);
    EXPECT_EQ(engine.activeSceneName(), scenes::kMainMenuScene);
    frames(1);
    EXPECT_TRUE(shown("Panel_0")) << "a new menu starts at home";
}

}  // namespace menutest
