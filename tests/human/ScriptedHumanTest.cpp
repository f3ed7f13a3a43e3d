// The scripted human playing real HumanPlayers through synthetic touches: a noiseless script
// returns every ball perfectly and where it aimed, the default noise plays like a club player,
// split-screen scripts touch only their own half, and no finger stays down or touches in a pause.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "players/ScriptedHuman.h"
#include "tests/human/HumanFixture.h"

namespace human_test {
namespace {

using engine::TouchPhase;

// The fixture's referee, passing each stroke on to the other player and able to pause.
struct RallyReferee : Referee {
    Ball* rallyBall = nullptr;
    bool paused = false;
    std::vector<int> hitters;
    std::vector<float> timingValues;  // < 0 early, > 0 late

    bool isMatchPaused() const override { return paused; }
    void ShowTiming(float value, const glm::vec3& pos, int quality, bool in, float spin) override {
        Referee::ShowTiming(value, pos, quality, in, spin);
        timingValues.push_back(value);
    }
    void OnPlayerHitBall(PlayerBase* p, const HitParams& hp) override {
        Referee::OnPlayerHitBall(p, hp);
        hitters.push_back(p->playerTag);
        if (PlayerBase* other = OtherPlayer(p)) other->OnOtherPlayerHitBall(rallyBall);
    }
};

struct Incoming {
    glm::vec3 from, to;
    float time;
};
// Strokes from the far end into the human's half: straight, cross-court, short and long.
const Incoming kShots[] = {
    {{0.5f, 1.0f, -4.0f}, {1.0f, 0.0f, 4.5f}, 1.2f},  {{-1.0f, 1.0f, -4.0f}, {-1.5f, 0.0f, 4.0f}, 1.1f},
    {{1.5f, 0.8f, -5.0f}, {0.5f, 0.0f, 5.0f}, 1.3f},  {{0.0f, 1.2f, -3.0f}, {-2.0f, 0.0f, 3.5f}, 1.0f},
    {{-2.0f, 1.0f, -5.0f}, {2.0f, 0.0f, 4.8f}, 1.4f},
};

class Scripted : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        rally.tableComponent = table;
        rally.rallyBall = ball;
    }
    HumanPlayer* AddScriptedHuman(int side, CameraController* camera) {
        HumanPlayer* h = AddHuman(side, camera);
        h->match = &rally;  // the fixture's set-up, refereed by the rally referee
        rally.players[h->playerTag] = h;
        return h;
    }
    // The opponent's stroke arriving at a human on side +1, who starts the point at home.
    void Launch(HumanPlayer* human, const Incoming& s) {
        human->OnPointWon(human);
        human->transform().SetPosition({0.0f, 0.0f, 4.0f});
        rally.inGame = true;
        ball->transform().SetPosition(s.from);
        ball->Shoot(s.to, s.time, 0.0f, 0.0f);
        human->OnOtherPlayerHitBall(ball);
    }
    // Plays each shot at a single human on side +1; returns how many it sent back.
    int PlayShots(HumanPlayer* human, ScriptedHuman& script, int count) {
        int returned = 0;
        for (int i = 0; i < count; ++i) {
            const Incoming& s = kShots[i % std::size(kShots)];
            const std::size_t before = rally.hits.size();
            Launch(human, s);
            EXPECT_TRUE(human->shotParams && human->shotParams->canReachInTime) << "shot " << i;
            const int frames = static_cast<int>(s.time / engine::HeadlessRunner::kFrameTime) + 10;
            for (int f = 0; f < frames && rally.hits.size() == before; ++f)
                ScriptedHuman::RunFrame({&script});
            if (rally.hits.size() == before) continue;
            ++returned;
            const HitParams& hit = rally.hits.back();
            EXPECT_LT(hit.landingPosition.z, 0.0f) << "shot " << i;  // into the far half
            aimErrors.push_back(std::abs(hit.landingPosition.x - script.lastAimX()));
        }
        return returned;
    }

    RallyReferee rally;
    std::vector<float> aimErrors;
};

TEST_F(Scripted, WithoutNoiseEveryBallComesBackPerfectlyTimedAndWhereItWasAimed) {
    CameraController* camera = AddCamera({0.0f, 0.0f, 1.0f, 1.0f}, +1);
    HumanPlayer* human = AddScriptedHuman(+1, camera);
    engine::HeadlessRunner::RunFrames(1);  // the camera takes its idle place
    ScriptedHuman::Settings noiseless;
    noiseless.timingNoise = 0.0f;
    noiseless.missChance = 0.0f;
    noiseless.wideChance = 0.5f;  // straight and wide aims alike
    noiseless.seed = 7;
    ScriptedHuman script(human, camera->GetComponent<engine::Camera>(), noiseless);
    const int shots = 10;
    EXPECT_EQ(PlayShots(human, script, shots), shots);
    ASSERT_EQ(rally.qualities.size(), static_cast<std::size_t>(shots));  // one feedback per swipe
    for (int q : rally.qualities) EXPECT_EQ(q, 0);
    for (const HitParams& hit : rally.hits) EXPECT_FLOAT_EQ(hit.penalty, 0.0f);
    for (float e : aimErrors) EXPECT_LT(e, 0.25f);
    EXPECT_EQ(script.stats().swipes, shots);
}

