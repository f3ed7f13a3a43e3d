// The room server's wire as the client reads it, apart from any socket: what it takes from an
// address, a join confirmation, an error and our room's byte messages, and what it refuses.
#include <gtest/gtest.h>

#include "engine/net/RoomWire.h"

namespace wire = engine::room_wire;
using Bytes = std::vector<std::uint8_t>;

TEST(RoomWireTest, ServerAddresses) {
    struct Case {
        std::string url;
        bool ok;
        bool tls;
        std::string host, port;
    } cases[] = {
        {"ws://127.0.0.1:2567", true, false, "127.0.0.1", "2567"},
        {"wss://play.example.org", true, true, "play.example.org", "443"},
        {"https://play.example.org:8443/ignored/path?x=1", true, true, "play.example.org", "8443"},
        {"http://host", true, false, "host", "80"},
        {"host:99", true, false, "host", "99"},
        {"ws://[::1]:2567", true, false, "::1", "2567"},
        {"ftp://host:21", false, false, "", ""},
        {"ws://:99", false, false, "", ""},
        {"ws://host:notaport", false, false, "", ""},
        {"ws://host:123456", false, false, "", ""},
        {"ws://ho st:1", false, false, "", ""},
        {"ws://host\r\nX-Injected: 1:80", false, false, "", ""},
        {"ws://[::1", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto a = wire::ParseServerAddress(c.url);
        ASSERT_EQ(a.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(a->tls, c.tls);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
    }
}

TEST(RoomWireTest, TheJoinConfirmationsTokenIsTakenOnlyWhenWholeAndPlain) {
    const Bytes ok = {10, 9, 'a', 'B', '3', '-', '_', 'x', 'y', 'z', '0', 0, 0};
    EXPECT_EQ(wire::JoinToken(ok), "aB3-_xyz0");
    EXPECT_FALSE(wire::JoinToken(Bytes{10, 9, 'a', 'b'}));       // cut short
    EXPECT_FALSE(wire::JoinToken(Bytes{10, 3, 'a', '/', 'b'}));  // not a plain id
    EXPECT_FALSE(wire::JoinToken(Bytes{10, 0}));                 // empty
    EXPECT_FALSE(wire::JoinToken(Bytes{17, 3, 'a', 'b', 'c'}));  // not a confirmation
    EXPECT_FALSE(wire::JoinToken(Bytes{}));
}

TEST(RoomWireTest, ErrorsInTheEnginesEncoding) {
    // 524 as a little-endian uint16, then a fixstr.
    const Bytes expired = {11, 0xcd, 0x0c, 0x02, 0xa8, 'e', 'x', 'p', 'i', 'r', 'e', 'd', '.'};
    auto e = wire::ReadError(expired);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 524);
    EXPECT_EQ(e->text, "expired.");
    EXPECT_EQ(wire::ReadError(Bytes{11, 5})->code, 5);
    EXPECT_EQ(wire::ReadError(Bytes{11, 0xd1, 0x00, 0xff})->code, -256);
    // A string longer than what came is no string; the code still is.
    EXPECT_EQ(wire::ReadError(Bytes{11, 7, 0xd9, 200, 'x'})->text, "");
    EXPECT_FALSE(wire::ReadError(Bytes{11}));
    EXPECT_FALSE(wire::ReadError(Bytes{11, 0xcd, 0x0c}));
    EXPECT_FALSE(wire::ReadError(Bytes{10, 1}));
}

TEST(RoomWireTest, OurRoomsByteMessages) {
    using K = wire::RoomMessage::Kind;
    const Bytes relayed = {17, 0, 1, 2, 3};  // the message read points into these bytes
    auto relay = wire::ReadRoomMessage(relayed);
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->kind, K::Relay);
    EXPECT_EQ(Bytes(relay->relayed.begin(), relay->relayed.end()), (Bytes{1, 2, 3}));
    EXPECT_EQ(wire::ReadRoomMessage(Bytes{17, 1, 1})->members, 1);

    struct Peer {
        Bytes bytes;
        bool ok;
        int status, grace;
    } peers[] = {
        {{17, 2, 1, 20}, true, 1, 20},  // dropped, seat held 20 s
        {{17, 2, 1}, true, 1, 0},       // dropped, grace not said
        {{17, 2, 2, 9}, true, 2, 0},    // back: a grace is meaningless then
        {{17, 2, 3, 0}, true, 3, 0},    // left for good
        {{17, 2, 0, 0}, false, 0, 0},   // no such status
        {{17, 2, 4, 0}, false, 0, 0},  {{17, 2}, false, 0, 0},
    };
    for (const Peer& p : peers) {
        SCOPED_TRACE(testing::PrintToString(p.bytes));
        auto m = wire::ReadRoomMessage(p.bytes);
        ASSERT_EQ(m.has_value(), p.ok);
        if (!p.ok) continue;
        EXPECT_EQ(m->kind, K::Peer);
        EXPECT_EQ(m->peerStatus, p.status);
        EXPECT_EQ(m->graceSeconds, p.grace);
    }
    struct Opponent {
        Bytes bytes;
        bool ok, rated;
        int rating, deviation;
    } opponents[] = {
        {{17, 3, 1, 0xDC, 0x05, 0x5E, 0x01}, true, true, 1500, 350},  // little-endian
        {{17, 3, 1, 0xFF, 0xFF, 0, 0}, true, true, 65535, 0},
        {{17, 3, 0, 0, 0, 0, 0}, true, false, 0, 0},  // a guest
        {{17, 3, 2, 0, 0, 0, 0}, false, false, 0, 0},
        {{17, 3, 1, 0xDC, 0x05, 0x5E}, false, false, 0, 0},  // cut short
    };
    for (const Opponent& o : opponents) {
        SCOPED_TRACE(testing::PrintToString(o.bytes));
        auto m = wire::ReadRoomMessage(o.bytes);
        ASSERT_EQ(m.has_value(), o.ok);
        if (!o.ok) continue;
        EXPECT_EQ(m->kind, K::Opponent);
        EXPECT_EQ(m->rated, o.rated);
        EXPECT_EQ(m->rating, o.rating);
        EXPECT_EQ(m->deviation, o.deviation);
    }
    for (const Bytes& bad : {Bytes{17}, Bytes{17, 1}, Bytes{17, 9, 0}, Bytes{17, 0x80, 0}, Bytes{13, 0, 1}})
        EXPECT_FALSE(wire::ReadRoomMessage(bad)) << testing::PrintToString(bad);
}
