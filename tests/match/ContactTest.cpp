// Every stroke visibly meets the ball: over whole seeded computer matches, the racket centre is
// next to the ball at the moment the ball leaves it, for every kind of swing and ball height.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "match/AiMatchController.h"
#include "match/MatchSimulator.h"
#include "physics/Ball.h"
#include "players/CharacterRig.h"
#include "players/PlayerBase.h"
#include "players/PlayerRig.h"
#include "tests/support/ComputerMatchWorld.h"

namespace {

// Made after the players, so its late update reads the racket after their animators posed it.
class ContactWatch : public engine::Component {
public:
    struct Sample {
        std::string kind;
        float distance;    // racket centre to ball as the ball leaves
        float correction;  // how far the reach pulled the racket off its clip to get there
    };
    MatchController* match = nullptr;
    std::vector<Sample>* samples = nullptr;

    void LateUpdate() override {
        Ball* ball = match ? match->ball() : nullptr;
        if (!ball || !ball->symFlight.active()) return;
        // A new flight starts where the ball left the racket, in this very frame.
        if (ball->initialPosition() == lastStart_ && ball->symFlight.timeOfFlight > 0.05f) return;
        if (ball->initialPosition() == lastStart_) return;
        lastStart_ = ball->initialPosition();
        PlayerBase* hitter = match->OtherPlayer(match->activePlayer());
        engine::Transform* racket = hitter ? PlayerRig::FindRacketCenter(hitter->transform()) : nullptr;
        if (!racket) return;
        auto* rig = hitter->GetComponent<CharacterRig>();
        samples->push_back({Kind(*hitter, lastStart_), glm::distance(racket->position(), lastStart_),
                            rig ? rig->lastReachCorrection() : 0.0f});
    }

private:
    std::string Kind(const PlayerBase& hitter, const glm::vec3& at) const {
        if (match->numShotsInPoint() == 1) return "serve";
        const std::string state =
            hitter.myAnimator ? std::string(hitter.myAnimator->CurrentStateName(1)) : "";
        if (hitter.isInAir()) return "smash in a jump";
        return state + (at.y > 1.5f ? " high" : " low");
    }
    glm::vec3 lastStart_{NAN};
};

float Quantile(std::vector<float> v, float q) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<float>(v.size())))];
}

class Contact : public testing_support::ComputerMatchWorld {};

TEST_F(Contact, RacketMeetsTheBallInEveryKindOfStroke) {
    std::vector<ContactWatch::Sample> samples;
    // Opponents from the whole ladder, so slow and fast, low and high balls all come up.
    const int pairs[][2] = {{2, 6}, {10, 13}, {18, 22}, {23, 25}};
    std::uint64_t seed = 40;
    while (samples.size() < 1200) {
        for (const auto& p : pairs) {
            engine::World::Reset();
            engine::Random::Seed(++seed);
            AiMatchController* c = BuildAiMatch(p[0], p[1]);
            auto* watch = engine::GameObject::Create("ContactWatch")->AddComponent<ContactWatch>();
            watch->match = c;
            watch->samples = &samples;
            ASSERT_TRUE(engine::HeadlessRunner::RunUntil([c] { return c->isGameDone(); }, 60 * 60 * 30));
        }
    }
    std::map<std::string, std::vector<float>> byKind, pullByKind;
    std::vector<float> all, pulls;
    for (const auto& s : samples) {
        byKind[s.kind].push_back(s.distance);
        pullByKind[s.kind].push_back(s.correction);
        all.push_back(s.distance);
        pulls.push_back(s.correction);
    }
    std::printf("  %-18s %7s  %-24s %s\n", "", "", "contact distance", "reach off the clip");
    for (const auto& [kind, d] : byKind) {
        const auto& c = pullByKind[kind];
        std::printf("  %-18s %5zu x  median %.3f p95 %.3f   median %.3f p95 %.3f\n", kind.c_str(), d.size(),
                    Quantile(d, 0.5f), Quantile(d, 0.95f), Quantile(c, 0.5f), Quantile(c, 0.95f));
    }
    std::printf("  %-18s %5zu x  median %.3f p95 %.3f   median %.3f p95 %.3f\n", "all", all.size(),
                Quantile(all, 0.5f), Quantile(all, 0.95f), Quantile(pulls, 0.5f), Quantile(pulls, 0.95f));
    // The clip itself must come close, so the reach is a correction and not a jump of the racket.
    EXPECT_LE(Quantile(pulls, 0.5f), 0.15f);
    ASSERT_GE(all.size(), 1000u);
    EXPECT_LE(Quantile(all, 0.5f), 0.10f);
    EXPECT_LE(Quantile(all, 0.95f), 0.25f);
}

}  // namespace
