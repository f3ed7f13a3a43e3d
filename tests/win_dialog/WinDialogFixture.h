/*
 * Gives each test a dialog whose surroundings it controls. SetUp builds the dialog in a new world
 * and installs the sink; a test then shapes a result with Career, shows it, moves time on and
 * reads the labels, the recorded events and the completions. The service and the sink are
 * installed through static setters and outlive a fixture, so TearDown clears both before the world
 * goes. The service is left out of SetUp, because its absence is itself a case: tests that need
 * sharing or leaderboards call MakeServiceAvailable first. The line tables at the end hold the
 * texts a dialog may draw from.
 */
#pragma once
// A fresh world with the result dialog built under a canvas, a small career group to report
// against, a game service that can be made available, and an analytics sink that keeps events.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/analytics/AnalyticsSink.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "progression/UIWinDialog.h"
#include "social/RVSocialGaming.h"
#include "tests/support/TestWorld.h"

namespace win_dialog_test {

// A service that is always available but starts signed out; a test flips signedIn to play the
// other case.
class AvailableService : public RVSocialGaming {
public:
    bool signedIn = false;
    // Not owned. Left null, displayed leaderboards are dropped; otherwise each id is appended.
    std::vector<std::string>* shown = nullptr;
    bool isSignedIn() override { return signedIn; }
    bool isAvailable() override { return true; }
    void displayLeaderboards(const std::string& id) override {
        if (shown) shown->push_back(id);
    }
};

// Appends events in the order they arrive, so tests can compare the whole sequence or look at the
// last one.
class KeepingSink : public AnalyticsSink {
public:
    std::vector<std::string> events;
    void NewEvent(const std::string& e) override { events.push_back(e); }
};

class WinDialogTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // The world has to exist before the canvas and the dialog are created in it.
        TestWorld::SetUp();
        engine::Input::SetScreenSize(1280, 720);
        engine::Input::SetFrame({});
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui2d::Canvas>();
        dialog = UIWinDialog::Build(canvas);
        // The fixture keeps its own share of the sink, so it can read the events after handing it
        // over.
        sink = std::make_shared<KeepingSink>();
        AnalyticsSink::Set(sink);
        group.name = "一级";
        opponent.playerDef = 3;
        // Rising margins for one, two and three stars. They differ, so a line that names the wrong
        // threshold shows up in the text.
        opponent.oneStar = 1;
        opponent.twoStars = 4;
        opponent.threeStars = 7;
        opponent.group = &group;
    }
    void TearDown() override {
        RVSocialGaming::SetInstance(nullptr);
        AnalyticsSink::Set(nullptr);
        TestWorld::TearDown();
    }

    // Installs a game service that reports itself available; returns it for further settings.
    AvailableService* MakeServiceAvailable() {
        auto service = std::make_unique<AvailableService>();
        // Taken before the move, which leaves the unique_ptr empty. The pointer is good only while
        // this service stays installed.
        AvailableService* raw = service.get();
        RVSocialGaming::SetInstance(std::move(service));
        return raw;
    }

    // A career result that counts from 1000 to 1170. It points at the fixture's opponent, so it
    // must not outlive the fixture, and changes a test makes to opponent or group before showing
    // it are seen through that pointer.
    GameComplete Career(int stars, bool groupPassed = false) const {
        GameComplete g;
        g.stars = stars;
        g.isGroupPassed = groupPassed;
        g.opponent = &opponent;
        g.playerPassed = stars > 0;
        g.startingScore = 1000;
        g.addedScore = 170;
        g.addedCountryScore = 1;
        return g;
    }
    void ShowCareer(const GameComplete& g) {
        dialog->ShowCareerDialog(g, [this] { ++completions; });
    }

    // A null pointer counts as inactive in both overloads.
    static bool Active(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static float Scale(const engine::Component* c) { return c->gameObject().transform().localScale().x; }
    static void Frame() { engine::World::Current().Tick(engine::HeadlessRunner::kFrameTime); }
    static double Now() { return engine::Time::timeExact(); }
    // The number the experience label shows ("1170 经验" -> 1170).
    int ShownExperience() const { return std::stoi(dialog->leadScore->text()); }

    // Compares the whole text, suffix included, with each line of the table. N is deduced, so
    // tables of three and of four lines both fit.
    template <std::size_t N>
    static bool OneOf(const std::string& text, const std::array<const char*, N>& lines,
                      const std::string& suffix = "") {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const char* line) { return text == std::string(line) + suffix; });
    }

    engine::ui2d::Canvas* canvas = nullptr;
    UIWinDialog* dialog = nullptr;
    std::shared_ptr<KeepingSink> sink;
    CareerGroup group;
    CareerPlayer opponent;
    // Runs on over all showings of a test and is not reset between them.
    int completions = 0;
};

// Inline, so the test sources that include this header share one definition of each table.
inline const std::array<const char*, 3> kNoStarLines = {"下次你会赢他的！", "下次祝你好运！",
                                                        "你的比赛看起来很有希望，你能做到的！"};
inline const std::array<const char*, 3> kOneStarLines = {"好技术，你正在走向称霸之路！",
                                                         "你是一名技术娴熟的球员，很快就会成为明星！",
                                                         "你展现出了潜力，你已经准备好称霸一切！"};
inline const std::array<const char*, 3> kTwoStarLines = {"伟大的胜利！你们离称霸已经很近了！",
                                                         "你真是太精彩了！再一点点就能称霸全场了！",
                                                         "你的游戏潜力无限！你一定能称霸全场！"};
inline const std::array<const char*, 3> kThreeStarLines = {"真是一次至高无上的胜利... 这场比赛太精彩了！",
                                                           "你做到了！真是一场精彩的比赛，对手根本没有机会！",
                                                           "人群为你辉煌的胜利欢呼雀跃！太棒了！！！"};
inline const std::array<const char*, 3> kLeagueWinLines = {"精彩的比赛！", "这是一场重要的胜利！",
                                                           "你展现了很大的潜力！"};
inline const std::array<const char*, 4> kLeagueLossLines = {
    "就差一点了！", "祝你下次好运！", "没关系，下一场你一定能赢！", "改进的机会还很多！"};
// The second and third entries appear with the player's rank after them when a rank is known, so
// an exact match against this table is not enough for those two.
inline const std::array<const char*, 4> kInvitations = {"排行榜", "世界排名", "世界位置", "比较您的得分！"};

}  // namespace win_dialog_test
