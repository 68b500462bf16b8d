/*
 * Plays one seat of a room over a WebSocket and measures how long its own messages take to come
 * back. Once connected, a loop of asynchronous reads feeds a dispatcher: join messages settle the
 * seat, relayed ones go to the room's sequence check and drive the turn. Sending goes through one
 * queue, written one message at a time. Moves wait for echoes and not just for a timer, so a slow
 * server also slows the load. The run's phase gates the timed sends, and pending handlers hold a
 * shared pointer that keeps the client alive.
 */
#include "Client.hpp"

#include <boost/asio/connect.hpp>
#include <charconv>
#include <cstdio>
#include <optional>

#include "online/protocol/Create.hpp"
#include "online/protocol/Messages.hpp"

namespace load {

namespace beast = boost::beast;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::string_view kRoomListPrefix = "Users&RoomInd";
constexpr long kFailuresShown = 5;

// Field `k` of a message (fields joined by "#").
std::string_view field(std::string_view text, int k) {
    // Drops one leading field per round: for k = 2, "a#b#c" becomes "b#c", then "c". A missing
    // field and an empty one both give an empty view.
    for (; k > 0; --k) {
        std::size_t at = text.find('#');
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find('#'));
}

template <typename Number>
std::optional<Number> number(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "", "12x" and a value too large for the type are all
    // refused.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

struct Trailer {
    int sender;
    std::uint32_t seq;
};

// The load's own last two fields.
std::optional<Trailer> trailerOf(std::string_view text) {
    std::size_t last = text.rfind('#');
    // With the only "#" at position 0, `last - 1` would wrap round and the second search would
    // find the same "#" again.
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    std::size_t before = text.rfind('#', last - 1);
    if (before == std::string_view::npos) return std::nullopt;
    // In "x#5#2#17" the sender is 2 and the sequence number 17.
    auto sender = number<int>(text.substr(before + 1, last - before - 1));
    auto seq = number<std::uint32_t>(text.substr(last + 1));
    if (!sender || !seq) return std::nullopt;
    return Trailer{*sender, *seq};
}

std::chrono::milliseconds ms(int n) {
    return std::chrono::milliseconds(n);
}

}  // namespace

Client::Client(net::io_context& io, int index, Room& room, RunState& run, WorkerStats& stats)
    : ws_(io),
      tickTimer_(io),
      turnTimer_(io),
      chatTimer_(io),
      index_(index),
      room_(room),
      run_(run),
      stats_(stats),
      userId_("load-" + std::to_string(index)),
      random_(static_cast<unsigned>(index) + 1) {
}

void Client::connect(const tcp::endpoint& server, std::function<void()> opened) {
    opened_ = std::move(opened);
    beast::get_lowest_layer(ws_).async_connect(
        server, [self = shared_from_this(), server](beast::error_code ec) {
            if (ec) return self->fail("connect", ec);
            beast::error_code ignored;
            // Without this, small messages could be held back to be sent together, which would
            // show up as latency.
            beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
            std::string host = server.address().is_v6() ? "[::1]" : "127.0.0.1";
            self->ws_.async_handshake(host, "/", [self](beast::error_code e) {
                if (e) return self->fail("handshake", e);
                if (auto done = std::exchange(self->opened_, nullptr)) done();
                online::CreateRequest create;
                create.userName = "load" + std::to_string(self->index_);
                create.userId = self->userId_;
                create.diceNum = self->index_ % 4;
                create.friendRoomCode = self->room_.friendCode;
                // The announcement is no room message: it carries no trailer.
                self->out_.push_back(online::buildCreate(create));
                self->writeNext();
                self->readNext();
            });
        });
}

void Client::fail(const char* what, const beast::error_code& ec) {
    // Comes before the early return, so whoever waits for this connection to open is told even
    // when it failed; the exchange prevents a second call.
    if (auto opened = std::exchange(opened_, nullptr)) opened();
    if (run_.phase.load() >= Phase::Closing || failed_) return;
    // A connection fails once: what its other pending operations report is the same failure.
    failed_ = true;
    // A server that goes away fails every client; a few lines tell that.
    if (run_.failedClients++ < kFailuresShown) {
        std::fprintf(stderr, "dicerace-load: client %d: %s: %s\n", index_, what,
                     ec.message().c_str());
    }
}

bool Client::sending() const {
    return run_.phase.load() == Phase::Traffic && seat_ >= 0;
}

// Needs a known seat, which indexes `room_.sent`. The number is raised first, so the first message
// carries 1.
void Client::send(std::string text) {
    ++seq_;
    room_.sent[static_cast<std::size_t>(seat_)] = seq_;
    text += "#" + seatText_ + "#" + std::to_string(seq_);
    own_.push_back({seq_, Clock::now(), run_.phase.load() == Phase::Traffic});
    // One delivery is expected per seat, the sender's own included; received() takes them off one
    // by one.
    run_.undelivered += Room::kSeats;
    ++stats_.sent;
    out_.push_back(std::move(text));
    // The stream allows one write at a time; a message queued during a write is picked up by its
    // handler.
    if (!writing_) writeNext();
}

void Client::writeNext() {
    writing_ = true;
    // The buffer only refers to the string, so it stays at the front of the queue until the write
    // is done. Appending to a deque does not move it.
    ws_.async_write(net::buffer(out_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        self->writing_ = false;
                        self->out_.pop_front();
                        if (ec) return self->fail("write", ec);
                        if (!self->out_.empty()) self->writeNext();
                    });
}

void Client::readNext() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->fail("read", ec);
        auto data = self->buffer_.cdata();
        // The view points into `buffer_` and is valid only until the consume below; nothing may
        // keep it.
        self->received(std::string_view(static_cast<const char*>(data.data()), data.size()));
        self->buffer_.consume(self->buffer_.size());
        self->readNext();
    });
}

