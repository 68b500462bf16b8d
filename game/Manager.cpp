#include "game/Manager.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Dice.hpp"
#include "game/GameLog.hpp"
#include "game/RelayedMessages.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "online/protocol/Messages.hpp"
#include "presentation/Ambience.hpp"
#include "presentation/DicePlace.hpp"
#include "presentation/Scaler.hpp"
#include "profile/playerinfo.hpp"
#include "sound/soundPlay.hpp"

namespace game {

using engine::GameObject;
using engine::Vec3;

void Manager::onAttach() {
    registerCall("WaitTime", [this] { WaitTime(); });
    registerCall("pinging", [this] { pinging(); });
    for (int page = 0; page < 3; ++page) {
        registerCall("showHelp_" + std::to_string(page), [this, page] { showHelp(page); });
        registerCall("hideHelp_" + std::to_string(page), [this, page] { hideHelp(page); });
    }
    registerCall("Zoom_", [this] { Zoom_(); });
    registerCall("retryConnection", [this] { retryConnection(); });
    registerCall("OnMenuClick", [this] { OnMenuClick(); });
    registerCall("btnmusicclick", [this] { btnmusicclick(); });
    registerCall("btnsoundclick", [this] { btnsoundclick(); });
    registerCall("exit", [this] { exit(); });
    registerCall("reloadScene", [this] { reloadScene(); });
    registerCall("spawnbirdJungle", [this] {
        if (!bird.empty()) spawnbirdJungle(*this, bird.front());
    });
    registerCall("spawnbirdMontain", [this] {
        if (!bird.empty()) spawnbirdMontain(*this, bird.front());
    });
    registerCall("RaiseSmoke", [this] { RaiseSmoke(*this, smoke); });
    registerCall("play2_3", [this] { soundPlay::PlaySound(map2_3); });
    registerChatCalls();
    fillPhrases();  // with the scene, so that its phrase buttons can be labelled
}

void Manager::onDestroy() {
    if (getinstance == this) getinstance = nullptr;
}

GameObject* Manager::squareObject(int number) const {
    // Pieces ask for the next square at every step; the board does not change in a match.
    // Remembered by number up to a bound well past the side branches (numbered from 1000).
    constexpr int kRemembered = 4 * kFirstBranchSquare;
    const bool remembered = number >= 0 && number < kRemembered;
    const auto slot = static_cast<std::size_t>(number);
    if (remembered && slot < squareIds_.size() && squareIds_[slot] != 0)
        if (GameObject* o = scene().byId(squareIds_[slot])) return o;
    GameObject* o = scene().find("waypoints/waypoint_" + std::to_string(number));
    if (o && remembered) {
        if (squareIds_.size() <= slot) squareIds_.resize(slot + 1, 0);
        squareIds_[slot] = o->id();
    }
    return o;
}

wapoint* Manager::square(int number) const {
    GameObject* o = squareObject(number);
    return o ? o->getComponent<wapoint>() : nullptr;
}

// ---- scene start ---------------------------------------------------------------------------

void Manager::start() {
    getinstance = this;
    gameendshow = Aiplayersready = playersready = false;
    findSceneObjects();
    switches.onSceneStart(engine().resources());
    turn = 0;
    if (onlinemode) {
        if (wait) wait->setActive(true);
        invokeRepeating("WaitTime", 0.1f, 1.0f);
        startRoutine(CheckNetwork());
    } else {
        startOffline();
    }
    AmbienceProps props{bird, butterfly, lava, smoke, batrigid};
    startAmbience(*this, scene().name(), props);
    if (engine().watched()) snapCamera();
}

void Manager::findSceneObjects() {
    engine::Resources& res = engine().resources();
    const std::array<std::string, 3> panels = {"/Canvas/ui/players/player_%d/avatarbg/avatar_",
                                               "/Canvas/Waiting/avatarbg_%d/avatar_",
                                               "/Canvas/endObj/bg/avatarbg_%d/avatar_"};
    std::array<std::array<std::vector<GameObject*>, 4>*, 3> lists = {&avatarUi_, &waitavatarUi_,
                                                                     &EndGame_Avatar_};
    for (std::size_t p = 0; p < panels.size(); ++p) {
        for (int s = 0; s < 4; ++s) {
            auto& list = (*lists[p])[static_cast<std::size_t>(s)];
            list.assign(18, nullptr);
            char prefix[96];
            std::snprintf(prefix, sizeof prefix, panels[p].c_str(), s);
            // "…/avatarbg/avatar_" + i: the holder once, then each picture under it.
            std::string holderPath(prefix);
            holderPath.resize(holderPath.rfind('/'));
            GameObject* holder = scene().find(holderPath);
            if (!holder || !holder->child("avatar_0")) continue;  // a scene built unwatched
            for (int i = 0; i < 18; ++i) {
                GameObject* pic = holder ? holder->child("avatar_" + std::to_string(i)) : nullptr;
                list[static_cast<std::size_t>(i)] = pic;
                if (!pic) continue;
                if (GameObject* a = pic->child("Avatar"))
                    if (auto* img = a->getComponent<engine::Image>())
                        img->sprite = res.loadSprite("Textures/avatar/img/" + std::to_string(s) +
                                                     "/" + std::to_string(i));
            }
        }
    }
}

void Manager::fillPhrases() {
    chat_txt = {"hi",           "hello",     "come on",     "girl or boy?",
                "boy",          "girl",      "yesss",       "heyyy",
                "i need to go", "Move!",     "your turn",   "role the dice",
                "no chance",    "next turn", "shit",        "hehe",
                "nice",         "why!",      "bad chance!", "what was this!",
                "so close!",    "bye"};
    Aichat = {"bye",
              "nice game",
              "byeee",
              "good game",
              "tanx",
              "great",
              "thank you ",
              "see you",
              "byeEe",
              "tanx for gaming",
              "",
              "good play",
              "",
              "",
              "i should go",
              "",
              "",
              "bye my friend",
              "",
              "",
              "byyye",
              ""};
}

void Manager::startOffline() {
    if (wait) wait->setActive(false);
    Server::username[0] = playerinfo::username();
    Server::userimg[0] = playerinfo::Avatar();
    Server::diceimg[0] = playerinfo::Dice();
    Server::username[1] = Server::Aiusername1;
    Server::username[2] = Server::Aiusername2;
    Server::username[3] = Server::Aiusername3;
    Server::userimg[1] = Server::Aiuserimg1;
    Server::userimg[2] = Server::Aiuserimg2;
    Server::userimg[3] = Server::Aiuserimg3;
    Server::diceimg[1] = Server::AiDice1;
    Server::diceimg[2] = Server::AiDice2;
    Server::diceimg[3] = Server::AiDice3;
    for (player* p : players) {
        if (!p) continue;
        p->gameObject().setActive(true);
        if (p->id > 0) p->AI = true;
    }
    startRoutine(Setready());
}

// ---- the turn ------------------------------------------------------------------------------

void Manager::findTurn(int lastturn) {
    if (lastturn < 0 || lastturn > 3) return;  // a seat number from outside that is no seat
    if (dice && dice->alarm) dice->alarm->gameObject().setActive(false);
    for (std::size_t s = 0; s < players.size(); ++s) {
        player* p = players[s];
        if (!p) continue;
        p->canMove = false;
        p->ready = false;
        p->heldMove.reset();  // a die held for the end of a walk back belongs to the turn
        if (p->role) p->role->setActive(false);
        if (p->myturn) p->myturn->setActive(false);
        if (p->opturn) p->opturn->setActive(false);
        emptyTimer(static_cast<int>(s));
        Vec3 pos = p->gameObject().localPosition();
        p->gameObject().setLocalPosition({pos.x, pos.y, 0});
    }
    beginTurnAt(lastturn == 3 ? 0 : lastturn + 1);
}

// Seats that cannot play are passed over here, one after another, never by a turn start
// handing on by itself. Passing over a caught seat frees it, so after one round only seats
// out of time-outs are still passed over, and they stay so: when a second round finds no
// seat that plays, nobody can ever play again and the match ends with no winner (every seat
// let its time run out three times; none of them earned the race).
void Manager::beginTurnAt(int first) {
    constexpr int kTwoRounds = 8;
    int s = first;
    for (int attempt = 0; attempt < kTwoRounds; ++attempt) {
        player* p = seat(s);
        if (!p || p->setTurn()) return;
        s = s == 3 ? 0 : s + 1;
    }
    winnerId = -1;
    EndingGame();
}

void Manager::DiceForPlayer(int pid, int id, int num_0, int num_1) {
    player* p = seat(pid);
    if (!p || !dice) return;
    p->remainStep_0 = num_0;
    p->remainStep_1 = num_1;
    dice->DiceState = DiceStates::Chosen;
    choiceHeard_ = true;
    logEvent(engine(), "choose", [&] {
        return nlohmann::json{{"seat", pid}, {"die", id}, {"first", num_0}, {"second", num_1}};
    });
    // A piece still walking back from a knock-back ends that walk first: a move started now
    // would end inside the walk back, with no landing to pass the turn on.
    if (moveMustWait(*p)) {
        p->heldMove = player::HeldMove{id, num_0};
        return;
    }
    walkChosenDie(*p, id, num_0);
}

// From the knock on: the piece is pushed (and counted where it will stop) a moment before it
// sets off.
bool Manager::anyWalkingBack() const {
    for (const player* p : players)
        if (p && (p->Attacked || p->knockedBackTo >= 0)) return true;
    return false;
}

bool Manager::moveMustWait(const player& p) const {
    return p.Attacked || (relayedPlay() && anyWalkingBack());
}

void Manager::walkBackEnded() {
    for (player* p : players)
        if (p && p->heldMove && !moveMustWait(*p)) {
            const player::HeldMove move = *p->heldMove;
            p->heldMove.reset();
            walkChosenDie(*p, move.die, move.steps);
        }
    if (relayedPlay() && relayed) relayed->applyWaiting();  // an outcome that waited for it
}

void Manager::walkChosenDie(player& p, int die, int steps) {
    if (p.lastPoint <= 999 && p.lastPoint + steps > endpoint) {
        p.handTurnOn(p.id, "die too high");
        return;
    }
    p.Selecteddice = {die, die == 0 ? 1 : 0};
    p.remainStep = steps;
    p.canMove = true;
}

// ---- per frame -----------------------------------------------------------------------------

void Manager::update(float dt) {
    if (GameEnd || !ready) return;
    if (relayedPlay() && relayed) relayed->applyWaiting();
    if (dice && dice->DiceState == DiceStates::Chosen && dice->alarm)
        dice->alarm->gameObject().setActive(false);
    if (turnTimerRuns()) runTurnTimer(dt);
    if (timeOutAwaited_) reportTimeOut();
    if (!engine().watched()) return;  // the rest only changes what is shown
    moveCamera(dt);
    moveMenuButtons();
}

bool Manager::turnTimerRuns() const {
    const player* p = seat(turn);
    return p && filler[static_cast<std::size_t>(turn)] && dice && p->ready && p->canMove &&
           dice->DiceState < DiceStates::Chosen && !timeOutAwaited_;
}

// The seconds left are counted apart from the bar, which only shows them: a float fill amount
// lowered frame by frame rounds by how the frames fall, and after 1200 frames of 1/60 s was
// still above 0, running out a frame later than one long skipped frame. A paused timer simply
// keeps what it has left.
void Manager::runTurnTimer(float dt) {
    player* p = seat(turn);
    if (const char* hint = dueHint(); hint && dice->alarm) {
        dice->alarm->sprite = engine().resources().loadSprite(hint);
        dice->alarm->gameObject().setActive(true);
    }
    TurnTimer& timer = timers_[static_cast<std::size_t>(turn)];
    if (timer.hasTimeLeft()) {
        timer.drain(dt);
        showTimer(static_cast<std::size_t>(turn));
        return;
    }
    emptyTimer(turn);
    if (relayedPlay()) {
        timeOutAwaited_ = true;
        return;
    }
    p->ready = false;
    p->minusRemainTime();
    p->handTurnOn(turn, "timeout");
}

// Sent by whichever device hosts: one that takes the hosting over from a host gone silent
// sends the time-out its predecessor never did.
void Manager::reportTimeOut() {
    if (timeOutSent_ || Server::Myturn != Server::hostid || !server) return;
    server->send(online::encode(online::TurnExpired{turn}));
    timeOutSent_ = true;
}

// This device's seat is hinted to throw once half its time is gone, and to choose a die once
// seven tenths are.
const char* Manager::dueHint() const {
    if (turn != Server::Myturn || turn < 0 || turn > 3 || !dice) return nullptr;
    const TurnTimer& timer = timers_[static_cast<std::size_t>(turn)];
    if (dice->DiceState == DiceStates::Idle && timer.below(0.5)) return "Textures/ui/nonity/0";
    if (timer.below(0.3) && dice->DiceState == DiceStates::Choosing) return "Textures/ui/nonity/1";
    return nullptr;
}

bool Manager::hintShows(const char* hint) const {
    const engine::Image* alarm = dice ? dice->alarm : nullptr;
    return alarm && alarm->gameObject().activeSelf() && alarm->sprite.path == hint;
}

void Manager::fillTimer(int seat) {
    if (seat < 0 || seat > 3) return;
    timeOutAwaited_ = timeOutSent_ = choiceHeard_ = false;
    timers_[static_cast<std::size_t>(seat)].fill();
    showTimer(static_cast<std::size_t>(seat));
}

void Manager::emptyTimer(int seat) {
    if (seat < 0 || seat > 3) return;
    timers_[static_cast<std::size_t>(seat)].empty();
    showTimer(static_cast<std::size_t>(seat));
}

void Manager::showTimer(std::size_t seat) {
    if (filler[seat]) filler[seat]->setFillAmount(timers_[seat].fillAmount());
}

void Manager::moveCamera(float dt) {
    if (!mycamera) return;
    // A share of the remaining way per frame; a long frame (a hitch, or a skipped stretch of a
    // fast run) arrives instead of swinging past the goal and back.
    const float t = std::min(4 * dt, 1.0f);
    const CameraGoal goal = cameraGoal();
    GameObject& cam = mycamera->gameObject();
    mycamera->orthographicSize = engine::lerp(mycamera->orthographicSize, goal.size, t);
    cam.setPosition(engine::lerp(cam.position(), Vec3{goal.centre.x, goal.centre.y, -10}, t));
}

// The scene opens on the whole board, fitted between the panels.
void Manager::snapCamera() {
    if (!mycamera) return;
    const CameraGoal goal = cameraGoal();
    mycamera->orthographicSize = goal.size;
    mycamera->gameObject().setPosition(Vec3{goal.centre.x, goal.centre.y, -10});
}

CameraGoal Manager::cameraGoal() const {
    const player* p = zoom ? seat(turn) : nullptr;
    const Vec3 piece = p ? p->gameObject().position() : Vec3{};
    const scaler* fit = mycamera ? mycamera->gameObject().getComponent<scaler>() : nullptr;
    if (!fit || fit->board.size().x <= 0) {
        // A scene that does not say where its board lies: the view of a board that fills
        // the reference screen.
        if (!zoom) return {{0, 0}, scaler::camsize};
        const engine::Vec2 at{std::clamp(piece.x, -0.56f, 0.56f), std::clamp(piece.y, -1.0f, 1.0f)};
        return {p ? at : engine::Vec2{}, scaler::camsize - 1.1f};
    }
    const FreeBand band = bandBetweenPanels();
    if (!zoom) return wholeBoardView(fit->board, band, kCanvasSize, scaler::camsize);
    const float size = scaler::camsize - 1.1f;
    if (!p) return {wholeBoardView(fit->board, band, kCanvasSize, size).centre, size};
    return followView(walkAhead(*p), fit->board, band, kCanvasSize, size);
}

// The piece and the squares a throw of six can take it to.
engine::Rect Manager::walkAhead(const player& p) const {
    const Vec3 piece = p.gameObject().position();
    engine::Rect focus{{piece.x, piece.y}, {piece.x, piece.y}};
    for (int n = p.lastPoint + 1; n <= std::min(p.lastPoint + 6, endpoint); ++n)
        if (const GameObject* sq = squareObject(n)) {
            const Vec3 at = sq->position();
            focus.min = {std::min(focus.min.x, at.x), std::min(focus.min.y, at.y)};
            focus.max = {std::max(focus.max.x, at.x), std::max(focus.max.y, at.y)};
        }
    return focus;
}

FreeBand Manager::bandBetweenPanels() const {
    // The turn start pops the active seat's panel up to a tenth above its rest scale (the
    // local seat) or to 0.85 (an opponent); the band leaves room for the largest, and for
    // the dice beside it. Every seat's dice are counted whoever holds the turn, so the
    // board does not shrink and grow from one turn to the next.
    std::array<engine::Rect, 8> reach{};
    std::size_t count = 0;
    const engine::Rect dicePart = dice ? diceSpan(dice->gameObject()) : engine::Rect{};
    for (std::size_t s = 0; s < 4; ++s) {
        const GameObject* panel = avatarUi[s];
        const auto* rt = panel ? panel->getComponent<engine::RectTransform>() : nullptr;
        if (!rt || !panel->activeInHierarchy()) continue;
        const float scale = std::max(initscale[s] + 0.1f, 0.85f);
        const engine::Vec2 half = rt->rect().size() * (0.5f * scale);
        const engine::Vec2 centre = rt->canvasRect().centre();
        reach[count++] = {centre - half, centre + half};
        if (!dice) continue;
        const bool local = static_cast<int>(s) == Server::Myturn;
        reach[count++] = diceReach(dicePart, dicePlaceBeside(local), centre, scale);
    }
    return freeBandBetween(std::span(reach.data(), count), kCanvasSize);
}

void Manager::moveMenuButtons() {
    auto towards = [](GameObject* b, Vec3 goal) {
        if (b) b->setLocalPosition(engine::lerp(b->localPosition(), goal, 0.1f));
    };
    // The menu unfolds down the canvas's right edge, beside the board rather than over the
    // opponents' panels along the top.
    Vec3 rest = btnMrnuGroup ? btnMrnuGroup->localPosition() : Vec3{};
    towards(btnchat, btnmenuState ? Vec3{0, -70, 0} : rest);
    towards(btnsound, btnmenuState ? Vec3{0, -140, 0} : rest);
    towards(btnmusic, btnmenuState ? Vec3{0, -210, 0} : rest);
    towards(btnback, btnmenuState ? Vec3{0, -280, 0} : rest);
    if (btnchatSticker)
        if (auto* rt = chatStickerRect()) {
            engine::Vec2 goal = btnchatSticker_ ? engine::Vec2{-50, 56} : engine::Vec2{-30, 56};
            engine::Vec2 at = rt->anchoredPosition();
            rt->setAnchoredPosition(at + (goal - at) * 0.1f);
        }
}

engine::RectTransform* Manager::chatStickerRect() {
    // Components stay on their object until it goes, so a layout once found is the one.
    if (chatStickerRectOf_ != btnchatSticker || !chatStickerRect_) {
        chatStickerRectOf_ = btnchatSticker;
        chatStickerRect_ =
            btnchatSticker ? btnchatSticker->getComponent<engine::RectTransform>() : nullptr;
    }
    return chatStickerRect_;
}

// ---- buttons -------------------------------------------------------------------------------

void Manager::showHelp(int page) {
    if (page >= 0 && page < 3 && helpgame[static_cast<std::size_t>(page)])
        helpgame[static_cast<std::size_t>(page)]->setActive(true);
}

void Manager::hideHelp(int page) {
    if (page >= 0 && page < 3 && helpgame[static_cast<std::size_t>(page)])
        helpgame[static_cast<std::size_t>(page)]->setActive(false);
}

void Manager::Zoom_() {
    zoom = !zoom;
    if (!btnzoom) return;
    if (auto* img = btnzoom->getComponent<engine::Image>())
        img->sprite = engine().resources().loadSprite(zoom ? "Textures/ui/btn/BTN-Eye-Zoomout"
                                                           : "Textures/ui/btn/BTN-Eye-Zoom");
}

void Manager::OnMenuClick() {
    if (button) soundPlay::PlaySound(button);
    btnmenuState = !btnmenuState;
}

void Manager::btnmusicclick() {
    switches.btnmusicclick(engine().resources());
}
void Manager::btnsoundclick() {
    switches.btnsoundclick(engine().resources());
}

void Manager::retryConnection() {
    if (!relayedPlay() || !server || ready || Started || GameEnd || lfw) return;
    if (dc) dc->setActive(false);
    server->OnStart();
}

void Manager::exit() {
    if (relayedPlay() && !GameEnd && server) {
        server->send(std::string(online::kLeft));
        server->close();
    }
    startRoutine(leave());
}

engine::Routine Manager::leave() {
    co_await engine::seconds(0.1f);
    engine().loadScene("MainMenu");
}

void Manager::reloadScene() {
    if (!Aimode && server) server->close();
    if (onlinemode && playerinfo::coin() < fee) {
        if (nomonry) nomonry->setActive(true);
        return;
    }
    if (onlinemode) Aimode = false;
    Server::lastscene = scene().name();
    engine().loadScene(scene().name());
}

// ---- computer seats' emoji -----------------------------------------------------------------

engine::Routine Manager::OnchatSticker_emoji_Ai(int id, int playerid) {
    co_await engine::seconds(static_cast<float>(engine().random().range(2, 4)));
    if (playerid < 0 || playerid > 3) co_return;
    auto s = static_cast<std::size_t>(playerid);
    if (Chatballon[s]) Chatballon[s]->setActive(false);
    if (emojishow[s]) emojishow[s]->gameObject().setActive(false);
    if (msgshow[s]) msgshow[s]->gameObject().setActive(false);
    if (emojishow[s]) {
        emojishow[s]->sprite =
            engine().resources().loadSprite("Textures/ui/chatsticker/emoji/" + std::to_string(id));
        emojishow[s]->gameObject().setActive(true);
    }
    if (Chatballon[s]) Chatballon[s]->setActive(true);
    logEvent(engine(), "emoji", [&] { return nlohmann::json{{"seat", playerid}, {"emoji", id}}; });
}

}  // namespace game
