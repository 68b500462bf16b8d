#include "scenes/game/GameScene.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "game/RelayedMessages.hpp"
#include "online/Server.hpp"
#include "presentation/Scaler.hpp"
#include "scenes/game/GameSceneParts.hpp"
#include "sound/soundPlay.hpp"

namespace scenes {

using engine::GameObject;

namespace {
// What a player must see of the board: every square with its painted number below it, and
// the start pad where the pieces wait (scene units, as the board pictures draw them).
engine::Rect boardExtent(const game::BoardData& board) {
    constexpr float kTileHalf = 0.26f, kNumberBelow = 0.44f;
    constexpr engine::Vec2 kStartPadHalf{0.47f, 0.25f};
    engine::Rect r{board.start - kStartPadHalf, board.start + kStartPadHalf};
    for (const auto& sq : board.squares) {
        r.min = {std::min(r.min.x, sq.x - kTileHalf), std::min(r.min.y, sq.y - kNumberBelow)};
        r.max = {std::max(r.max.x, sq.x + kTileHalf), std::max(r.max.y, sq.y + kTileHalf)};
    }
    return r;
}
}  // namespace

void buildGameScene(engine::Scene& scene, std::shared_ptr<const game::BoardData> boardData) {
    const game::BoardData& board = *boardData;
    game::Manager::mapid = board.mapid;
    engine::Resources& res = scene.engine().resources();

    GameObject& camera = scene.create("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 0, -10});
    auto& cam = camera.addComponent<engine::Camera>();
    cam.orthographicSize = 6.4f;
    camera.addComponent<game::scaler>().board = boardExtent(board);

    GameObject& sound = scene.create("SoundPlayer");
    sound.addComponent<engine::AudioSource>();
    sound.addComponent<game::soundPlay>();

    // The session starts before the controller: its start resets the seat table that the
    // controller then fills for an offline match.
    GameObject& session = scene.create("Server");
    auto& server = session.addComponent<game::Server>();

    GameObject& managerObj = scene.create("Manager");
    auto& m = managerObj.addComponent<game::Manager>();
    m.server = &server;
    // The session hands every message it reads to the controller's side of it.
    auto& relayed = managerObj.addComponent<game::RelayedMessages>();
    relayed.manager = &m;
    m.relayed = &relayed;
    server.handler = &relayed;
    m.mycamera = &cam;
    m.endpoint = board.endpoint;
    m.fee = board.fee;
    m.prize = board.prize;
    m.board = std::move(boardData);
    detail::fillClips(res, m);

    GameObject& music = scene.create("Music");
    auto& musicSource = music.addComponent<engine::AudioSource>();
    musicSource.clip = res.loadClip("Sounds/music/map_" + std::to_string(board.mapid));
    musicSource.playWhenShown = true;
    m.musicObj = &music;
    m.switches.musicObj = &music;

    detail::buildBoardArt(scene, board);
    detail::buildBoard(scene, board, m);
    detail::buildCanvas(scene, m);
    detail::buildDice(scene, m);
    detail::buildSeats(scene, board, m);
    detail::buildProps(scene, board, m);
}

}  // namespace scenes