TEST_F(Scripted, DefaultNoiseReturnsMostBallsWithASpreadOfTimings) {
    CameraController* camera = AddCamera({0.0f, 0.0f, 1.0f, 1.0f}, +1);
    HumanPlayer* human = AddScriptedHuman(+1, camera);
    engine::HeadlessRunner::RunFrames(1);
    ScriptedHuman::Settings club;
    club.seed = 2024;
    ScriptedHuman script(human, camera->GetComponent<engine::Camera>(), club);
    const int shots = 40;
    const int returned = PlayShots(human, script, shots);
    EXPECT_GE(returned, shots * 7 / 10);
    const std::set<int> qualities(rally.qualities.begin(), rally.qualities.end());
    EXPECT_TRUE(qualities.count(0));
    EXPECT_TRUE(qualities.count(1));
    EXPECT_GE(*qualities.rbegin(), 2);
    EXPECT_TRUE(
        std::any_of(rally.timingValues.begin(), rally.timingValues.end(), [](float v) { return v < 0; }));
    EXPECT_TRUE(
        std::any_of(rally.timingValues.begin(), rally.timingValues.end(), [](float v) { return v > 0; }));
}

TEST_F(Scripted, SwipeCutOffByAPauseIsMadeAgainAfterIt) {
    CameraController* camera = AddCamera({0.0f, 0.0f, 1.0f, 1.0f}, +1);
    HumanPlayer* human = AddScriptedHuman(+1, camera);
    engine::HeadlessRunner::RunFrames(1);
    ScriptedHuman::Settings noiseless;
    noiseless.timingNoise = 0.0f;
    noiseless.missChance = 0.0f;
    noiseless.seed = 9;
    ScriptedHuman script(human, camera->GetComponent<engine::Camera>(), noiseless);
    Launch(human, kShots[0]);
    for (int f = 0; f < 120 && !script.fingerDown(); ++f) ScriptedHuman::RunFrame({&script});
    ASSERT_TRUE(script.fingerDown());
    rally.paused = true;
    engine::Time::SetTimeScale(0.0f);
    for (int f = 0; f < 30; ++f) ScriptedHuman::RunFrame({&script});
    EXPECT_FALSE(script.fingerDown());
    rally.paused = false;
    engine::Time::SetTimeScale(1.0f);
    for (int f = 0; f < 120 && rally.hits.empty(); ++f) ScriptedHuman::RunFrame({&script});
    ASSERT_EQ(rally.hits.size(), 1u);
    EXPECT_EQ(script.stats().swipes, 2);
    EXPECT_LT(std::abs(rally.hits[0].landingPosition.x - script.lastAimX()), 0.25f);
}

// Drives scripted humans frame by frame and checks every finger: inside its owner's viewport,
// lifted with an end phase after a few frames, never touching while the match is paused.
class Fingers : public Scripted {
protected:
    void Drive(const std::vector<ScriptedHuman*>& scripts, const std::vector<glm::vec4>& viewports,
               int frames, const std::function<bool()>& done) {
        for (int f = 0; f < frames && !done(); ++f) {
            engine::Input::FrameState frame;
            for (std::size_t i = 0; i < scripts.size(); ++i) {
                const std::size_t first = frame.touches.size();
                scripts[i]->AddTouches(frame);
                for (std::size_t k = first; k < frame.touches.size(); ++k) {
                    const engine::Touch& t = frame.touches[k];
                    const glm::vec4& v = viewports[i];
                    EXPECT_TRUE(t.position.x >= v.x && t.position.x <= v.x + v.z && t.position.y >= v.y &&
                                t.position.y <= v.y + v.w)
                        << "script " << i << " touched " << t.position.x << "," << t.position.y;
                    const int held = ++heldFrames[t.fingerId];
                    EXPECT_LE(held, 8) << "finger " << t.fingerId << " kept down";
                    EXPECT_EQ(t.phase == TouchPhase::Began, held == 1);
                    if (t.phase == TouchPhase::Ended) ++lifted;
                }
            }
            if (rally.paused) {
                EXPECT_TRUE(frame.touches.empty());
            }
            touchedFrames += frame.touches.empty() ? 0 : 1;
            engine::Input::SetFrame(frame);
            engine::HeadlessRunner::RunFrames(1);
            // A player follows only fingers of its own script (ids carry the tag).
            for (ScriptedHuman* s : scripts) {
                if (s->human()->trackingFingerId >= 0) {
                    EXPECT_EQ(s->human()->trackingFingerId / 1000, s->human()->playerTag + 1);
                }
            }
        }
        engine::Input::SetFrame({});
    }
    std::map<int, int> heldFrames;
    int lifted = 0;
    int touchedFrames = 0;
};

