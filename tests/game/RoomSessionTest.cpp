// An online room as one device sees it: who gets which seat, what the seat messages carry,
// how the start message fixes the seats and starts the match, and what a lost seat does.

#include "support/OnlineMatch.hpp"

using namespace gametest;
using game::Server;

namespace {
// Builds a room user from the three values these tests tell apart; the other numbers are the same
// for everybody.
online::RoomUser user(const std::string& name, int avatar, const std::string& id) {
    return {name, avatar, 0, 1, 0, id};
}
}  // namespace

TEST(RoomSessionTest, TheRoomCreatorTakesSeatZeroWithItsProfileAndShowsOnlyItsPiece) {
    OnlineMatch o;
    o.enter();
    EXPECT_EQ(Server::Myturn, 0);
    EXPECT_EQ(Server::username[0], "me");
    EXPECT_EQ(Server::userimg[0], 4);
    EXPECT_EQ(Server::diceimg[0], 2);
    EXPECT_EQ(Server::usersid[0], "mrv-me");
    EXPECT_TRUE(o.shown(0));
    // Seats 1 to 3 are still empty, and a piece is shown only once its seat is taken.
    for (int s = 1; s < 4; ++s) EXPECT_FALSE(o.shown(s)) << s;
    EXPECT_EQ(o.m.manager().yourcolor->text, "Red") << "the seat filling has begun";
    EXPECT_EQ(o.m.manager().ServerState->text, "waiting for opponent");
}

TEST(RoomSessionTest, AJoinerGetsTheFirstSeatTheComputerHasNotTaken) {
    OnlineMatch o;
    o.enter();
    // The first computer seat comes 6 to 8 s after the room opened.
    ASSERT_TRUE(o.m.runUntil([] { return Server::AiPlayer[1]; }, 10));
    o.relay->peerJoins(user("ana", 7, "mrv-ana"));
    o.m.runFor(0.1);
    ASSERT_EQ(o.sentOf("usr_2").size(), 1u);
    const std::string usr2 = o.sentOf("usr_2")[0];
    // One message name plus four values for each of seats 0 to 2: 1 + 3 * 4 = 13.
    EXPECT_EQ(fieldCount(usr2), 13) << usr2;
    // The values are grouped by kind, not by seat: three names, three avatars, three dice faces,
    // three ids. The computer in seat 1 has its seat number as its id, which is the lone 1 between
    // mrv-me and mrv-ana.
    EXPECT_EQ(usr2, "usr_2#me#" + Server::Aiusername1 + "#ana#4#" +
                        std::to_string(Server::Aiuserimg1) + "#7#2#" +
                        std::to_string(Server::AiDice1) + "#1#mrv-me#1#mrv-ana");
    EXPECT_TRUE(Server::full[2]);
    EXPECT_FALSE(Server::AiPlayer[2]);
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(o.shown(s)) << s;
    EXPECT_FALSE(o.shown(3));
}

TEST(RoomSessionTest, TheFourthUserTakesSeatThreeAndTheHostStartsTheMatchOnce) {
    OnlineMatch o;
    o.enter();
    // With seats 1 and 2 marked full before the list arrives, the one user not seated yet, cy, can
    // only go to seat 3.
    Server::full[1] = Server::full[2] = true;  // two persons took seats 1 and 2 already
    Server::username[1] = "ana";
    Server::username[2] = "ben";
    o.relay->deliver(online::buildRoomList({user("me", 4, "mrv-me"), user("ana", 1, "mrv-ana"),
                                            user("ben", 2, "mrv-ben"), user("cy", 9, "mrv-cy")}));
    o.m.runFor(0.2);
    EXPECT_EQ(Server::username[3], "cy");
    EXPECT_EQ(Server::userimg[3], 9);
    EXPECT_EQ(Server::usersid[3], "mrv-cy");
    ASSERT_EQ(o.sentOf("usr_3").size(), 1u);
    const std::string usr3 = o.sentOf("usr_3")[0];
    // Seat 3 completes the table, so the message covers four seats: 1 + 4 * 4 = 17 fields.
    EXPECT_EQ(fieldCount(usr3), 17);
    EXPECT_NE(usr3.find("#cy#"), std::string::npos) << usr3;
    EXPECT_NE(usr3.find("#9#"), std::string::npos) << usr3;
    // Its own usr_3 came back: the start message and the room closing follow, once.
    EXPECT_EQ(o.sentOf("sg"), std::vector<std::string>{"sg#0#0#0"});
    EXPECT_EQ(o.sentOf("xfull").size(), 1u);
    EXPECT_TRUE(o.relay->roomClosed);
    // Hearing usr_3 is what triggers the start, so a repeated copy must not send sg again: every
    // device would be told to start twice.
    o.relay->deliver(usr3);  // the same seat message a second time
    o.m.runFor(0.2);
    EXPECT_EQ(o.sentOf("sg").size(), 1u);
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(o.shown(s)) << s;
    // The relayed sg started the match here as on every device.
    EXPECT_TRUE(o.m.runUntil([&] { return o.m.manager().ready; }, 5));
    EXPECT_EQ(Server::Myturn, 0);
}

