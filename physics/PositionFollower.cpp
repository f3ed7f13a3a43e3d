#include "physics/PositionFollower.h"

#include "engine/GameObject.h"

void PositionFollower::Start() {
    MyTransform = &transform();
    if (myTrailRenderer) trailTime = myTrailRenderer->time;
}

void PositionFollower::Update() {
    if (!TrackedTransform) return;
    if (!MyTransform) MyTransform = &transform();
    MyTransform->SetPosition(TrackedTransform->position() + offset);
    if (disableTrail_) {
        if (myTrailRenderer) myTrailRenderer->enabled = false;
        return;
    }
    if (!disableRenderWhenBallNotInGame || !myTrailRenderer) return;
    bool inPlay = match && match();
    if (myTrailRenderer->enabled && !inPlay) {
        myTrailRenderer->enabled = false;
        trailTime = myTrailRenderer->time;
        myTrailRenderer->time = 0.0f;
    } else if (!myTrailRenderer->enabled && inPlay) {
        myTrailRenderer->enabled = true;
        myTrailRenderer->time = trailTime;
    }
}
