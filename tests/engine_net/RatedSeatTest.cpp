// Seats by strength: a seat asked for with an account's token is told the opponent's rating
// when the pair is made (rated for an account, not for a guest); a guest is told nothing and
// plays as before; a token the server does not know gets no seat.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/net/RoomClient.h"
#include "engine/web/WebRequest.h"
#include "tests/support/RoomServer.h"

using engine::RoomClient;
using engine::RoomConnectionState;
using engine::RoomEvent;

namespace {

// One client together with the latest state it reported. The fields change only in Pump, so a test
// must pass the seat to SeatsWaitFor before reading them.
struct Seat {
    // A seat made without a token asks as a guest.
    explicit Seat(std::string token = {}) {
        engine::RoomClientOptions options;
        options.seatToken = std::move(token);
        client = RoomClient::Create(options);
    }
    std::unique_ptr<RoomClient> client;
    RoomConnectionState state = RoomConnectionState::Idle;
    int others = 0;
    std::optional<RoomEvent> opponent;
    // Counted separately because the optional keeps just the latest message and would hide a
    // repeated one.
    int opponentMessages = 0;

    void Pump() {
        for (auto& e : client->Poll()) {
            if (e.kind == RoomEvent::Kind::State) state = e.state;
            if (e.kind == RoomEvent::Kind::Members) others = e.otherMembers;
            if (e.kind == RoomEvent::Kind::Opponent) {
                opponent = e;
                ++opponentMessages;
            }
        }
    }
};

// Pumps the given seats about every 5 ms until the condition holds, and returns false once the
// time is up. Seats that are not listed are not polled, so a condition on them could not change.
// With a condition that is constantly false it serves as a timed wait that still collects events.
bool SeatsWaitFor(std::vector<Seat*> seats, const std::function<bool()>& done, double seconds = 8.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (auto* s : seats) s->Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class RatedSeatTest : public ::testing::Test {
protected:
    // One server process serves the whole suite. Its start error is kept in a static for SetUp to
    // check before each test.
    static void SetUpTestSuite() {
        server_ = new testing_support::RoomServer();
        // Raises the hourly limit on new accounts well above what the tests register.
        startError_ = server_->Start({{"COURTHERO_ACCOUNTS_PER_HOUR", "1000"}});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    void SetUp() override { ASSERT_EQ(startError_, "") << startError_; }

    // A new account's token, as the game's first contact gets it.
    static std::string Register(const std::string& installId) {
        engine::WebCall call{engine::WebMethod::Post, server_->httpUrl() + "/api/v1/accounts", {}, {}};
        call.jsonBody = engine::json::Json{{"installId", installId}}.dump();
        auto r = engine::WebRequest::Send(call);
        r->Wait();
        // A non-fatal check: after another status the function continues and may return an empty
        // token.
        EXPECT_EQ(r->status(), 201);
        // An unparsable reply becomes an empty value, which then fails the is_object test below.
        auto j = engine::json::Parse(r->bytes()).value_or(engine::json::Json());
        // The checks go from object to key to type, so the token is read as a string only when it
        // is one.
        return j.is_object() && j.contains("token") && j["token"].is_string() ? j["token"].get<std::string>()
                                                                              : "";
    }
    // Seats meet only when they give the same app string, so each test uses its own to stay apart
    // from the others on the shared server.
    static void Join(Seat& s, const std::string& app) { s.client->Connect(server_->url(), "match", app); }

    static testing_support::RoomServer* server_;
    static std::string startError_;
};
testing_support::RoomServer* RatedSeatTest::server_ = nullptr;
std::string RatedSeatTest::startError_;

}  // namespace

TEST_F(RatedSeatTest, TwoAccountsAreToldEachOthersRating) {
    // Different install ids, so that the two seats belong to two accounts.
    Seat a(Register("rated-seat-a-0001")), b(Register("rated-seat-b-0001"));
    Join(a, "rated-pair");
    Join(b, "rated-pair");
    // Membership and the opponent's rating arrive as separate events, so the wait asks for both on
    // both sides.
    ASSERT_TRUE(
        SeatsWaitFor({&a, &b}, [&] { return a.others == 1 && b.others == 1 && a.opponent && b.opponent; }));
    for (Seat* s : {&a, &b}) {
        EXPECT_TRUE(s->opponent->opponentRated);
        // Both accounts were registered a moment ago and have played nothing, so 1500 and 350 are
        // the figures expected for a new account.
        EXPECT_EQ(s->opponent->opponentRating, 1500);
        EXPECT_EQ(s->opponent->opponentDeviation, 350);
        EXPECT_EQ(s->opponentMessages, 1);
    }
}

TEST_F(RatedSeatTest, AGuestIsSeatedAsBeforeAndItsOpponentIsToldItIsOne) {
    Seat rated(Register("rated-seat-c-0001")), guest;
    Join(rated, "rated-guest");
    Join(guest, "rated-guest");
    // The condition leaves out the guest's opponent, since the guest is not expected to be told of
    // one.
    ASSERT_TRUE(SeatsWaitFor({&rated, &guest},
                             [&] { return rated.others == 1 && guest.others == 1 && rated.opponent; }));
    EXPECT_FALSE(rated.opponent->opponentRated);
    // For a guest the rating stays 0 and the rated flag, not the number, tells the two cases
    // apart.
    EXPECT_EQ(rated.opponent->opponentRating, 0);
    // Nothing more arrives for the guest.
    SeatsWaitFor(
        {&rated, &guest}, [] { return false; }, 0.3);
    EXPECT_FALSE(guest.opponent.has_value());
}

TEST_F(RatedSeatTest, ATokenTheServerDoesNotKnowGetsNoSeat) {
    Seat stranger("made-up-token-0123456789abcdef");
    Join(stranger, "rated-stranger");
    ASSERT_TRUE(SeatsWaitFor({&stranger}, [&] { return stranger.state == RoomConnectionState::Error; }));
    // A token that would break its header line never leaves: the seat is asked as a guest's.
    Seat broken("bad\r\nX-Injected: 1");
    Join(broken, "rated-stranger");
    // Reaching Joined, where the unknown token above ended in Error, shows that the server did not
    // receive this one as a token.
    ASSERT_TRUE(SeatsWaitFor({&broken}, [&] { return broken.state == RoomConnectionState::Joined; }));
}