void Client::received(std::string_view text) {
    std::string_view name = field(text, 0);
    // A room list may still be on its way when the traffic starts: it is no relayed message.
    if (name == "RoomCreated" || name.starts_with(kRoomListPrefix)) return joined(name, text);
    // Late messages still reach the check and the undelivered count; only the throughput figure is
    // limited to the traffic phase.
    if (run_.phase.load() == Phase::Traffic) ++stats_.delivered;
    std::optional<Trailer> t = trailerOf(text);
    if (!t || seat_ < 0) {
        ++stats_.errors;
        return;
    }
    room_.check.received(seat_, t->sender, t->seq);
    --run_.undelivered;
    relayed(name, t->sender, t->seq);
}

void Client::joined(std::string_view name, std::string_view text) {
    if (seat_ >= 0) return;  // a later join of the room
    if (name == "RoomCreated") return setSeat(0);
    int users = name.back() - '0';
    // Six fields per user follow the name, so the newest user's id is field 6 * users: with 3
    // users, field 18 and seat 2. A list ending in another id announces somebody else.
    if (users >= 2 && users <= Room::kSeats && field(text, 6 * users) == userId_) {
        setSeat(users - 1);
    }
}

void Client::setSeat(int seat) {
    seat_ = seat;
    seatText_ = std::to_string(seat);
    ++run_.seated;
}

void Client::relayed(std::string_view name, int sender, std::uint32_t seq) {
    if (sender == seat_) echoed(seq);
    // "tde" hands the turn on: it ends the sender's turn and starts that of the next seat, seat 0
    // following the last.
    if (name == "tde") {
        if (sender == seat_) active_ = false;
        if ((sender + 1) % Room::kSeats == seat_) becomeActive();
    } else if (sender == seat_ && active_ && isMove(name)) {
        --inFlight_;
        playOn();
    }
}

// Must accept just what sendMove() counts, or `inFlight_` would drift from the real number of open
// moves.
bool Client::isMove(std::string_view name) const {
    // Game-paced chat lines come from a timer of their own, not from the turn.
    return name == "dth" || name == "dfp" || (name == "chtN" && run_.options.pace == Pace::Flood);
}

void Client::echoed(std::uint32_t seq) {
    // Own messages come back in the order sent; one skipped is lost, and the check counts it.
    while (!own_.empty() && own_.front().seq < seq) own_.pop_front();
    // A repeated echo finds its entry gone and is not measured twice.
    if (own_.empty() || own_.front().seq != seq) return;
    if (own_.front().counted) {
        auto waited = Clock::now() - own_.front().sentAt;
        stats_.latency.add(static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(waited).count()));
    }
    own_.pop_front();
}

