#include "physics/PositionFollower.h"

#include "engine/GameObject.h"

void PositionFollower::Start() {
    MyTransform = &transform();
    if (myTrailRenderer) trailTime = myTrailRenderer->time;
}

void PositionFollower::Update() {
    if (!TrackedTransform) return;
    if (!MyTransform) MyTransform = &transform();
    const bool hides = myTrailRenderer && (disableTrail_ || disableRenderWhenBallNotInGame);
    const bool inPlay = hides && !disableTrail_ && match && match();
    // A trail that is hidden and stays hidden need not follow: reading a ball that lies in the
    // server's hand would pose the whole arm every frame. It catches up in the frame it shows.
    const bool staysHidden = hides && !myTrailRenderer->enabled && !inPlay;
    if (!staysHidden) MyTransform->SetPosition(TrackedTransform->position() + offset);
    if (disableTrail_) {
        if (myTrailRenderer) myTrailRenderer->enabled = false;
        return;
    }
    if (!disableRenderWhenBallNotInGame || !myTrailRenderer) return;
    if (myTrailRenderer->enabled && !inPlay) {
        myTrailRenderer->enabled = false;
        trailTime = myTrailRenderer->time;
        myTrailRenderer->time = 0.0f;
    } else if (!myTrailRenderer->enabled && inPlay) {
        myTrailRenderer->enabled = true;
        myTrailRenderer->time = trailTime;
    }
}
