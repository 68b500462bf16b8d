// How the devices of an online match notice that one of them has gone silent, and how the
// match keeps a host. Every device but seat 3's sends an alive tick ("g") once a second and
// hears everybody's come back; a device that still hears its own ticks and finds the host's
// ten seconds stale declares the host lost and moves hosting to the next seat a person plays,
// and the host declares any other silent seat lost. A device that no longer hears its own
// ticks has lost its connection itself and accuses nobody.
//
// Beside it runs the connectivity probe: while a well-known page cannot be fetched the game
// is frozen (time scale 0) with the disconnection panel shown.

#include "engine/core/Engine.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "online/protocol/Messages.hpp"

namespace game {

namespace {
// Seconds of ticks a seat may miss before it counts as silent.
constexpr int kSilence = 10;
// Real seconds between two probes.
constexpr float kProbePause = 3.0f;

bool isSeat(int s) {
    return s >= 0 && s <= 3;
}
}  // namespace

void Manager::pinging() {
    ++ping_;
    const int me = Server::Myturn;
    const player* mine = seat(me);
    // Seat 3 never ticks; nor does a seat the computer plays.
    if (onlinemode && ready && !Aimode && me >= 0 && me <= 2 && mine && !mine->AI && server)
        server->send(online::encode(online::Alive{me, ping_}));
    checkping();
}

void Manager::checkping() {
    if (!onlinemode || !ready || GameEnd || Aimode || !server) return;
    const int me = Server::Myturn;
    // A device with no seat has no ticks of its own to go by.
    if (!isSeat(me)) return;
    auto silent = [this](int s) { return ping[static_cast<std::size_t>(s)] + kSilence < ping_; };
    if (silent(me)) return;  // this device is the one cut off
    // Once hosting has passed seat 3 there is no host left to miss.
    if (isSeat(Server::hostid) && silent(Server::hostid)) {
        server->send(online::encode(online::Lost{Server::hostid}));
        setHost();
    }
    if (me != Server::hostid) return;
    for (int s = 0; s <= 2; ++s) {
        const player* p = seat(s);
        if (silent(s) && !(p && p->AI)) server->send(online::encode(online::Lost{s}));
    }
}

void Manager::setHost() {
    ++Server::hostid;
    while (Server::hostid <= 3) {
        const player* p = seat(Server::hostid);
        if (!(p && p->AI)) break;
        ++Server::hostid;
    }
}

namespace {
// The probe's freeze belongs to the game scene: a scene that ends frozen (the player left, or
// replayed, while the network was away) must not leave the next scene frozen with it.
struct ThawOnEnd {
    engine::Time& time;
    bool froze = false;
    ~ThawOnEnd() {
        if (froze && time.timeScale() == 0) time.setTimeScale(1);
    }
};
}  // namespace

engine::Routine Manager::CheckNetwork() {
    if (probePage.empty()) co_return;
    ThawOnEnd thaw{engine().time()};
    for (;;) {
        const engine::HttpResult answer = co_await engine().http().get(probePage);
        engine::Time& time = engine().time();
        if (answer.ok && time.timeScale() == 0) {
            if (dc) dc->setActive(false);
            time.setTimeScale(1);
            thaw.froze = false;
        } else if (!answer.ok && time.timeScale() == 1) {
            if (dc) dc->setActive(true);
            time.setTimeScale(0);
            thaw.froze = true;
        }
        co_await engine::realtimeSeconds(kProbePause);
    }
}

}  // namespace game
