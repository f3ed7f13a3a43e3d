/*
 * Builds a small match scene for tests of human players and feeds it scripted input. SetUp makes
 * the table, ball and referee links that AddHuman relies on, and a test then adds players and
 * cameras as it needs them. Play sets one input state per frame and runs the engine for that
 * frame. Input and log level are global, so both are reset at the end of each test.
 */
#include "tests/human/HumanFixture.h"

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"

namespace human_test {

void HumanTest::SetUp() {
    // The base class goes first here and last in TearDown, so the objects are created and input is
    // cleared while its world is up.
    TestWorld::SetUp();
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Input::SetScreenSize(kScreenW, kScreenH);
    engine::Input::SetFrame({});
    table = engine::GameObject::Create("Table")->AddComponent<Table>();
    ball = engine::GameObject::Create("Ball")->AddComponent<Ball>();
    ball->table = table;
    referee.tableComponent = table;
}

void HumanTest::TearDown() {
    engine::Input::SetFrame({});
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    TestWorld::TearDown();
}

// A negative side becomes player 0, any other player 1. The player is entered with the referee
// before Init, and equipped only after it.
HumanPlayer* HumanTest::AddHuman(int side, CameraController* camera) {
    HumanPlayer* p =
        engine::GameObject::Create(side < 0 ? "Player0" : "Player1")->AddComponent<HumanPlayer>();
    const int tag = side < 0 ? 0 : 1;
    referee.players[tag] = p;
    p->Init(&referee, tag, side, camera, &display);
    RacketSpeedParams bands;
    // Three bands with rising penalty limits but the same timings, so a shot's timing does not
    // depend on which band is picked.
    for (float maxPenalty : {0.2f, 0.5f, 1.0f}) {
        RacketSpeedParams::RacketParam b;
        b.maxPenalty = maxPenalty;
        b.minTiming = 0.5f;
        b.maxTiming = 0.7f;
        b.pressureMult = 1.0f;
        b.xMult = 1.0f;
        bands.timings.push_back(b);
    }
    RacketItem racket;
    racket.speed = racket.longSpeed = racket.smashSpeed = racket.serveSpeed = bands;
    racket.timingRange = MathEx::Range(0.01f, 0.1f);
    racket.dropZ = MathEx::Range(0.5f, 0.8f);
    racket.smashZ = MathEx::Range(0.6f, 0.95f);
    p->SetRacket(racket, false);
    ShoeItem shoe;
    shoe.shoesSpeed = 12.0f;
    shoe.shoesMinSpeed = 9.0f;
    shoe.shotsToMinSpeed = MathEx::Range(3.0f, 10.0f);
    p->SetShoe(shoe, false);
    return p;
}

CameraController* HumanTest::AddCamera(const glm::vec4& rect, int side) {
    engine::GameObject* o = engine::GameObject::Create("Camera");
    engine::Camera* cam = o->AddComponent<engine::Camera>();
    cam->rect = rect;
    // Side -1 puts the camera at z = -12 and side 1 at z = 12. The position must be set before
    // LookAt, which works out the direction from it.
    o->transform().SetPosition({0.0f, 6.0f, 12.0f * static_cast<float>(side)});
    o->transform().LookAt(glm::vec3(0.0f));
    return o->AddComponent<CameraController>();
}

void HumanTest::Play(int frames, const std::function<engine::Input::FrameState(int)>& script) {
    for (int i = 0; i < frames; ++i) {
        // Input is set before its frame runs, so script(0) is what the first frame sees.
        engine::Input::SetFrame(script(i));
        engine::HeadlessRunner::RunFrames(1);
    }
    // Lifts whatever the script left pressed, so later frames start without input.
    engine::Input::SetFrame({});
}

engine::Input::FrameState Finger(int id, glm::vec2 pos, engine::TouchPhase phase) {
    engine::Input::FrameState f;
    engine::Touch t;
    t.fingerId = id;
    t.position = pos;
    t.phase = phase;
    f.touches.push_back(t);
    return f;
}

}  // namespace human_test