TEST(RoomSessionTest, AJoinerFindsItsSeatInTheSeatMessageAndOnlyThere) {
    OnlineMatch o;
    // Somebody already waiting in the room makes this device a joiner. It has to be set before
    // enter(); with nobody waiting the device would create the room and take seat 0.
    o.relay->waiting = {user("host", 1, "mrv-host")};
    o.enter();
    EXPECT_EQ(Server::Myturn, -1) << "joining is not yet being seated";
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(o.shown(s)) << "a room of two shows nobody yet";

    // The ids at the end are mrv-host and 1. Neither is this device's, so the table fills in while
    // its own seat stays open.
    o.relay->deliver("usr_1#host#robo#1#5#0#3#mrv-host#1");  // a computer took seat 1
    o.m.runFor(0.1);
    EXPECT_EQ(Server::Myturn, -1) << "not this device's id";
    EXPECT_TRUE(Server::full[1]);
    EXPECT_EQ(Server::username[1], "robo");

    // Names host, robo, me; avatars 1, 5, 4; dice 0, 3, 2; ids mrv-host, 1, mrv-me. This device
    // finds its own id third, at index 2, and so sits in seat 2.
    o.relay->deliver("usr_2#host#robo#me#1#5#4#0#3#2#mrv-host#1#mrv-me");
    o.m.runFor(0.1);
    EXPECT_EQ(Server::Myturn, 2);
    EXPECT_TRUE(Server::full[2]);
    // The message covers seats 0 to 2 only, so the name of seat 3 stays empty.
    EXPECT_EQ(Server::username, (std::array<std::string, 4>{"host", "robo", "me", ""}));
    EXPECT_EQ(Server::userimg[0], 1);
    EXPECT_EQ(Server::usersid[0], "mrv-host");
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(o.shown(s)) << s;
    EXPECT_TRUE(o.sentOf("usr_2").empty()) << "only the room creator hands out seats";
    EXPECT_EQ(o.m.manager().initscale, (std::array<float, 4>{0.75f, 0.75f, 1.0f, 0.75f}))
        << "seated at 2, the panels are laid out for it";
}

TEST(RoomSessionTest, RelayedStickersAndChatLinesReachTheSeatsBalloonsAndTheHistory) {
    OnlineMatch o;
    o.enter();
    // The first number is the seat whose balloon opens, 3; the second picks a ready-made line,
    // here the one reading "Move!".
    o.relay->deliver("chtxt#3#9");
    o.m.runFor(0.1);
    game::Manager& m = o.m.manager();
    ASSERT_TRUE(m.msgshow[3] && m.Chatballon[3]);
    EXPECT_EQ(m.msgshow[3]->text, "Move!");
    EXPECT_TRUE(m.Chatballon[3]->activeSelf());
    o.relay->deliver("chemj#1#4");
    o.m.runFor(0.1);
    EXPECT_TRUE(m.emojishow[1]->gameObject().activeSelf());
    o.relay->deliver("chtN#2#salam");
    o.m.runFor(0.1);
    // Only the beginning of the history is compared; whatever follows "salam : " is left open.
    EXPECT_EQ(m.txtchat->text.rfind("salam : ", 0), 0u) << m.txtchat->text;
}

