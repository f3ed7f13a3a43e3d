// The shot model: swing choice, reachability, the contact-time search, the timing penalty, the
// shot type and the hit parameters of a return.
#include <cmath>

#include <gtest/gtest.h>

#include "physics/FlightInterpolator.h"
#include "physics/TransformInterpolator.h"
#include "physics/Vector3Ex.h"
#include "players/ShotPlanner.h"
#include "tests/players/PlayerFixture.h"

namespace player_test {
namespace {

// Landing depths below are fractions of this length. The player stands on side +1, so its returns
// land at negative z.
constexpr float kL = 5.88f;
// The sideways limit for a landing point: an aim at x = -4 is brought back to -2.5.
constexpr float kW = 2.5f;

// One player on side +1 with tag 1 and no opponent unless a test adds one. Equal top and minimum
// shoe speeds keep it at 10 m/s however many shots it has played, so running times can be worked
// out by hand.
class ShotModel : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player = AddPlayer<PlayerBase>(+1);
        player->Init(&match, 1, +1);
        player->SetRacket(MakeRacket(), false);
        player->SetShoe(MakeShoe(10.0f, 10.0f, 3.0f, 10.0f), false);
    }
    // Puts the ball at a point with the flight of a stroke that landed at landingZ.
    void BallAt(const glm::vec3& pos, float landingZ = 4.0f) {
        // The launch has to come before the move, since Launch also sets the position. Moving the
        // ball afterwards changes where it is while the stroke's landing point stays at landingZ.
        Launch(glm::vec3(0.0f, 1.0f, -4.0f), glm::vec3(0.0f, 0.0f, landingZ), 1.0f);
        ball->transform().SetPosition(pos);
        // Assigned directly, without OnOtherPlayerHitBall, so that no shot is planned behind the
        // test's back.
        player->ball = ball;
    }
    PlayerBase* player = nullptr;
};

TEST_F(ShotModel, SwingChoiceSmashesOnlyWellAboveTheSmashHeightAndOtherwiseByHeight) {
    // The root height at which a smash is hit from the ground. An aim 0.61 above it needs a jump
    // of 0.61 and is smashed; at 0.59 the ball is left to a ground swing, so the limit lies
    // between the two.
    const float smashY = 1.844752f;
    struct Case {
        float aimY;
        SwingType swing;
        float rootY;
    } cases[] = {
        {smashY + 0.61f, SwingType::Smash, 0.61f},
        // On the ground the swing whose contact height is nearer the ball's (forehand 1.84,
        // backhand 1.01; they meet at 1.43).
        {smashY + 0.59f, SwingType::Forehand, 0.0f},
        {1.5f, SwingType::Forehand, 0.0f},
        {1.35f, SwingType::Backhand, 0.0f},
        {0.8f, SwingType::Backhand, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aimY);
        const glm::vec3 aim{1.0f, c.aimY, 3.0f};
        const SwingType swing = ShotPlanner(*player).swingTypeFromAimPosition(aim);
        EXPECT_EQ(swing, c.swing);
        // The root is the aim less the swing's displacement in x and z. Its height follows the
        // ball only for the smash; for the ground swings it is 0, even though the aim at 1.35 is
        // well above the backhand's contact height of 1.01.
        const glm::vec3 root = ShotPlanner(*player).rootPositionFromAimPosition(swing, aim);
        const glm::vec3 d = player->swingDesc(swing).displace;
        EXPECT_NEAR(root.x, aim.x - d.x, 1e-5f);
        EXPECT_NEAR(root.z, aim.z - d.z, 1e-5f);
        EXPECT_NEAR(root.y, c.rootY, 1e-4f);
    }
}

