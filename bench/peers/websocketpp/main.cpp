// A peer of dicerace-relay for its benchmark only: the same rooms of four on websocketpp
// (its Boost.Asio transport, one thread), written as a websocketpp user would write it. See
// the README ("The relay").
//
//   dicerace-websocketpp-peer --port 0   # prints "listening on 127.0.0.1:PORT" on stderr

#include <algorithm>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

#include "online/protocol/Create.hpp"
#include "online/protocol/Messages.hpp"
#include "online/protocol/RoomList.hpp"

namespace {

// Seats connections four to a room by friend code and relays each room's text messages to all of
// its members, the sender included. A connection's first message must be a create request, which
// puts it in the open room of its code or starts one; what it sends later is handled through the
// room pointer kept in the connection. The lobby owns the rooms, and a room lives until its last
// member leaves. Everything runs on the one thread inside server.run(), so the shared maps need no
// locks.
struct Room;

// Each connection's seat in the lobby, kept in the connection itself.
struct PeerConfig : websocketpp::config::asio {
    typedef PeerConfig type;
    struct connection_base {
        // Null before the connection is seated and again after it has left, which is how the lobby
        // tells a first message from a later one.
        Room* room = nullptr;
    };
};

using Server = websocketpp::server<PeerConfig>;
using Hdl = websocketpp::connection_hdl;
using Opcode = websocketpp::frame::opcode::value;

struct Room {
    std::string friendCode;
    bool open = true;  // not yet four, no "xfull", nobody left
    std::vector<Hdl> members;
    // Grows in step with members while the room is open. A departure doesn't shorten it, but it
    // also closes the room, so no further list is built from it.
    std::vector<online::RoomUser> users;
};

class Lobby {
public:
    explicit Lobby(Server& server) : server_(server) {}

    void onMessage(Hdl hdl, const Server::message_ptr& message) {
        Server::connection_ptr con = server_.get_con_from_hdl(hdl);
        if (message->get_opcode() != Opcode::text) {
            return con->close(websocketpp::close::status::unsupported_data, "");
        }
        const std::string& text = message->get_payload();
        if (!con->room) return first(hdl, con, text);
        // Without a '#', find gives npos and the whole text is the name.
        std::string_view name = std::string_view(text).substr(0, text.find('#'));
        if (name == online::kRoomFull) {
            closeRoom(*con->room);
        } else if (name == online::kLeft) {
            // Leaving first takes the connection out of the broadcasts before it closes. The close
            // handler then calls leave again and finds a null room.
            leave(hdl, con);
            con->close(websocketpp::close::status::normal, "");
        } else if (!online::isCreate(text)) {
            // The sender gets its own message back too. A second create from a seated connection
            // is dropped.
            for (const Hdl& m : con->room->members) server_.send(m, message);
        }
    }

    void onClose(Hdl hdl) { leave(hdl, server_.get_con_from_hdl(hdl)); }

private:
    void first(Hdl hdl, const Server::connection_ptr& con, const std::string& text) {
        std::optional<online::CreateRequest> create;
        if (online::isCreate(text)) create = online::parseCreate(text);
        if (!create) return con->close(websocketpp::close::status::policy_violation, "");
        Room& room = roomFor(create->friendRoomCode);
        room.members.push_back(hdl);
        room.users.push_back({create->userName, create->mainAvatar, create->gameAvatar,
                              create->diceNum, create->gameRing, create->userId});
        con->room = &room;
        if (room.members.size() == 1) return server_.send(hdl, "RoomCreated", Opcode::text);
        const std::string list = online::buildRoomList(room.users);
        for (const Hdl& m : room.members) server_.send(m, list, Opcode::text);
        // The fourth create closes the room after its list has gone out, so a fifth with the same
        // code starts a new room.
        if (room.members.size() >= 4) closeRoom(room);
    }

    Room& roomFor(const std::string& code) {
        auto found = open_.find(code);
        if (found != open_.end()) return *found->second;
        auto room = std::make_unique<Room>();
        room->friendCode = code;
        Room* r = room.get();
        rooms_.emplace(r, std::move(room));
        open_.emplace(code, r);
        return *r;
    }

    void closeRoom(Room& room) {
        // Closing twice must do nothing: by then the code may belong to a newer open room, whose
        // entry the erase would remove.
        if (!room.open) return;
        room.open = false;
        open_.erase(room.friendCode);
    }

    void leave(Hdl hdl, const Server::connection_ptr& con) {
        Room* room = con->room;
        if (!room) return;
        con->room = nullptr;
        auto& members = room->members;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const Hdl& m) {
                                         // Connection handles are weak pointers without ==, so two
                                         // are the same when neither is ordered before the other
                                         // by owner.
                                         return !m.owner_before(hdl) && !hdl.owner_before(m);
                                     }),
                      members.end());
        // One departure closes the room for good: with three of four left, nobody can take the
        // empty seat.
        if (!members.empty()) return closeRoom(*room);
        // This comes before the erase below, which destroys the room and its friendCode.
        if (room->open) open_.erase(room->friendCode);
        rooms_.erase(room);
    }

    Server& server_;
    std::unordered_map<Room*, std::unique_ptr<Room>> rooms_;
    std::unordered_map<std::string, Room*> open_;  // the one open room of each friend code
};

int portFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        // A "--port" given last has no value and is passed over, leaving the default.
        if (std::string_view(argv[i]) == "--port") return std::atoi(argv[i + 1]);
    }
    return 8050;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a socket the peer has closed would otherwise end the process.
    std::signal(SIGPIPE, SIG_IGN);
    Server server;
    server.clear_access_channels(websocketpp::log::alevel::all);
    server.clear_error_channels(websocketpp::log::elevel::all);
    server.init_asio();
    server.set_reuse_addr(true);
    server.set_max_message_size(4096);
    Lobby lobby(server);
    server.set_socket_init_handler([](Hdl, boost::asio::ip::tcp::socket& s) {
        boost::system::error_code ignored;
        s.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    });
    server.set_message_handler(
        [&lobby](Hdl hdl, const Server::message_ptr& m) { lobby.onMessage(hdl, m); });
    server.set_close_handler([&lobby](Hdl hdl) { lobby.onClose(hdl); });
    websocketpp::lib::error_code ec;
    server.listen(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                                 static_cast<unsigned short>(portFrom(argc, argv))),
                  ec);
    if (ec) {
        std::fprintf(stderr, "dicerace-websocketpp-peer: cannot listen: %s\n",
                     ec.message().c_str());
        return 1;
    }
    boost::system::error_code unknown;
    // With port 0 the system picks the port, so the real one is read back from the listening
    // socket.
    auto local = server.get_local_endpoint(unknown);
    std::fprintf(stderr, "dicerace-websocketpp-peer: listening on 127.0.0.1:%d\n", local.port());
    server.start_accept();
    boost::asio::signal_set signals(server.get_io_service(), SIGINT, SIGTERM);
    // Stopping the server makes run() return, and the process exits with 0.
    signals.async_wait([&server](const boost::system::error_code&, int) { server.stop(); });
    server.run();
    return 0;
}