TEST(RoomSessionTest, TheStartMessageSeatsByNameOnlyInSeatsOneAndTwo) {
    // One run of the start message: the names in the table, the seat this device holds before it,
    // and the seat it must hold after it.
    struct Case {
        const char* name;
        std::array<std::string, 4> names;
        int seatBefore;
        int seatAfter;
    };
    // Seat three is reached only by already sitting there, since a name at index 3 is not looked
    // up. A device named nowhere keeps the seat it had, 2 in the last case.
    const Case cases[] = {
        {"NamedInSeatOne", {"host", "me", "b", "c"}, -1, 1},
        {"NamedInSeatTwo", {"host", "a", "me", "c"}, -1, 2},
        {"SeatThreeKeepsItsSeat", {"host", "a", "b", "me"}, 3, 3},
        {"NamedNowhere", {"host", "a", "b", "c"}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineMatch o;
        o.relay->waiting = {user("host", 1, "mrv-host")};
        o.enter();
        // Written after enter(), so that the start message finds exactly these names and this
        // seat, whatever entering the room has put there.
        Server::username = c.names;
        Server::Myturn = c.seatBefore;
        // The flags belong to seats 1, 2 and 3 in that order, so seats 1 and 3 become computer
        // seats. They apply as sent, even in the first case, where this device itself ends up in
        // seat 1.
        o.relay->deliver("sg#1#0#1");
        o.m.runFor(0.1);
        EXPECT_EQ(Server::Myturn, c.seatAfter);
        EXPECT_TRUE(o.m.seat(1).AI);
        EXPECT_FALSE(o.m.seat(2).AI);
        EXPECT_TRUE(o.m.seat(3).AI);
        EXPECT_TRUE(o.m.manager().matchfind) << "the start sequence runs";
        EXPECT_TRUE(o.m.runUntil([&] { return o.m.manager().ready; }, 5));
    }
}

TEST(RoomSessionTest, GameStartMakesEveryJoinerSeatOne) {
    OnlineMatch o;
    o.relay->waiting = {user("host", 1, "mrv-host")};
    o.enter();
    // Any seat but 1 will do here: the test must see the message change it.
    Server::Myturn = 3;
    o.relay->deliver("GameStart#x");
    o.m.runFor(0.1);
    EXPECT_EQ(Server::Myturn, 1);
}

TEST(RoomSessionTest, ALostSeatDropsOnlyTheDeviceItNames) {
    OnlineMatch o;
    o.relay->waiting = {user("host", 1, "mrv-host")};
    o.enter();
    // The name at index 1 lets the start message seat this device at 1, so that lfw#0 below names
    // another seat and lfw#1 its own.
    Server::username = {"host", "me", "b", "c"};
    o.relay->deliver("sg#0#1#1");
    ASSERT_TRUE(o.m.runUntil([&] { return o.m.manager().ready; }, 5));
    ASSERT_EQ(Server::Myturn, 1);
    game::Manager& mgr = o.m.manager();

    // Another device's seat is lost: the match, the connection and the panel here must stay as
    // they are.
    o.relay->deliver("lfw#0");
    o.m.runFor(0.1);
    EXPECT_TRUE(mgr.ready);
    EXPECT_FALSE(mgr.lfw);
    EXPECT_TRUE(o.relay->alive());
    EXPECT_FALSE(mgr.dc->activeSelf());

    // Now the message names this device's own seat: the match stops, the connection is closed and
    // the panel opens.
    o.relay->deliver("lfw#1");
    o.m.runFor(0.1);
    EXPECT_TRUE(mgr.lfw);
    EXPECT_FALSE(mgr.ready);
    EXPECT_FALSE(o.relay->alive());
    EXPECT_TRUE(mgr.dc->activeSelf());
    EXPECT_EQ(mgr.ServerState->text, "error in connecting");
    // Ticks sent before the drop are in the list too, so the count is taken now and compared after
    // three more seconds instead of being expected to be zero.
    const auto ticks = o.sentOf("g").size();
    o.m.runFor(3);
    EXPECT_EQ(o.sentOf("g").size(), ticks) << "a dropped device ticks no more";
}

TEST(RoomSessionTest, AnUnreachableServerShowsTheDisconnectionPanel) {
    OnlineMatch o;
    o.relay->refuse = true;
    ASSERT_TRUE(o.m.engine.loadScene("GameScene_0"));
    // A single frame leaves the attempt still under way, so the first text can be seen; the
    // refusal shows only after the 1.2 s run below.
    o.m.engine.step(kFrame);
    EXPECT_EQ(o.m.manager().ServerState->text, "connecting to server");
    o.m.runFor(1.2);
    EXPECT_EQ(o.m.manager().ServerState->text, "error in connecting");
    EXPECT_TRUE(o.m.manager().dc->activeSelf());

    // The panel's retry button tries again, and this time the server answers.
    o.relay->refuse = false;
    engine::GameObject* retry = o.m.manager().dc->findChild("btnretry");
    ASSERT_TRUE(retry);
    // The test calls the retry directly; the lookup above only proves that the panel has its
    // button.
    o.m.manager().retryConnection();
    EXPECT_FALSE(o.m.manager().dc->activeSelf());
    o.m.runFor(1.2);
    // The refused attempt counts as well: one refused and one answered make 2.
    EXPECT_EQ(o.relay->connects, 2);
    EXPECT_EQ(o.m.manager().ServerState->text, "waiting for opponent");
    EXPECT_EQ(Server::Myturn, 0) << "a new room, created by this device";
}

TEST(RoomSessionTest, OnceTheMatchHasBegunRetryingOpensNoOtherRoom) {
    OnlineMatch o;
    o.enter();
    o.relay->deliver("sg#1#1#1");
    ASSERT_TRUE(o.m.runUntil([&] { return o.m.manager().ready; }, 10));
    // The connection breaks after the start, unlike in the test above. A retry now would lead into
    // a new room while this match is already begun, so connects must stay at 1 and the panel must
    // stay open.
    o.relay->fail();
    o.m.runFor(0.1);
    ASSERT_TRUE(o.m.manager().dc->activeSelf());
    o.m.manager().retryConnection();
    o.m.runFor(1.2);
    EXPECT_EQ(o.relay->connects, 1);
    EXPECT_TRUE(o.m.manager().dc->activeSelf());
}

TEST(RoomSessionTest, ForgedMessagesChangeNeitherTheTableNorTheBoard) {
    OnlineMatch o;
    o.enter();
    o.m.runFor(0.5);
    // Copies, not references: the tables are static and would otherwise be compared with
    // themselves. Half a second in is also well before the first computer seat comes at 6 s, so a
    // change could come only from the messages.
    const auto names = Server::username;
    const auto full = Server::full;
    const std::vector<std::string> lines = o.m.engine.log().lines();
    // Some texts have too few fields, such as usr_3 with two values instead of sixteen, and others
    // name a seat outside 0 to 3, such as tde#7 and lfw#-1. The usr_2 text has the right 13
    // fields, but an x where the first avatar number belongs, so counting fields alone would let
    // it through.
    for (const char* text :
         {"usr_3#a#b", "usr_2#a#b#c#x#1#2#0#0#0#i#j#k", "sg", "dth#0#0#9", "dfp#5#1#1#1", "Qp#1#99",
          "tde#7", "lfw#-1", "g#4#1", "Users&RoomInd4#a", "chtN#9#x"}) {
        o.relay->deliver(text);
        // A frame after each text lets it be handled by itself, before the next one arrives.
        o.m.engine.step(kFrame);
    }
    EXPECT_EQ(Server::username, names);
    EXPECT_EQ(Server::full, full);
    EXPECT_EQ(Server::Myturn, 0);
    EXPECT_EQ(o.m.engine.log().lines().size(), lines.size()) << "nothing happened on the board";
    // A bad message is dropped without giving up the connection.
    EXPECT_EQ(o.server().connection, 1);
}

// The host sends the start once; a second one, forged or garbled, must not charge the fee
// again nor restart the turns under the running match.
TEST(RoomSessionTest, ASecondStartMessageStartsNoSecondMatch) {
    OnlineMatch o;
    o.enter();
    // Read before the first start message, since the fee is charged when the match starts.
    const int coinsBefore = game::playerinfo::coin();
    // Whether the copies come while the start is still under way or once it has run.
    for (double gap : {0.0, 0.1, 0.5, 2.0}) {
        // With the extra 0.02 s the four copies arrive at about 0, 0.02, 0.14 and 0.66 s, so the
        // later ones meet the start at different stages.
        o.relay->deliver("sg#1#1#1");
        o.m.runFor(gap + 0.02);
    }
    // Leaves time for a wrongly accepted second start to show up in the log before the events are
    // counted.
    o.m.runFor(5);
    EXPECT_EQ(o.m.events("start").size(), 1u);
    EXPECT_EQ(o.m.events("coins").size(), 1u) << "one fee";
    EXPECT_LT(game::playerinfo::coin(), coinsBefore);
}