void Client::begin(std::mt19937& random) {
    if (seat_ < 0 || run_.options.pace == Pace::Idle) return;
    std::uniform_int_distribution<> withinASecond(0, 999);
    scheduleTick(ms(withinASecond(random)));
    // The first chat line comes after 2 to just under 10 seconds, which spreads the clients out.
    if (run_.options.pace == Pace::Game) scheduleChat(ms(2000 + 8 * withinASecond(random)));
    if (seat_ != 0) return;
    // Rooms start their first turns at different moments, as real rooms would.
    active_ = true;
    after(ms(500 + withinASecond(random)), &Client::becomeActive);
}

void Client::stopSending() {
    // Cancelled waits end with an error and do not schedule themselves again.
    tickTimer_.cancel();
    turnTimer_.cancel();
    chatTimer_.cancel();
}

// Drops the socket without a closing handshake. The pending read then fails, which fail() ignores
// only once the phase is Closing.
void Client::close() {
    stopSending();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void Client::scheduleTick(Clock::duration pause) {
    tickTimer_.expires_after(pause);
    tickTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || !self->sending()) return;
        self->send(online::encode(online::Alive{self->seat_, ++self->tick_}));
        self->scheduleTick(std::chrono::seconds(1));
    });
}

void Client::scheduleChat(Clock::duration pause) {
    chatTimer_.expires_after(pause);
    chatTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || !self->sending()) return;
        self->send(online::encode(online::ChatLine{self->seat_, "gl hf"}));
        std::uniform_int_distribution<> next(5000, 15000);
        self->scheduleChat(ms(next(self->random_)));
    });
}

void Client::becomeActive() {
    active_ = true;
    movesSent_ = 0;
    inFlight_ = 0;
    ++turns_;
    playOn();
}

// The next step of this seat's turn, at the run's pace.
void Client::playOn() {
    // Setting the turn timer again would cancel the step it already holds, hence the test of
    // `waiting_`.
    if (!active_ || waiting_ || !sending()) return;
    if (run_.options.pace == Pace::Flood) {
        const Options& o = run_.options;
        while (inFlight_ < o.window && movesSent_ < o.movesPerTurn) sendMove();
        // With a window of 4 and 10 moves, 4 go out at once, then one per echo; the turn is handed
        // on after the tenth echo.
        if (movesSent_ >= o.movesPerTurn && inFlight_ == 0) handOn();
        return;
    }
    // Game pace: a throw after 500 ms, the die choice 250 ms after its echo, the hand-over 250 ms
    // after that one's.
    if (inFlight_ > 0) return;
    if (movesSent_ >= 2) return after(ms(250), &Client::handOn);
    after(ms(movesSent_ == 0 ? 500 : 250), &Client::sendMove);
}

void Client::after(Clock::duration pause, void (Client::*step)()) {
    waiting_ = true;
    turnTimer_.expires_after(pause);
    turnTimer_.async_wait([self = shared_from_this(), step](beast::error_code ec) {
        // Cleared before the step runs, so that the step may schedule the next one.
        self->waiting_ = false;
        if (ec || !self->sending()) return;
        ((*self).*step)();
    });
}

void Client::sendMove() {
    ++inFlight_;
    int move = movesSent_++;
    // Moves 7, 15, 23 and so on are chat; the others alternate between throw and die choice.
    if (run_.options.pace == Pace::Flood && move % 8 == 7) {
        return send(online::encode(online::ChatLine{seat_, "gg"}));
    }
    if (move % 2 == 0) return send(online::encode(online::Throw{0, 3, 4}));
    send(online::encode(online::DieChoice{0, 3, 4, seat_}));
}

// The huge in-flight count set below blocks playOn() at either pace until becomeActive() resets
// it.
void Client::handOn() {
    movesSent_ = 0;
    send(online::encode(online::TurnExpired{seat_}));
    // Still this seat's turn until the hand-over comes back: no more moves meanwhile.
    inFlight_ = 1 << 20;
}

}  // namespace load
