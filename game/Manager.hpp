#pragma once

// The scene controller of a game scene: the play mode, the four seats, the dice, whose turn
// it is and its timer, the board camera, the in-game menu, and the start and end of a match.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/random/Random.hpp"
#include "engine/resources/AudioClip.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ScriptedDraws.hpp"
#include "game/TurnTimer.hpp"
#include "presentation/CameraFit.hpp"
#include "sound/SoundSwitches.hpp"

namespace engine {
class InputField;
class RectTransform;
class Scrollbar;
}  // namespace engine

namespace game {

struct BoardData;
class player;
class Dice;
class RelayedMessages;
class Server;
class wapoint;

class Manager final : public engine::Component {
public:
    // Play mode and map, set by the menu before a game scene loads; they outlive scenes.
    static inline bool onlinemode = false;
    static inline bool Aimode = true;
    static inline bool offlinemode = true;
    static inline int mapid = 0;
    static inline Manager* getinstance = nullptr;
    // The web backend's base URL, set by a program that talks to it. Empty: the match sends
    // no requests at all, so rule tests, simulations and headless runs stay off the network.
    static inline std::string backendHost;

    // Local play: everything is computed here. Relayed play: the game server relays it.
    static bool localPlay() { return !onlinemode || Aimode; }
    static bool relayedPlay() { return onlinemode && !Aimode; }

    int turn = 0;
    bool ready = false;
    std::array<player*, 4> players{};  // the seat records, in seat order ("player")
    Dice* dice = nullptr;
    std::vector<engine::Animator*> snakeObj;
    int fee = 0;
    int prize = 0;
    std::array<engine::Image*, 4> filler{};
    Server* server = nullptr;
    RelayedMessages* relayed = nullptr;  // the moves the session hands over, in relay order
    std::array<engine::GameObject*, 4> avatarUi{};
    std::array<std::vector<engine::GameObject*>, 4> avatarUi_;  // avatarUi_0 … _3
    std::vector<engine::GameObject*> waitavatarUi;
    std::array<std::vector<engine::GameObject*>, 4> waitavatarUi_;  // waitavatarUi_0 … _3
    std::array<engine::Text*, 4> Waitusername{};                    // Waitusername_0 … _3
    engine::Text* yourcolor = nullptr;
    engine::Text* ServerState = nullptr;
    engine::Text* txtRemainTime = nullptr;
    int RemainTime = 30;
    std::array<std::vector<engine::GameObject*>, 4> EndGame_Avatar_;  // EndGame_Avatar_0 … _3
    std::vector<engine::GameObject*> winEffect;
    engine::GameObject* loseEffect = nullptr;
    bool GameEnd = false;
    engine::GameObject* GameEndobj = nullptr;
    engine::GameObject* wait = nullptr;
    std::array<engine::GameObject*, 4> Chatballon{};
    std::array<engine::Text*, 4> msgshow{};
    std::array<engine::Image*, 4> emojishow{};
    bool zoom = false;
    engine::Camera* mycamera = nullptr;
    engine::GameObject* btnMrnuGroup = nullptr;
    engine::GameObject* btnzoom = nullptr;
    engine::GameObject* btnmusic = nullptr;
    engine::GameObject* btnsound = nullptr;
    engine::GameObject* btnback = nullptr;
    engine::GameObject* btnchat = nullptr;
    engine::GameObject* btnchatSticker = nullptr;
    bool btnchatSticker_ = false;
    bool btnmenuState = false;
    engine::AudioClip button, Coin, ding, fingersnap, hissy_monster, hitOrthrow, Ladder, map2_3,
        single_dice, snake_hiss, spider_bite, teleport, winSound, wrong, iced;
    engine::GameObject* evil = nullptr;
    engine::GameObject* musicObj = nullptr;
    std::array<std::string, 22> chat_txt;
    std::array<std::string, 22> Aichat;
    int endpoint = 100;
    // The map's board: the rules read its rows, branches and never-swapped squares.
    std::shared_ptr<const BoardData> board;
    int winnerId = -1;
    std::array<engine::GameObject*, 3> helpgame{};
    bool matchfind = false;
    engine::GameObject* nomonry = nullptr;
    engine::GameObject* dc = nullptr;
    int ping_ = 0;
    std::array<int, 4> ping{};
    bool lfw = false;
    std::vector<engine::Animator*> lava, smoke, butterfly;
    std::vector<engine::Template> bird;
    engine::Body2D* batrigid = nullptr;
    bool gameendshow = false;
    bool Started = false;
    int AiStep = 0;
    int turnsPlayed = 0;             // turns begun this match, for summaries
    double turnBegan = 0;            // game time the current turn began, for scripted presses
    ScriptedDraws draws;             // outcomes a scenario gives in advance
    std::array<int, 12> kindHits{};  // landings on each square kind, for balancing
    bool Aiplayersready = false;
    bool playersready = false;
    std::array<float, 4> initscale{1, 0.7f, 0.7f, 0.7f};
    std::vector<std::string> fake;
    SoundSwitches switches;  // the music and sound buttons of the in-game menu

