#pragma once
// The lesson's guidance of a person's strokes in the guided first match: the moments where the
// game slows or stops and the hand shows what to do with the finger, and the serve held back for
// a hint. Part of its HumanPlayer, whose routines carry it; a new guidance replaces one still
// running.
#include <string>

#include "engine/Routine.h"
#include "engine/Text.h"

class HumanPlayer;

class HumanGuidance {
public:
    // The lesson's words while it guides a stroke.
    static inline const engine::Text kBallMarkerGuide = engine::tr("这个标记显示了你将击球的位置！");
    static inline const engine::Text kReturnGuide = engine::tr("从标记处挥拍，朝你想要球飞行的方向击打！");
    static inline const engine::Text kServeGuide =
        engine::tr("为了发出最佳的球，尽量在标记位于绿色区域中间时点击！");
    // Sideways bulge of the hand's stroke, as a fraction of the stroke's length.
    static constexpr float kHandBulge = 0.15f;

    explicit HumanGuidance(HumanPlayer& player) : player_(player) {}

    // Slows the coming ball down, freezes the game at the moment to swipe and lets the hand show
    // the swipe until the person has made it.
    void ReturnShot();
    // Holds the serve bar back for a moment with a hint, then lets the person serve.
    void Serve();
    // The next stroke of the hand: from the contact point to a random spot across the far end.
    void ChoseHandPosition();
    void Stop();
    // The game stands frozen for the swipe the hand shows.
    bool waitingForGuidedSwipe() const { return waitingForSwipe_; }

private:
    engine::Routine ReturnShotGuidance();
    engine::Routine ServeGuidance();
    void End();
    float PlayTimeScale() const;

    HumanPlayer& player_;
    engine::RoutineId running_ = 0;
    bool waitingForSwipe_ = false;
};