TEST_F(Fingers, SplitScreenScriptsServeAndReturnEachInItsOwnHalf) {
    referee.split = rally.split = true;
    CameraController* left = AddCamera({0.0f, 0.0f, 0.5f, 1.0f}, -1);
    CameraController* right = AddCamera({0.5f, 0.0f, 0.5f, 1.0f}, +1);
    HumanPlayer* a = AddScriptedHuman(-1, left);
    HumanPlayer* b = AddScriptedHuman(+1, right);
    engine::HeadlessRunner::RunFrames(1);
    ScriptedHuman::Settings steady;
    steady.timingNoise = 0.0f;
    steady.missChance = 0.0f;
    steady.serveStyle = ScriptedHuman::ServeStyle::Swipe;
    steady.seed = 3;
    ScriptedHuman sa(a, left->GetComponent<engine::Camera>(), steady);
    steady.seed = 4;
    ScriptedHuman sb(b, right->GetComponent<engine::Camera>(), steady);
    const std::vector<glm::vec4> halves = {{0, 0, kScreenW / 2, kScreenH},
                                           {kScreenW / 2, 0, kScreenW / 2, kScreenH}};

    a->StartServe(ball);
    b->OnOtherPlayerStartServe();
    Drive({&sa, &sb}, halves, 900, [&] { return rally.hitters.size() >= 4; });
    ASSERT_GE(rally.hitters.size(), 4u);
    EXPECT_EQ(rally.hitters, (std::vector<int>{0, 1, 0, 1}));  // the serve, then returns in turn
    EXPECT_EQ(sa.stats().serves, 1);
    EXPECT_EQ(sb.stats().serves, 0);
    EXPECT_EQ(sb.stats().swipes, 2);
    for (int q : rally.qualities) EXPECT_EQ(q, 0);

    // The rally ends: within a few frames both hands are off the screen.
    for (PlayerBase* p : {static_cast<PlayerBase*>(a), static_cast<PlayerBase*>(b)}) p->OnPointWon(a);
    Drive({&sa, &sb}, halves, 10, [] { return false; });
    EXPECT_FALSE(sa.fingerDown());
    EXPECT_FALSE(sb.fingerDown());
    EXPECT_EQ(lifted, static_cast<int>(heldFrames.size()));  // every finger ended with a lift
}

TEST_F(Fingers, NoTouchWhilePausedAndTheServeComesAfterwards) {
    CameraController* camera = AddCamera({0.0f, 0.0f, 1.0f, 1.0f}, -1);
    HumanPlayer* server = AddScriptedHuman(-1, camera);
    engine::HeadlessRunner::RunFrames(1);
    ScriptedHuman::Settings tapper;
    tapper.serveStyle = ScriptedHuman::ServeStyle::Tap;
    tapper.seed = 5;
    ScriptedHuman script(server, camera->GetComponent<engine::Camera>(), tapper);
    const std::vector<glm::vec4> whole = {{0, 0, kScreenW, kScreenH}};
    server->StartServe(ball);

    // Paused while the serve gets ready: no touch at all.
    rally.paused = true;
    Drive({&script}, whole, 240, [] { return false; });
    EXPECT_TRUE(server->readyToTakeServe);
    EXPECT_EQ(touchedFrames, 0);

    // Paused again (as the match does it, time stopped) with the finger just down: it is gone.
    rally.paused = false;
    Drive({&script}, whole, 240, [&] { return script.fingerDown(); });
    ASSERT_TRUE(script.fingerDown());
    rally.paused = true;
    engine::Time::SetTimeScale(0.0f);
    Drive({&script}, whole, 60, [] { return false; });
    EXPECT_EQ(touchedFrames, 1);  // only the touch before the pause
    EXPECT_FALSE(script.fingerDown());
    EXPECT_TRUE(rally.hits.empty());

    // Play resumes: the tap taken before the pause serves to the middle of the far half.
    rally.paused = false;
    engine::Time::SetTimeScale(1.0f);
    Drive({&script}, whole, 60, [&] { return !rally.hits.empty(); });
    ASSERT_EQ(rally.hits.size(), 1u);
    EXPECT_NEAR(rally.hits[0].landingPosition.x, 0.0f, 1e-4f);
    EXPECT_GT(rally.hits[0].landingPosition.z, 0.0f);
    EXPECT_EQ(script.stats().serves, 1);
}

}  // namespace
}  // namespace human_test