TEST_F(ShotModel, ReachabilityRefusesNearTheNetAndCountsRunningTime) {
    // The backhand root of an aim at z lies 0.1966 further from the net for side +1.
    const float rootOffset = 0.1966369f;
    // The first two cases differ only in where the ball would land, so closeness to the net alone
    // does not rule a position out. The third puts the root exactly where the player stands. The
    // last two need a 5 m run, which takes 0.5 s at 10 m/s, and allow slightly less and slightly
    // more than that.
    struct Case {
        const char* what;
        glm::vec3 standAt;
        float aimZ;
        float landingZ;
        float available;
        bool acceptable;
    } cases[] = {
        {"near the net, ball aimed deep", {0, 0, 0.5f}, 0.3f, 5.0f, 1.0f, false},
        {"near the net, ball aimed short", {0, 0, 0.5f}, 0.3f, 0.6f, 1.0f, true},
        {"away from the net", {0, 0, 2.0f}, 2.0f - rootOffset, 5.0f, 1.0f, true},
        {"5 m at 10 m/s in 0.49 s", {5.0f, 0, 2.0f}, 2.0f - rootOffset, 5.0f, 0.49f, false},
        {"5 m at 10 m/s in 0.51 s", {5.0f, 0, 2.0f}, 2.0f - rootOffset, 5.0f, 0.51f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallAt({0, 1, 1}, c.landingZ);
        player->transform().SetPosition(c.standAt);
        // A height of 0.9 is below the 1.43 where the ground swings meet, so the backhand is
        // chosen and its offset is the one that applies.
        const glm::vec3 aim{0.3244817f, 0.9f, c.aimZ};  // the backhand root is then x = 0
        EXPECT_EQ(ShotPlanner(*player).isPositionAcceptable(aim, c.available, 1.5f), c.acceptable);
    }
}

TEST_F(ShotModel, PlanMeetsTheBallAfterTheNetAndApexAndBeforeTheTable) {
    player->transform().SetPosition({0, 0, 4.0f});
    Launch({0.5f, 1.0f, -4.0f}, {1.0f, 0.0f, 4.5f}, 1.2f);
    player->ball = ball;
    auto plan = player->FindShotParameters();
    ASSERT_TRUE(plan);
    // Contact may not come before the ball has passed both the net and its highest point, so the
    // later of the two times is the bound.
    EXPECT_GE(plan->contactTime, std::max(ball->timeToReachNet(), ball->apexTime()));
    // The last twentieth of the flight is left out: with a flight of 1.2 s the contact comes no
    // later than 1.14 s.
    EXPECT_LE(plan->contactTime, 0.95f * ball->flightTime() + 1e-4f);
    EXPECT_TRUE(plan->canReachInTime);
    EXPECT_TRUE(plan->isIn);
    const glm::vec3 predicted = ball->PositionAfterTime(plan->contactTime);
    EXPECT_NEAR(glm::length(plan->ballAimPosition - predicted), 0.0f, 1e-5f);
    // The earliest reachable point: a little earlier would be out of reach or before the apex/net.
    const SwingDescription& d = player->swingDesc(plan->chosenSwing);
    // The swing starts when the player arrives, but no later than delayTillHit before contact, or
    // the racket would come through after the ball.
    EXPECT_FLOAT_EQ(plan->timeToStartSwing,
                    std::min(plan->contactTime - d.delayTillHit, plan->timeToMoveToPosition));
    // Counted from the latest possible swing start, not from timeToStartSwing, so an early arrival
    // does not bring the swipe forward.
    EXPECT_FLOAT_EQ(plan->timeWhenShouldStartSwipe, d.timeToPrepare + plan->contactTime - d.delayTillHit);
}

TEST_F(ShotModel, ContactSearchFindsTheEarliestReachablePoint) {
    // The slow shoe and the start at x = -2.5, on the far side from where the ball lands, put the
    // early part of the flight out of reach while leaving the late part within it.
    player->SetShoe(MakeShoe(4.0f, 4.0f, 3.0f, 10.0f), false);
    player->transform().SetPosition({-2.5f, 0, 4.5f});
    Launch({0.5f, 1.0f, -4.0f}, {1.5f, 0.0f, 4.5f}, 1.2f);
    player->ball = ball;
    const float minTime = std::max(ball->timeToReachNet(), ball->apexTime());
    const float maxTime = 0.95f * ball->flightTime();
    const float t = ShotPlanner(*player).FindFirstReacheableTimeForRange(minTime, maxTime, 7);
    ASSERT_GT(t, minTime);  // the early end is out of reach at this speed
    // Seven halvings cut the range into 128 parts, which sets how exact the answer can be. Two
    // parts earlier must therefore already be out of reach, while the time found must itself be
    // reachable.
    const float step = (maxTime - minTime) / 128.0f;
    EXPECT_TRUE(ShotPlanner(*player).isPositionAcceptable(ball->PositionAfterTime(t), t, 1.5f));
    EXPECT_FALSE(ShotPlanner(*player).isPositionAcceptable(ball->PositionAfterTime(t - 2.0f * step),
                                                           t - 2.0f * step, 1.5f));
    // Out of reach everywhere: no meeting point, and the plan falls back to the late end.
    player->SetShoe(MakeShoe(0.5f, 0.5f, 3.0f, 10.0f), false);
    // A negative result means that no time in the range works; it cannot be mistaken for a contact
    // time, as those come after the ball has passed the net.
    EXPECT_LT(ShotPlanner(*player).FindFirstReacheableTimeForRange(minTime, maxTime, 7), 0.0f);
    EXPECT_FLOAT_EQ(player->FindShotParameters()->contactTime, maxTime);
}

TEST_F(ShotModel, HighBallIsSmashedWithAJumpThatStartsBeforeContact) {
    player->transform().SetPosition({0, 0, 3.0f});
    // A lob that is still high over the player's half when it has passed the net and its apex.
    Launch({0.0f, 1.0f, -4.0f}, {0.0f, 0.0f, 5.0f}, 2.4f);
    player->ball = ball;
    auto plan = player->FindShotParameters();
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->chosenSwing, SwingType::Smash);
    // The same 0.6 above the ground that separates a smash from a forehand in the swing choice.
    EXPECT_GT(plan->myPositionForAim.y, 0.6f);
    EXPECT_TRUE(plan->needsToJump);
    EXPECT_FLOAT_EQ(plan->jumpDuration, 0.3f);
    // The jump is timed back from contact, so a contact at 1.5 s would mean leaving the ground at
    // 1.2 s. The swing has to be under way by then, which the next check covers.
    EXPECT_FLOAT_EQ(plan->jumpTime, plan->contactTime - 0.3f);
    EXPECT_LE(plan->timeToStartSwing, plan->jumpTime);
}

