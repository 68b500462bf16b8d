#pragma once

// One player's connection. It announces itself with "create" (its room's friend code), learns
// its seat from "RoomCreated" or the room list, then plays at the run's pace. Every message it
// sends ends in two fields of the load's own, "#seat#seq", which the game's readers pass over
// as surplus fields: the sender's seat and its count of messages sent, from 1. A client knows
// its own echo by that seat, and hands every message to its room's sequence check.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "Room.hpp"
#include "RunState.hpp"
#include "WorkerStats.hpp"

namespace load {

class Client : public std::enable_shared_from_this<Client> {
public:
    using Clock = std::chrono::steady_clock;

    Client(boost::asio::io_context& io, int index, Room& room, RunState& run, WorkerStats& stats);

    // Connects and announces itself; `opened` is called once, when the WebSocket is open or
    // could not be opened.
    void connect(const boost::asio::ip::tcp::endpoint& server, std::function<void()> opened);
    // The rooms are full: the traffic starts, at a random moment of the first second.
    void begin(std::mt19937& random);
    // The traffic is over: nothing more is sent.
    void stopSending();
    void close();

private:
    void fail(const char* what, const boost::beast::error_code& ec);
    void send(std::string text);
    void writeNext();
    void readNext();
    void received(std::string_view text);
    void joined(std::string_view name, std::string_view text);
    void relayed(std::string_view name, int sender, std::uint32_t seq);
    void echoed(std::uint32_t seq);
    bool isMove(std::string_view name) const;
    void setSeat(int seat);

    void scheduleTick(Clock::duration after);
    void scheduleChat(Clock::duration after);
    void becomeActive();
    void playOn();
    void after(Clock::duration pause, void (Client::*step)());
    void sendMove();
    void handOn();
    bool sending() const;

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::asio::steady_timer tickTimer_;
    boost::asio::steady_timer turnTimer_;
    boost::asio::steady_timer chatTimer_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> out_;
    bool writing_ = false;
    bool failed_ = false;
    int index_;
    Room& room_;
    RunState& run_;
    WorkerStats& stats_;
    std::string userId_;
    std::function<void()> opened_;
    std::mt19937 random_;

    int seat_ = -1;
    std::string seatText_ = "-";
    std::uint32_t seq_ = 0;  // messages sent so far
    int tick_ = 0;
    bool active_ = false;   // this seat's turn
    bool waiting_ = false;  // a turn step waits for its moment
    int movesSent_ = 0;
    int inFlight_ = 0;
    int turns_ = 0;
    struct Own {
        std::uint32_t seq;
        Clock::time_point sentAt;
        bool counted;  // sent while the traffic ran: its latency counts
    };
    std::deque<Own> own_;
};

}  // namespace load
