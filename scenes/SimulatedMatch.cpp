#include "scenes/SimulatedMatch.hpp"

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "game/Manager.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace scenes {

namespace {
// The player's id and guest name come from a source of their own. The computer seats' names
// are drawn from the game's source again when one equals the player's, so a name drawn from
// the system's entropy would now and then change a match: it is drawn from the seed instead.
constexpr std::uint64_t kIdentitySalt = 0x6A09E667F3BCC908ull;
}  // namespace

MatchSummary playSimulatedMatch(const SimulatedMatch& match) {
    engine::Engine engine(match.seed);
    // Nobody reads which pictures and sounds the match asked for.
    engine.resources().setLogging(false);
    registerScenes(engine);
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Random identity(match.seed ^ kIdentitySalt);
    game::playerinfo::useStore(&prefs, &identity, &engine.clock());
    prepareOfflineMatch(engine);
    // Nobody watches: the scene is built without what only the eye reads (see buildGameScene).
    engine.setWatched(match.buildWhole);
    engine.loadScene(match.scene);
    autoplaySeatZero(engine);
    engine::LoopOptions loop;
    loop.fast = true;
    loop.timeLimit = match.maxGameSeconds;
    loop.skipIdleFrames = !match.everyFrame;
    loop.watched = false;
    loop.finished = matchOver;
    const auto run = engine::runFixedSteps(engine, loop);
    MatchSummary s;
    if (const game::Manager* m = game::Manager::getinstance) {
        s.winner = m->GameEnd ? m->winnerId : -1;
        s.turns = m->turnsPlayed;
        s.kindHits = m->kindHits;
    }
    s.seconds = run.gameSeconds;
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    return s;
}

}  // namespace scenes