// MakeRacket's default range is 0.01 to 0.1, and only the size of the delay counts, not its sign.
// A delay of 0.055 is 0.045 into a range of 0.09, so 0.5; at pressure 1.2 that becomes 0.6. The
// limit of 1 applies before the pressure, which is why a delay of 0.1 can reach 1.2.
TEST_F(ShotModel, PenaltyMapsTheTimingRangeAndScalesWithPressure) {
    struct Case {
        float delay, pressure, expected;
    } cases[] = {
        {0.005f, 0.0f, 0.0f}, {0.01f, 0.0f, 0.0f}, {-0.1f, 0.0f, 1.0f},   {0.2f, 0.0f, 1.0f},
        {0.055f, 0.0f, 0.5f}, {0.1f, 1.2f, 1.2f},  {-0.055f, 1.2f, 0.6f},
    };
    player->ball = ball;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " at pressure " << c.pressure);
        // The penalty takes its pressure from the ball. Every case sets it again because they
        // share one ball.
        ball->pressure = c.pressure;
        EXPECT_NEAR(player->NormalizedPenalty(c.delay, false), c.expected, 1e-5f);
    }
}

TEST_F(ShotModel, ShotTypeFollowsServeDefenceAirAndBallHeight) {
    // Just below and just above the height at which a ball counts as low, 0.7 of the net.
    const float low = 0.7f * Table::kNetHeight - 0.05f, high = 0.7f * Table::kNetHeight + 0.05f;
    // The two limits treat equality differently: a serve at exactly 0.3 is still a drop shot,
    // while a defence at exactly 0.2 is already a long one. A player off the ground smashes.
    struct Case {
        const char* what;
        bool serve, defence;
        float playerY, ballY, p;
        ShotType type;
    } cases[] = {
        {"serve, poor timing", true, false, 0, high, 0.31f, ShotType::LongShot},
        {"serve at the long-shot penalty", true, false, 0, high, 0.3f, ShotType::DropShot},
        {"defence 0.19", false, true, 0, high, 0.19f, ShotType::DropShot},
        {"defence 0.2", false, true, 0, high, 0.2f, ShotType::LongShot},
        {"in the air", false, false, 0.5f, high, 0.0f, ShotType::Smash},
        {"low ball", false, false, 0, low, 0.0f, ShotType::LongShot},
        {"high ball, good timing", false, false, 0, high, 0.0f, ShotType::DropShot},
        {"high ball, poor timing", false, false, 0, high, 0.31f, ShotType::LongShot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallAt({0, c.ballY, 4});
        // Set for each case, since the player is shared and a defence left on would change the
        // cases after it.
        player->isDefenseShot = c.defence;
        player->transform().SetPosition({0, c.playerY, 4});
        EXPECT_EQ(player->GetShotType(c.serve, c.p), c.type);
    }
}

TEST_F(ShotModel, HitParamsLandingDepthClearanceAndAim) {
    const float lowBall = 1.0f, highBall = 1.2f;
    // The depth slides with the penalty and x is scaled by the band: a long shot goes from 0.99 to
    // 0.8 of the length, a drop shot from 0.5 towards 0.8, a smash from 0.95 towards 0.6. At 0.25
    // the drop shot is in the second band, so x is 1 * 0.9 and the depth 0.575; at 0.6 the smash
    // is in the third, so x is 0.8 and the depth 0.74.
    struct Case {
        const char* what;
        float playerY, ballY, p, aimX;
        float x, zFraction, clearance, pressure;
    } cases[] = {
        {"perfect long shot", 0, lowBall, 0.0f, 2.0f, 2.0f, 0.99f, 1.0f, 1.0f},
        {"long shot at penalty 1", 0, lowBall, 1.0f, 2.0f, 2.0f * 0.8f, 0.8f, 1.0f, 1.0f},
        {"long shot beyond 1", 0, lowBall, 3.0f, 2.0f, 2.0f * 0.8f, 0.8f, 1.0f, 1.0f},
        {"drop shot, perfect", 0, highBall, 0.0f, -4.0f, -kW, 0.5f, 0.1f, 1.0f},
        {"drop shot, second band", 0, highBall, 0.25f, 1.0f, 0.9f, 0.5f + 0.3f * 0.25f, 0.1f, 1.0f},
        {"smash, perfect", 0.5f, highBall, 0.0f, 1.0f, 1.0f, 0.95f, 0.2f, 1.0f},
        {"smash at 0.6", 0.5f, highBall, 0.6f, 1.0f, 0.8f, 0.6f + 0.35f * 0.4f, 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallAt({0, c.ballY, 4});
        player->transform().SetPosition({0, c.playerY, 4});
        const HitParams hp = player->CreateHitParams({c.aimX, 0, -3.0f}, c.p, false, false);
        EXPECT_NEAR(hp.landingPosition.x, c.x, 1e-4f);
        // The aim's own z of -3 plays no part: depth comes from the shot type and the penalty
        // alone.
        EXPECT_NEAR(hp.landingPosition.z, -kL * c.zFraction, 1e-4f);
        EXPECT_FLOAT_EQ(hp.heightOverTheNet, c.clearance);
        // The penalty is passed on as given, so 3 stays 3 even though depth and x stop changing at
        // 1.
        EXPECT_FLOAT_EQ(hp.penalty, c.p);
        EXPECT_FLOAT_EQ(hp.pressure, c.pressure);
        EXPECT_GE(hp.time, 0.1f);
        EXPECT_LE(hp.time, 3.0f);
        EXPECT_EQ(hp.spinX, 0.0f);
    }
}

TEST_F(ShotModel, SmashFlightIsNoFasterThanItsBand) {
    // A ball this high and this near the net could be driven down very quickly, so the racket's
    // band has to hold the time up.
    BallAt({0, 3.0f, 1.0f});
    player->transform().SetPosition({0, 0.8f, 1.0f});
    const HitParams hp = player->CreateHitParams({0, 0, -3.0f}, 0.35f, false, false);
    // A penalty of 0.35 falls in the second band, whose times run from 0.6 to 0.7. Only the lower
    // side is checked: a slower smash is allowed.
    EXPECT_GE(hp.time, player->stroke.smashSpeed.TimingForPenalty(0.35f) - 1e-5f);
}

TEST_F(ShotModel, TestSwitchSendsEveryStrokeDownTheMiddleThreeQuartersDeep) {
    match.testHorizontal = true;
    for (float p : {0.0f, 0.4f, 2.0f}) {
        // The lower ball gives a long shot and the higher one, at good timing, a drop shot, so the
        // switch is seen to override both depths: each lands at 0.75 * 5.88 = 4.41 beyond the net.
        for (float ballY : {1.0f, 1.2f}) {
            BallAt({1.0f, ballY, 4});
            const HitParams hp = player->CreateHitParams({2.0f, 0, -3.0f}, p, false, false);
            EXPECT_FLOAT_EQ(hp.landingPosition.x, 0.0f);
            EXPECT_NEAR(hp.landingPosition.z, -0.75f * kL, 1e-4f);
        }
    }
}

TEST_F(ShotModel, EmptyRacketBandsSendTheBallDownTheMiddleWithoutPressure) {
    RacketItem bare = MakeRacket();
    // Only the bands are emptied. With none to choose from, the aim of 2 is scaled to 0 and the
    // pressure comes out as 0 as well.
    bare.speed = bare.longSpeed = bare.smashSpeed = bare.serveSpeed = RacketSpeedParams{};
    player->SetRacket(bare, false);
    BallAt({0, 1.0f, 4});
    const HitParams hp = player->CreateHitParams({2.0f, 0, -3.0f}, 0.0f, false, false);
    EXPECT_FLOAT_EQ(hp.landingPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(hp.pressure, 0.0f);
}

TEST_F(ShotModel, HitBallLaunchesTheReturnAndHandsTheBallOver) {
    PlayerBase* other = AddPlayer<PlayerBase>(-1);
    other->Init(&match, 0, -1);
    // A rally already under way with the player to strike. With a shot counted but inGame false,
    // the referee would take the stroke for a late hit and record nothing.
    match.inGame = true;
    match.shots = 1;
    match.activeTag = 1;
    BallAt({0.5f, 1.0f, 4.0f});
    player->transform().SetPosition({3.0f, 0, 4.0f});  // far from the idle spot: runs back after
    HitParams p = player->CreateHitParams({1.0f, 0, -3.0f}, 0.0f, false, false);
    player->HitBall(p);
    ASSERT_EQ(match.hits.size(), 1u);
    EXPECT_FLOAT_EQ(match.hits[0].jumpTimeWhenHit, -1.0f);
    EXPECT_EQ(player->ball, nullptr);
    EXPECT_EQ(player->shotsInPoint, 1);
    // The referee tells the receiver within the HitBall call, so the ball and the plan for
    // returning it are there without running a frame.
    EXPECT_EQ(other->ball, ball);
    EXPECT_TRUE(other->shotParams);
    EXPECT_NEAR(
        glm::length(ball->landingPositionOnTable() - glm::vec3(p.landingPosition.x, 0, p.landingPosition.z)),
        0.0f, 1e-5f);
    EXPECT_TRUE(player->moveInterpolator->moving);
}

// Records when the timeline asks for the stroke, and strikes nothing.
class Recorder : public PlayerBase {
public:
    void OnCanHitBall() override {
        // Only the first request is kept. Because nothing is struck, the request may come again,
        // and a later one must not overwrite the time.
        if (askedAt < 0.0f) askedAt = shotParams->ballPossesionTime;
    }
    // Negative until the first request, which is how the test tells that none came.
    float askedAt = -1.0f;
};

TEST_F(ShotModel, TimelineAsksForTheStrokeAtContactOnlyWhenThePlayerCanGetThere) {
    struct Case {
        const char* what;
        float shoeSpeed;
        bool asked;
    } cases[] = {{"fast enough", 12.0f, true}, {"far too slow", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh player for each case, which takes the fixture's player's place in
        // match.players[1].
        auto* rec = AddPlayer<Recorder>(+1);
        rec->Init(&match, 1, +1);
        rec->SetRacket(MakeRacket(), false);
        rec->SetShoe(MakeShoe(c.shoeSpeed, c.shoeSpeed, 3.0f, 10.0f), false);
        rec->transform().SetPosition({-2.0f, 0, 4.5f});
        match.inGame = true;
        match.shots = 1;
        match.activeTag = 1;
        Launch({0.5f, 1.0f, -4.0f}, {2.0f, 0.0f, 4.0f}, 1.2f);
        const glm::vec3 start = rec->transform().position();
        // There is no opponent here, so the test itself gives the news that would normally come
        // through the referee.
        rec->OnOtherPlayerHitBall(ball);
        ASSERT_TRUE(rec->shotParams);
        // A copy, because the player goes on using its own plan while the frames run.
        const ShotParameters plan = *rec->shotParams;
        EXPECT_EQ(plan.canReachInTime, c.asked);
        // Read before any frame runs, while it is still the target set by the plan.
        const glm::vec3 runTarget = rec->moveInterpolator->endPos;
        // 90 frames are 1.5 s, longer than the 1.2 s flight, so a request that has not come by
        // then is not merely late.
        Frames(90);
        if (c.asked) {
            EXPECT_GE(rec->askedAt, plan.contactTime);
            // The timeline advances a frame at a time, so the request comes on the first frame at
            // or after contact; the extra half frame allows for rounding.
            EXPECT_LT(rec->askedAt, plan.contactTime + 1.5f / 60.0f);
        } else {
            EXPECT_LT(rec->askedAt, 0.0f);
            // It runs only halfway towards the meeting point.
            const glm::vec3 half = start + (Vector3Ex::OnGround(plan.myPositionForAim, 0.0f) - start) * 0.5f;
            EXPECT_NEAR(Vector3Ex::HorizontalDistance(runTarget, half), 0.0f, 1e-4f);
        }
        engine::GameObject::Destroy(&rec->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace player_test
