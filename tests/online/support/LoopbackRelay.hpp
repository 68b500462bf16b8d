#pragma once

// An in-process stand-in for the game server, installed as the engine's WebSocket client. It
// keeps the relay's rules for the one client of the test: "create" puts it into a room (a new
// one, answered with "RoomCreated", unless the test has peers waiting in one), every further
// message comes back to the sender as the relay returns it to the whole room, and "xfull"
// closes the room to newcomers. The other clients of the room are scripted: the test lets
// peers join (the room list goes out) and speak (their texts arrive as relayed).
//
// Texts reach the client through its message callback, as from the receiving thread; open and
// error reports wait for the engine's network phase, like a real client's.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebSocket.hpp"
#include "online/protocol/Create.hpp"
#include "online/protocol/RoomList.hpp"

namespace onlinetest {

class LoopbackRelay final : public engine::WebSockets {
public:
    // --- What the test sets ---
    bool refuse = false;                    // connections fail with an error
    std::vector<online::RoomUser> waiting;  // peers already in the room the client joins
    bool returnMessages = true;             // false: the relay swallows what the client sends

    // --- What the test reads ---
    std::vector<std::string> received;  // every text the client sent, in order
    std::string url;                    // where the client last connected
    int connects = 0;
    bool roomClosed = false;  // "xfull" came
    int opened = 0;           // sockets made

    // --- The room's other clients ---
    void peerJoins(online::RoomUser user) {
        users_.push_back(std::move(user));
        deliver(online::buildRoomList(users_));
    }
    // A text as the relay passes it on from another client (or any text at all).
    void deliver(const std::string& text) {
        if (socket_ && socket_->alive && socket_->handlers.message) socket_->handlers.message(text);
    }
    // The connection drops, as a network error would.
    void fail(const std::string& why = "connection lost") {
        if (!socket_) return;
        socket_->alive = false;
        later_.push_back([s = socket_, why] {
            if (s->handlers.error) s->handlers.error(why);
        });
    }
    bool alive() const { return socket_ && socket_->alive; }

    std::unique_ptr<engine::WebSocket> open(double) override {
        ++opened;
        return std::make_unique<Socket>(*this);
    }
    void poll() override {
        for (auto& work : std::exchange(later_, {})) work();
    }
    bool pending() const override { return !later_.empty(); }

private:
    struct State {
        engine::WebSocket::Handlers handlers;
        bool alive = false;
    };
    class Socket final : public engine::WebSocket {
    public:
        explicit Socket(LoopbackRelay& relay) : relay_(relay) {}
        ~Socket() override { close(); }
        void connect(const std::string& where, Handlers handlers) override {
            relay_.connect(state_, where, std::move(handlers));
        }
        void send(const std::string& text) override {
            if (state_->alive) relay_.fromClient(text);
        }
        void close() override {
            state_->alive = false;
            state_->handlers = {};
        }
        bool isAlive() const override { return state_->alive; }

    private:
        LoopbackRelay& relay_;
        std::shared_ptr<State> state_ = std::make_shared<State>();
    };

    void connect(const std::shared_ptr<State>& state, const std::string& where,
                 engine::WebSocket::Handlers handlers) {
        ++connects;
        url = where;
        state->handlers = std::move(handlers);
        socket_ = state;
        if (refuse) {
            later_.push_back([state] {
                if (state->handlers.error) state->handlers.error("refused");
            });
            return;
        }
        later_.push_back([state] {
            state->alive = true;
            if (state->handlers.open) state->handlers.open();
        });
    }

    void fromClient(const std::string& text) {
        received.push_back(text);
        if (online::isCreate(text)) {
            auto create = online::parseCreate(text);
            if (waiting.empty()) {
                deliver("RoomCreated");
                if (create)
                    users_ = {{create->userName, create->mainAvatar, 0, create->diceNum, 0,
                               create->userId}};
                return;
            }
            users_ = waiting;
            if (create)
                users_.push_back(
                    {create->userName, create->mainAvatar, 0, create->diceNum, 0, create->userId});
            deliver(online::buildRoomList(users_));
            return;
        }
        if (text == "xfull") {
            roomClosed = true;
            return;
        }
        if (returnMessages) deliver(text);
    }

    std::shared_ptr<State> socket_;
    std::vector<online::RoomUser> users_;
    std::vector<std::function<void()>> later_;
};

}  // namespace onlinetest