    void onAttach() override;
    void start() override;
    void onDestroy() override;
    void update(float dt) override;
    double nextEventIn() const override;

    void findTurn(int lastturn);
    void beginTurnAt(int first);
    void walkChosenDie(player& p, int die, int steps);
    void DiceForPlayer(int pid, int id, int num_0, int num_1);

    // Walks back from a knock-back. In relayed play every device starts a relayed move when
    // its message arrives, and messages arrive at different moments on different devices; a
    // move that began while another piece was still walking back could then land while that
    // piece stands on another square on each device. So there a move waits for every walk
    // back to end: each device sees the same pieces at rest when it lands.
    bool anyWalkingBack() const;
    bool moveMustWait(const player& p) const;
    void walkBackEnded();

    // Match start and end.
    void WaitTime();
    engine::Routine Setready();
    void EndingGame();
    void stillBoardBehindEnd();  // the timer bars, turn markers and dice go when the end shows

    // Backend requests of a match; nothing is sent while `backendHost` is empty.
    void setCoin();             // the coin balance and counters, sent and forgotten
    engine::Routine getfake();  // new names for the computer seats of a replay
    void showComputerNames();   // the seat panels of a local match take the seat table's names

    // Buttons.
    void showHelp(int page);
    void hideHelp(int page);
    void Zoom_();
    void OnMenuClick();
    void btnmusicclick();
    void btnsoundclick();
    void exit();
    // The retry button of the disconnection panel: connects again while the room is still
    // being filled. Once the match has begun a new connection would only open another room,
    // so it does nothing then.
    void retryConnection();
    void reloadScene();

    // Computer seats: the filling of an online room's empty seats, and their emoji.
    engine::Routine SetAiStep();
    void SetAiplayer();
    engine::Routine OnchatSticker_emoji_Ai(int id, int playerid);

    // ---- Seat panels and the in-match chat (SeatPanels.cpp, Chat.cpp) ----
    engine::GameObject* stickerChat = nullptr;              // the sticker panel
    std::array<engine::GameObject*, 2> chatStickerpanel{};  // its pages: phrases, emoji
    engine::Image* chatSticker_txt = nullptr;               // its tab buttons
    engine::Image* chatSticker_emoji = nullptr;
    engine::GameObject* Chat = nullptr;  // the end-of-match chat window
    engine::Text* txtchat = nullptr;     // its history
    engine::InputField* txtchatSend = nullptr;
    engine::Text* txtchatSendfa = nullptr;  // the typed line as it is shown
    engine::Text* txtchatTyp = nullptr;     // who is typing
    engine::Scrollbar* scbar = nullptr;

