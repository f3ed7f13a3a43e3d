/*
 * Sets up and drives a match for the tests without menus. SetUp and TearDown put shared engine
 * state, such as input, time scale and match parameters, into a known condition. StartMatch must
 * run before Point or server, since both work through the match pointer it fills.
 */
#include "tests/match_flow/MatchFlowFixture.h"

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui2d/Canvas.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "players/PlayerBase.h"
#include "ui/widgets/UIDialog.h"

namespace match_flow_test {

void MatchFlowTest::SetUp() {
    TestWorld::SetUp();
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Input::SetScreenSize(1280, 720);
    engine::Input::SetFrame({});
    match_scene::SetDresser({});
}

void MatchFlowTest::TearDown() {
    MatchController::SetInitParameters(nullptr);
    engine::Time::SetTimeScale(1.0f);
    engine::Input::SetFrame({});
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    TestWorld::TearDown();
}

RecordingMatch* MatchFlowTest::StartMatch(std::shared_ptr<MatchParameters> parameters) {
    MatchController::SetInitParameters(std::move(parameters));
    match_scene::Court court = match_scene::BuildCourt();
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    ui = MatchUI::Build(canvas);
    dialog = UIDialog::Create(canvas);
    engine::GameObject* o = engine::GameObject::Create("GameMatch");
    // The object stays inactive while court, display and dialog are attached, so the controller
    // does not start before it has them.
    o->SetActive(false);
    match = o->AddComponent<RecordingMatch>();
    match_scene::UseCourt(*match, court);
    match->setup.ui = ui;
    match->dialog = dialog;
    o->SetActive(true);
    engine::HeadlessRunner::RunFrames(1);  // Start: the opening
    return match;
}

void MatchFlowTest::Point(int winnerTag, FaultReason reason) {
    // ASSERT only leaves this function, so the calling test goes on after a failure here.
    ASSERT_NE(match->PlayerForIndex(winnerTag), nullptr);
    match->AwardPointTo(match->PlayerForIndex(winnerTag), reason);
}

// Gives -1 while nobody is serving.
int MatchFlowTest::server() const {
    return match->servingPlayer() ? match->servingPlayer()->playerTag : -1;
}

}  // namespace match_flow_test
