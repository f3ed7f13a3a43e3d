#pragma once
// A court for human-player tests: a table, a ball, a small referee that records hits and timing
// feedback, a display that keeps the warning shown, and scripted input fed to the engine one frame
// at a time.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/HumanDisplay.h"
#include "players/HumanPlayer.h"
#include "players/PlayerMatchLink.h"
#include "tests/support/TestWorld.h"

class CameraController;

namespace human_test {

constexpr int kScreenW = 800, kScreenH = 600;

struct Referee : PlayerMatchLink {
    Table* tableComponent = nullptr;
    PlayerBase* players[2] = {nullptr, nullptr};
    bool inGame = false;
    bool split = false;
    std::vector<HitParams> hits;
    std::vector<int> qualities;

    Table* table() const override { return tableComponent; }
    PlayerBase* OtherPlayer(const PlayerBase* p) const override {
        return players[p && p == players[0] ? 1 : 0];
    }
    int numShotsInPoint() const override { return static_cast<int>(hits.size()); }
    bool ballInGame() const override { return inGame; }
    int PlayerScore(const PlayerBase*) const override { return 0; }
    int ScoreDifference(int) const override { return 0; }
    void OnPlayerHitBall(PlayerBase*, const HitParams& p) override {
        inGame = true;
        hits.push_back(p);
    }
    bool isSplitScreen() const override { return split; }
    void ShowTiming(float, const glm::vec3&, int quality, bool, float) override {
        qualities.push_back(quality);
    }
};

struct Display : HumanDisplay {
    std::string alert;

    void ShowSpark(const glm::vec3&) override {}
    void SetSpinMarker(float) override {}
    void showSpin(float) override {}
    void SetBallTrailColor(const glm::vec4&) override {}
    void ShowAlert(const engine::Text& text) override { alert = text.str(); }
    void HideAlert() override { alert.clear(); }
    void ShowBallMarker(const glm::vec3&, float) override {}
    void SetBallMarkerScale(float) override {}
    void HideBallMarker() override {}
    void HideAimPointers() override {}
    void ShowServeBar(float, const glm::vec2&, const engine::Camera*, const glm::vec3&) override {}
    void HideServeBar() override {}
    void ShowSwipeCue(float, const engine::Camera*, const glm::vec3&) override {}
    void HideSwipeCue() override {}
    void PointHand(const glm::vec3&, const glm::vec3&, float) override {}
    void SetHandStrokeListener(std::function<void()>) override {}
    void HideHand() override {}
};

class HumanTest : public testing_support::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // A human on side +1 (tag 1), with test equipment, optionally steering the given camera.
    HumanPlayer* AddHuman(int side, CameraController* camera = nullptr);
    // A camera covering the screen rectangle (fractions), looking down the table from `side`'s end.
    CameraController* AddCamera(const glm::vec4& rect, int side);
    // Runs frames; before each, `script` returns the input of that frame.
    void Play(int frames, const std::function<engine::Input::FrameState(int frame)>& script);

    Referee referee;
    Display display;
    Table* table = nullptr;
    Ball* ball = nullptr;
};

engine::Input::FrameState Finger(int id, glm::vec2 pos, engine::TouchPhase phase);

}  // namespace human_test