    void SetupGameOppnent();  // this device sits at seat `Server::Myturn`, 1 to 3
    void OnBtnStickerClick();
    void OnchatSticker(int id);
    void OnchatSticker_txt(int id);
    void OnchatSticker_emoji(int id);
    void onchatsendchange();
    void chat();
    engine::Routine activechat();
    void chattyp();
    void OnchatSticker_txt_net(int turn_, int id);
    void OnchatSticker_emoji_net(int turn_, int id);
    void chatNet(int id, const std::string& str);
    void chattypNet(int id);
    void chatclrNet(int id);
    // The end panel's chat button: the first press runs activechat, later ones show the
    // window again.
    void openEndChat();
    void closeEndChat();

    // Liveness of online play (Liveness.cpp): the alive ticks started by the match start, the
    // silence checks, the host hand-over, and the connectivity probe started with the scene.
    void pinging();
    void checkping();
    void setHost();
    engine::Routine CheckNetwork();
    // The page the probe fetches (net.probe), set by a program that talks to the network;
    // empty: no probe, so tests and simulations never freeze for want of a network.
    static inline std::string probePage;

    // Each seat's turn timer, shown by its bar in `filler`; only the current seat's runs.
    // In relayed play a move sent at the last moment and the host's time-out cross on the
    // way, and each device's timer runs out at its own moment: only the relay's order can
    // tell which came first. So there a timer that runs out only waits; the host sends the
    // time-out, every device marks it when the relay brings it back, and a time-out that
    // comes after the seat's relayed choice is no time-out (`choiceHeard`).
    bool timeOutAwaited() const { return timeOutAwaited_; }
    bool choiceHeard() const { return choiceHeard_; }
    bool timeOutSent() const { return timeOutSent_; }
    void fillTimer(int seat);   // a full turn time, as a turn or an extra throw begins
    void emptyTimer(int seat);  // no time left, as the turn is handed on
    // Null for a seat number out of range. Both are asked for in every frame.
    const TurnTimer* timer(int seat) const {
        return seat >= 0 && seat < 4 ? &timers_[static_cast<std::size_t>(seat)] : nullptr;
    }
    player* seat(int index) const {
        if (index < 0 || index >= static_cast<int>(players.size())) return nullptr;
        return players[static_cast<std::size_t>(index)];
    }
    engine::GameObject* squareObject(int number) const;
    wapoint* square(int number) const;

private:
    void findSceneObjects();
    mutable std::vector<std::uint64_t> squareIds_;  // by square number: found so far, 0 not yet
    void fillPhrases();
    void startOffline();
    // The current seat's timer runs while its piece may move and no die is chosen yet.
    bool turnTimerRuns() const;
    void runTurnTimer(float dt);  // only while it runs
    void reportTimeOut();         // the host's "tde", once a turn
    void showTimer(std::size_t seat);
    const char* dueHint() const;  // the sprite of the hint due now, or null
    bool hintShows(const char* hint) const;
    void moveCamera(float dt);
    void snapCamera();
    CameraGoal cameraGoal() const;
    engine::Rect walkAhead(const player& p) const;
    FreeBand bandBetweenPanels() const;
    void moveMenuButtons();
    engine::RectTransform* chatStickerRect();
    engine::Routine leave();
    void registerChatCalls();
    void closeStickerPanel();
    void showSticker(int seat, int phrase, int emoji);  // -1: not that kind
    void layOutHistory();
    std::string seatName(int seat) const;
    bool chatStarted_ = false;

    std::array<TurnTimer, 4> timers_{};
    bool timeOutAwaited_ = false;
    bool timeOutSent_ = false;
    bool choiceHeard_ = false;
    // The draws of the computer seats' fetched names and avatars: a request finishes when the
    // network lets it, so these draws stay off the match's own random source.
    engine::Random namesRandom_;

    // The sticker button's layout, looked up once: the menu buttons move every frame.
    engine::GameObject* chatStickerRectOf_ = nullptr;
    engine::RectTransform* chatStickerRect_ = nullptr;
};

}  // namespace game
