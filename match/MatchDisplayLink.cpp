// The match's side of what players show while they play: every call goes to the display's widget
// for it, and a match without a display (headless simulations) shows nothing.
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SparkEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "match/MatchController.h"
#include "match/MatchUI.h"
#include "match/UITimingSlider.h"
#include "physics/SpinMarker.h"
#include "players/HumanPlayer.h"
#include "players/PlayerCamera.h"
#include "ui/widgets/UIHand.h"
#include "ui/widgets/UINotification.h"

namespace {
constexpr int kSparksPerHit = 24;
// Beside the serving player, a metre across the court from its feet.
constexpr glm::vec3 kServeBarDisplacement{-1.0f, 0.0f, 0.0f};
}  // namespace

// The mode comes from the shared parameters slot, not from the setup. Asking before a menu has
// stored anything makes the defaults, whose career mode answers false.
bool MatchController::isSplitScreen() const {
    return InitParameters().gameMode == GameMode::SplitScreen;
}

void MatchController::ShowSpark(const glm::vec3& at) {
    if (ui && ui->sparkParticle) ui->sparkParticle->Burst(kSparksPerHit, at);
}

void MatchController::SetSpinMarker(float spinX) {
    if (ui && ui->spinMarker) ui->spinMarker->spin = spinX;
}

void MatchController::ShowSpinTrail(float spinX) {
    if (ui) ui->showSpin(spinX);
}

void MatchController::SetBallTrailColor(const glm::vec4& color) {
    if (ui && ui->trail) ui->trail->SetColor(color);
}

// The text goes in before the label is switched on, so an alert never appears with the previous
// words.
void MatchController::ShowAlert(const engine::Text& text) {
    if (!ui || !ui->alertText) return;
    ui->alertText->SetText(text);
    ui->alertText->gameObject().SetActive(true);
}

void MatchController::HideAlert() {
    if (ui && ui->alertText) ui->alertText->gameObject().SetActive(false);
}

// Place and size are set while the marker may still be hidden; switching it on last keeps it from
// flashing at its old spot.
void MatchController::ShowBallMarker(const glm::vec3& pos, float scale) {
    if (!ui || !ui->ballMarker) return;
    ui->ballMarker->transform().SetPosition(pos);
    ui->ballMarker->transform().SetLocalScale(glm::vec3(scale));
    ui->ballMarker->SetActive(true);
}

// Resizes without switching the marker on: a hidden one stays hidden, and the next ShowBallMarker
// overwrites this scale.
void MatchController::SetBallMarkerScale(float scale) {
    if (ui && ui->ballMarker) ui->ballMarker->transform().SetLocalScale(glm::vec3(scale));
}

void MatchController::HideBallMarker() {
    if (ui && ui->ballMarker) ui->ballMarker->SetActive(false);
}

void MatchController::HideAimPointers() {
    if (!ui) return;
    // Both lists may hold empty slots, hence the test on each entry.
    for (auto* list : {&ui->pointers, &ui->helpPointers})
        for (engine::ui2d::Sprite* p : *list)
            if (p) p->gameObject().SetActive(false);
}

namespace {
// The player's own camera: in split screen each half draws its marks in its own picture.
const engine::Camera* ViewOf(const HumanPlayer& player) {
    // The cast gives null both for a player without a camera and for a camera object that is not a
    // component. Either way the main camera stands in, and as that can be missing too, callers
    // test the result.
    auto* view = dynamic_cast<engine::Component*>(player.myCamera);
    const engine::Camera* camera = view ? view->GetComponent<engine::Camera>() : nullptr;
    return camera ? camera : engine::Camera::main();
}
}  // namespace

void MatchController::ShowSwipeCue(HumanPlayer* player, float secondsLeft, const glm::vec3& at) {
    if (!ui || !player) return;
    if (const engine::Camera* camera = ViewOf(*player)) ui->ShowSwipeCue(secondsLeft, *camera, at);
}

// The player is not passed on: the display is simply told to hide its cue.
void MatchController::HideSwipeCue(HumanPlayer*) {
    if (ui) ui->HideSwipeCue();
}

void MatchController::ShowServeTimingBar(HumanPlayer* player, float value, engine::Transform* beside) {
    if (!ui || !player || !beside) return;
    const engine::Camera* camera = ViewOf(*player);
    if (!camera) return;
    // The zones are read from the player on every call, so the bar follows them if they change
    // while it is shown.
    const glm::vec2 zones = player->ServeBarZones();
    // The offset is along the world's x axis and does not turn with the player: feet at x = 0.5
    // put the bar at x = -0.5, with height and depth unchanged.
    ui->ShowServeBar(value, zones.x, zones.y, *camera, beside->position() + kServeBarDisplacement);
}

void MatchController::HideServeTimingBar(HumanPlayer*) {
    if (ui) ui->HideServeBar();
}

void MatchController::ShowNotificationOnWorld(const glm::vec3& pos, const engine::Text& text) {
    if (ui && ui->notification) ui->notification->ShowOnWorld(pos, text);
}

void MatchController::HideTutorialNotification() {
    if (ui && ui->notification) ui->notification->Hide();
}

void MatchController::PointHand(const glm::vec3& from, const glm::vec3& to, float ortoRadius) {
    if (ui && ui->hand) ui->hand->PointFromTo(from, to, ortoRadius);
}

// Replaces the earlier listener, and an empty function clears it. Without a hand the listener is
// dropped and never runs, so nothing essential may wait for it in a headless match.
void MatchController::SetHandStrokeListener(std::function<void()> listener) {
    if (ui && ui->hand) ui->hand->onComplete = std::move(listener);
}

void MatchController::HideHand() {
    if (ui && ui->hand) ui->hand->Hide(true);
}
