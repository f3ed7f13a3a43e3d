#include "match/RallyCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "match/MatchController.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/PlayerBase.h"

RallyViolations& RallyViolations::operator+=(const RallyViolations& o) {
    ballBelowPlane += o.ballBelowPlane;
    ballInsidePlayer += o.ballInsidePlayer;
    playerFrozen += o.playerFrozen;
    pointNotRefereed += o.pointNotRefereed;
    return *this;
}

namespace {
// Below this the ball is under the plane, not on it (a frame's step is cut back at the plane).
constexpr float kPlaneTolerance = 1e-3f;

float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}
}  // namespace

void RallyCheck::Start() {
    if (!match) match = engine::World::Current().FindObjectOfType<MatchController>();
    ball_ = match ? match->ball() : nullptr;
    // The ball may go first or last when the world ends, so the listener checks a token rather
    // than this watcher reaching into a ball that may be gone.
    const std::weak_ptr<bool> token = alive_;
    if (ball_)
        ball_->onCollision.Add(this, [this, token](Ball* b, const std::string& tag, bool) {
            if (!token.expired()) OnBallEvent(b, tag);
        });
    if (match) totals_ = {match->score().totalScores[0], match->score().totalScores[1]};
}

void RallyCheck::OnDestroy() {
    alive_.reset();
    ball_ = nullptr;
}

void RallyCheck::Report(int& counter, std::string_view what) {
    ++counter;
    char t[32];
    std::snprintf(t, sizeof t, "%.2f s: ", engine::Time::time());
    log.push_back(t + std::string(what));
}

void RallyCheck::OnBallEvent(Ball* b, const std::string& tag) {
    // The referee answered before this listener (it subscribed first); what it had to answer is
    // read from the same state it read: the receiver and the ball where the flight ended.
    if (!match || !b || (tag != "Table" && tag != "Net")) return;
    // The referee takes the ball out of play as it decides, so "in play" is as of the last frame.
    if (!match->ballInGame() && !wasInGame_) return;
    PlayerBase* receiver = match->activePlayer();
    PlayerBase* hitter = match->OtherPlayer(receiver);
    if (!receiver || !hitter || match->numShotsInPoint() == 0) return;
    if (tag == "Net") {
        dueWinner_ = receiver->playerTag;
        return;
    }
    const Table* t = match->table();
    const bool in = t && t->isOnPlayerSide(receiver, b) && t->isIn(b->transform().position());
    dueWinner_ = in ? hitter->playerTag : receiver->playerTag;
}

void RallyCheck::CheckBall() {
    Ball* ball = match->ball();
    if (!ball || ball->destroyed()) return;
    const bool inFlight = ball->symFlight.active();
    const glm::vec3 p = ball->transform().position();
    if (inFlight && p.y < -kPlaneTolerance)
        Report(violations.ballBelowPlane, "the ball flies below the table plane");
    if (!inFlight || !match->ballInGame()) {
        insideReported_ = false;
        return;
    }
    bool inside = false;
    std::string who;
    for (PlayerBase* pl : match->players()) {
        if (!pl) continue;
        const glm::vec3 feet = pl->transform().position();
        const glm::vec3 bottom = feet + glm::vec3(0.0f, kBodyBottom, 0.0f);
        const glm::vec3 top = feet + glm::vec3(0.0f, kBodyTop, 0.0f);
        if (DistanceToSegment(p, bottom, top) < kBodyRadius ||
            glm::distance(p, feet + glm::vec3(0.0f, kHeadCentre, 0.0f)) < kHeadRadius) {
            inside = true;
            char b[96];
            std::snprintf(b, sizeof b, " %d (ball %.2f over its feet, %.2f from its axis)", pl->playerTag,
                          p.y - feet.y, glm::distance(glm::vec2(p.x, p.z), glm::vec2(feet.x, feet.z)));
            who = b;
        }
    }
    // One pass through a body is one violation, however many frames it takes.
    if (inside && !insideReported_)
        Report(violations.ballInsidePlayer, "the ball passes through player" + who);
    insideReported_ = inside;
}

void RallyCheck::CheckPlayers(float dt) {
    const bool rally = match->ballInGame() && !match->isMatchPaused();
    for (std::size_t i = 0; i < match->players().size() && i < watch_.size(); ++i) {
        PlayerBase* pl = match->players()[i];
        Watch& w = watch_[i];
        if (!pl) continue;
        const glm::vec3 pos = pl->transform().position();
        std::string state;
        float stateTime = 0.0f;
        if (pl->myAnimator) {
            state = std::string(pl->myAnimator->CurrentStateName());
            stateTime = pl->myAnimator->CurrentStateTime();
        }
        const bool same = pos == w.position && state == w.state && stateTime == w.stateTime;
        w.position = pos;
        w.state = std::move(state);
        w.stateTime = stateTime;
        if (!rally || !same || dt <= 0.0f) {
            w.still = 0.0f;
            w.reported = false;
            continue;
        }
        w.still += dt;
        if (w.still > kMaxFrozenSeconds && !w.reported) {
            w.reported = true;
            Report(violations.playerFrozen, "player " + std::to_string(i) + " stands frozen in a rally");
        }
    }
}

void RallyCheck::CheckScore() {
    const std::array<int, 2> now{match->score().totalScores[0], match->score().totalScores[1]};
    if (now == totals_) return;
    for (int tag = 0; tag < 2; ++tag) {
        const int gained = now[static_cast<std::size_t>(tag)] - totals_[static_cast<std::size_t>(tag)];
        if (gained <= 0) continue;
        if (gained != 1 || dueWinner_ != tag)
            Report(violations.pointNotRefereed,
                   "a point for player " + std::to_string(tag) + " that no landing of the ball called for");
    }
    totals_ = now;
}

void RallyCheck::LateUpdate() {
    if (!match) return;
    CheckBall();
    CheckPlayers(engine::Time::deltaTime());
    CheckScore();
    // A landing calls for its point in the frame it happens, never later.
    dueWinner_ = -1;
    wasInGame_ = match->ballInGame();
}
