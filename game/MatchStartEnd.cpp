// The frame of a match: the online waiting countdown with its fallback to a local match, the
// start sequence, and the end shown once with the counters and coins.

#include <cstdio>

#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/GameLog.hpp"
#include "game/Manager.hpp"
#include "game/SeatProgress.hpp"
#include "game/board/BoardRules.hpp"
#include "game/player.hpp"
#include "sound/soundPlay.hpp"
#include "online/Server.hpp"
#include "presentation/EndScreen.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {
// The profile counts a match changes, each logged with its old and new value.
void changeCoins(engine::Engine& eng, int by) {
    const int old = playerinfo::coin();
    playerinfo::setCoin(old + by);
    logEvent(eng, "coins", [&] {
        return nlohmann::json{{"old", old}, {"new", playerinfo::coin()}};
    });
}
void countWin(engine::Engine& eng) {
    const int old = playerinfo::WinCount();
    playerinfo::setWinCount(old + 1);
    logEvent(eng, "wins", [&] {
        return nlohmann::json{{"old", old}, {"new", playerinfo::WinCount()}};
    });
}
void countLoss(engine::Engine& eng) {
    const int old = playerinfo::LoseCount();
    playerinfo::setLoseCount(old + 1);
    logEvent(eng, "losses", [&] {
        return nlohmann::json{{"old", old}, {"new", playerinfo::LoseCount()}};
    });
}

EndSummary summaryOf(const Manager& m) {
    EndSummary summary;
    summary.winner = m.winnerId;
    if (m.dice) summary.dice = m.dice->tally;
    for (std::size_t s = 0; s < summary.seats.size(); ++s) {
        SeatResult& r = summary.seats[s];
        r.name = Server::username[s];
        r.avatar = Server::userimg[s];
        if (const player* p = m.players[s]) {
            r.avatar = p->avatarindex;
            r.square = p->lastPoint;
            r.progress = pathProgress(m.board.get(), p->lastPoint, m.endpoint);
        }
    }
    return summary;
}
}  // namespace

void Manager::WaitTime() {
    if (!server || server->connection == 0 || RemainTime <= 0) return;
    --RemainTime;
    if (txtRemainTime) {
        char text[16];
        std::snprintf(text, sizeof text, "00:%02d", RemainTime);
        txtRemainTime->text = text;
    }
    int r = engine().random().range(0, 2);
    if (RemainTime < r && !ready && !matchfind && !Aimode) {
        server->close();
        if (wait) wait->setActive(false);
        Aimode = true;
        for (int s = 0; s < 2; ++s)
            if (player* p = seat(s)) p->gameObject().setActive(true);
        startRoutine(Setready());
    }
}

engine::Routine Manager::Setready() {
    matchfind = true;
    cancelInvoke("WaitTime");
    co_await engine::seconds(2.5f);
    if (wait) wait->setActive(false);
    Zoom_();
    co_await engine::seconds(1.0f);
    ready = true;
    logEvent(engine(), "start", [&] { return nlohmann::json{{"scene", scene().name()}}; });
    // The first turn is opened through the ordinary turn start: it fills seat 0's timer,
    // resets the dice and shows its markers, as every later turn does.
    beginTurnAt(0);
    if (onlinemode) {
        changeCoins(engine(), -fee);
        setCoin();
    }
    // Offline the alive tick only counts, so a fast run need not stop for it.
    invokeRepeating("pinging", 0.1f, 1.0f,
                    onlinemode ? engine::CallTiming::OnTime : engine::CallTiming::AnyFrame);
    if (Aimode) {
        Server::Myturn = 0;
        if (player* p = seat(0); p && p->myturn) p->myturn->setActive(true);
    }
    if (onlinemode) {
        if (Server::Myturn == 0)
            if (player* p = seat(0); p && p->myturn) p->myturn->setActive(true);
        if (Server::Myturn == 1)
            if (player* p = seat(1); p && p->opturn) p->opturn->setActive(true);
    }
    if (!playerinfo::firstGamehelp()) playerinfo::setFirstGamehelp(1);
    if (Server::lastscene == scene().name()) startRoutine(getfake());
}

void Manager::EndingGame() {
    if (gameendshow) return;
    gameendshow = true;
    GameEnd = true;
    logEvent(engine(), "end", [&] { return nlohmann::json{{"winner", winnerId}}; });
    if (lfw) return;
    engine::Tweens& tweens = scene().tweens();
    if (GameEndobj) {
        GameEndobj->setActive(true);
        tweens.scale(*GameEndobj, {1, 1, 1}, 0.1f);
        if (engine::GameObject* bg = GameEndobj->child("bg"))
            if (engine::GameObject* o = bg->child("summary"))
                if (auto* screen = o->getComponent<EndScreen>()) screen->show(summaryOf(*this));
    }
    stillBoardBehindEnd();
    auto showWin = [&] {
        for (std::size_t i = 0; i < 2 && i < winEffect.size(); ++i)
            if (winEffect[i]) winEffect[i]->setActive(true);
        countWin(engine());
    };
    auto showLoss = [&] {
        if (loseEffect) loseEffect->setActive(true);
        countLoss(engine());
    };
    auto showAvatar = [&](int slot, bool scaleIn) {
        auto& pics = EndGame_Avatar_[static_cast<std::size_t>(slot)];
        int avatar = Server::userimg[static_cast<std::size_t>(slot)];
        if (avatar < 0 || avatar >= static_cast<int>(pics.size())) return;
        engine::GameObject* pic = pics[static_cast<std::size_t>(avatar)];
        if (!pic) return;
        if (scaleIn)
            tweens.scale(*pic, {1, 1, 1}, 0.1f);
        else
            pic->setLocalScale(1);
    };
    if (Aimode) {
        bool won = Server::Myturn == 0 && winnerId == 0;
        if (won) {
            showWin();
            soundPlay::PlaySound(winSound);
            if (!offlinemode) changeCoins(engine(), prize);
        } else {
            showLoss();
        }
        showAvatar(0, true);
    } else {
        bool won = winnerId == Server::Myturn;
        if (won)
            showWin();
        else
            showLoss();
        // Seat 0 shows its own avatar in slot 0; every other device shows seat 1's in slot 1.
        if (Server::Myturn == 0)
            showAvatar(0, true);
        else
            showAvatar(1, false);
        if (won) {
            soundPlay::PlaySound(winSound);
            changeCoins(engine(), prize);
        }
    }
    setCoin();
}

void Manager::stillBoardBehindEnd() {
    // The match is over: nothing behind the panel should look as if a turn were running.
    for (std::size_t s = 0; s < players.size(); ++s) {
        if (filler[s]) filler[s]->gameObject().setActive(false);
        if (player* p = players[s])
            for (engine::GameObject* marker : {p->role, p->myturn, p->opturn})
                if (marker) marker->setActive(false);
    }
    if (dice) {
        if (dice->alarm) dice->alarm->gameObject().setActive(false);
        dice->gameObject().setActive(false);
    }
}

}  // namespace game
