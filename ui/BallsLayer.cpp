/*
 * Rewrites the balls label on entry and again on every Update.
 */
#include "ui/BallsLayer.h"

#include "ui/MenuWidgets.h"

void BallsLayer::OnEnter() {
    UILayer::OnEnter();
    menu_widgets::ShowBalls(ballsLabel);
}

void BallsLayer::Update() {
    UILayer::Update();
    menu_widgets::ShowBalls(ballsLabel);
}
