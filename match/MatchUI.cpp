/*
 * Drives everything the match shows on screen: names, scores, headlines, timing feedback, serve
 * bar, pointers, the versus panel and the pause dialog. Init must come first, since it stores the
 * match and decides between the single and the split screen, and that choice later selects the
 * score boards, headline halves and camera handling. The match then calls the show and hide
 * methods as play goes on, while Update handles the pause keys and advances the timed parts. The
 * widgets held by pointer are optional, and a call for an absent one does nothing.
 */
#include "match/MatchUI.h"

#include <algorithm>
#include <cmath>

#include "engine/FrameStats.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SparkEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextAnimation.h"
#include "engine/ui2d/Tween.h"
#include "match/CameraController.h"
#include "match/MatchController.h"
#include "match/SwipeCue.h"
#include "match/TableTennisScores.h"
#include "match/UIPauseDialog.h"
#include "match/UIPlayerScoreBoard.h"
#include "match/UITimingSlider.h"
#include "physics/SpinMarker.h"
#include "players/PlayerBase.h"
#include "players/data/GameConstants.h"
#include "ui/widgets/UIHand.h"
#include "ui/widgets/UINotification.h"

namespace {
constexpr float kCameraButtonTurn = 0.25f;
constexpr int kSparksPerHit = 24;
// Beside the serving player, a metre across the court from its feet.
constexpr glm::vec3 kServeBarDisplacement{-1.0f, 0.0f, 0.0f};
}  // namespace

// Each entry holds the up vectors of the two cameras and the angle of the camera button. In the
// second entry the up vectors point opposite ways, so the two views stand upside down to each
// other; in the other two they agree. The table is built once and shared, so the returned
// reference stays valid.
const std::array<MatchUI::CameraSetup, 3>& MatchUI::CameraSetups() {
    static const std::array<CameraSetup, 3> setups{{
        {{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 90.0f},
        {{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.0f},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f},
    }};
    return setups;
}

// The match and the split-screen flag are set before the rest, because SetCameraSetup reads both.
void MatchUI::Init(MatchController* match, const engine::Text& player1Name, int player1Flag,
                   const engine::Text& player2Name, int player2Flag) {
    match_ = match;
    // The marker keeps the bare match pointer and asks it anew at each call, so the match must
    // live as long as the marker may ask.
    if (spinMarker && match) spinMarker->match = [match] { return match->ballInGame(); };

    // Both sets of boards get the names and flags whatever the mode; scores and serve later go
    // only to the set in use.
    if (scoreBoards[0]) scoreBoards[0]->SetNameAndFlag(player1Name, player1Flag);
    if (scoreBoards[1]) scoreBoards[1]->SetNameAndFlag(player2Name, player2Flag);
    if (splitScreenScoreBoards[0]) splitScreenScoreBoards[0]->SetNameAndFlag(player1Name, player1Flag);
    if (splitScreenScoreBoards[1]) splitScreenScoreBoards[1]->SetNameAndFlag(player2Name, player2Flag);
    vs.SetPlayers(player1Name, player1Flag, player2Name, player2Flag);
    HideVS();

    const GameMode mode = MatchController::InitParameters().gameMode;
    splitScreen_ = mode == GameMode::SplitScreen;
    // A guided match can be marked by its mode or by its set-up flag, and either one counts.
    const bool tutorial = mode == GameMode::Tutorial || (match && match->setup.isInTutorial);
    pointers.clear();
    helpPointers.clear();
    // The lists are indexed by player tag. A single screen has one entry in each, which all tags
    // share; a split screen adds a second. The original pointer is the first entry of the aim
    // list, and the rest are copies.
    if (pointer) {
        pointers.push_back(pointer);
        helpPointers.push_back(CopyPointer());
    }
    if (splitScreen_) {
        if (singlesUI) singlesUI->SetActive(false);
        if (splitScreenUI) splitScreenUI->SetActive(true);
        if (pointer) {
            pointers.push_back(CopyPointer());
            helpPointers.push_back(CopyPointer());
        }
        headlines.UseSecondHalf(true);
        // Comes after the second headline half is switched on, as it also places the headlines.
        // The single screen leaves its cameras alone.
        SetCameraSetup(0);
    } else {
        if (splitScreenUI) splitScreenUI->SetActive(false);
        if (singlesUI) singlesUI->SetActive(true);
        if (tutorial) {
            if (singlesGUI) singlesGUI->SetActive(false);
            if (pauseButton) pauseButton->SetActive(false);
        }
        headlines.UseSecondHalf(false);
    }
    if (cameraButton) cameraButton->SetActive(splitScreen_);
}

// Needs the original pointer, so the callers test it first. The copy shares its parent, scale,
// sprite, size and colour, and starts hidden until someone switches it on.
engine::ui2d::Sprite* MatchUI::CopyPointer() {
    auto* copy = engine::GameObject::Create(pointer->gameObject().name());
    copy->transform().SetParent(pointer->transform().parent(), false);
    copy->transform().SetLocalScale(pointer->transform().localScale());
    auto* sprite = copy->AddComponent<engine::ui2d::Sprite>();
    sprite->SetSprite(pointer->spriteName());
    sprite->size = pointer->size;
    sprite->color = pointer->color;
    copy->SetActive(false);
    return sprite;
}

void MatchUI::showText(const engine::Text& text, std::function<void()> onFinish) {
    showTextsForPlayers(text, text, std::move(onFinish));
}

void MatchUI::showTextsForPlayers(const engine::Text& text1, const engine::Text& text2,
                                  std::function<void()> onFinish) {
    headlines.Show(text1, text2, std::move(onFinish), splitScreen_);
}

void MatchUI::ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                         float spinX) {
    const bool tutorial = match_ && match_->setup.isInTutorial;
    const glm::vec4 col = feedback.Show(value, screenPos, qualityIndex, inTable, !splitScreen_, !tutorial);
    // The trail takes the colour of the grade before showSpin runs, since showSpin reads the
    // colour back from the trail's material.
    if (trail) trail->SetColor(col);
    showSpin(spinX);
}

// Exactly zero means no spin, so a slight or negative spin still shows the marker's trail. With
// zero the marker keeps its last colour.
void MatchUI::showSpin(float spinX) {
    if (!spinMarker) return;
    if (spinMarker->myTrailRenderer) spinMarker->myTrailRenderer->enabled = spinX != 0.0f;
    if (spinX != 0.0f && trail && trail->material) spinMarker->SetColor(trail->material->color());
}

// Returned by reference, so callers reach the boards themselves and need not know the mode.
std::array<UIPlayerScoreBoard*, 2>& MatchUI::activeBoards() {
    return splitScreen_ ? splitScreenScoreBoards : scoreBoards;
}

void MatchUI::UpdateScoreBoard(const TableTennisScores& scores) {
    UpdateScoreBoard(scores, scores.GamesForPlayer(0), scores.GamesForPlayer(1));
}

// The games are passed apart from the scores, so a caller can show another count than the one the
// scores hold. Server 0 is passed below to keep player 0 on the first board whoever serves.
void MatchUI::UpdateScoreBoard(const TableTennisScores& scores, int games1, int games2) {
    std::string first, second;
    ScoreStringForPoints(0, scores, first, second);
    auto& boards = activeBoards();
    if (boards[0]) boards[0]->SetScore(games1, first);
    if (boards[1]) boards[1]->SetScore(games2, second);
}

// The server's points come first. At 5:3 for player 0, server 0 gives "5" and "3", and server 1
// gives "3" and "5".
void MatchUI::ScoreStringForPoints(int server, const TableTennisScores& scores, std::string& first,
                                   std::string& second) {
    const int other = server == 1 ? 0 : 1;
    first = std::to_string(scores.ScoreForPlayer(server));
    second = std::to_string(scores.ScoreForPlayer(other));
}

void MatchUI::UpdateServe(int servingPlayerTag) {
    for (auto* board : activeBoards())
        if (board) board->SetServe(servingPlayerTag);
}

// Without a given camera the main one is used, and with neither nothing is shown. A player at
// (0.5, 0, 2) gets the bar at (-0.5, 0, 2).
void MatchUI::ShowServeBar(float value, const glm::vec2& bands, const engine::Camera* shownIn,
                           const glm::vec3& player) {
    const engine::Camera* shownBy = shownIn ? shownIn : engine::Camera::main();
    if (shownBy && vertTimingSlider)
        vertTimingSlider->ShowBeside(value, bands.x, bands.y, *shownBy, player + kServeBarDisplacement);
}

// Chooses its camera as the serve bar does, and borrows the colour of a great hit from the timing
// feedback so that the two match.
void MatchUI::ShowSwipeCue(float secondsLeft, const engine::Camera* shownIn, const glm::vec3& ball) {
    const engine::Camera* shownBy = shownIn ? shownIn : engine::Camera::main();
    if (shownBy) swipeCue.Show(secondsLeft, *shownBy, ball, feedback.qualityGreatCol);
}

void MatchUI::HideSwipeCue() {
    swipeCue.Hide();
}

void MatchUI::HideServeBar() {
    if (vertTimingSlider) vertTimingSlider->gameObject().SetActive(false);
}

void MatchUI::ShowSpark(const glm::vec3& at) {
    if (sparkParticle) sparkParticle->Burst(kSparksPerHit, at);
}

// Only passes the spin on; whether the marker's trail is drawn is decided in showSpin.
void MatchUI::SetSpinMarker(float spinX) {
    if (spinMarker) spinMarker->spin = spinX;
}

void MatchUI::SetBallTrailColor(const glm::vec4& color) {
    if (trail) trail->SetColor(color);
}

// The text is set before the object is switched on, so an old alert is not shown again. It stays
// until HideAlert is called.
void MatchUI::ShowAlert(const engine::Text& text) {
    if (!alertText) return;
    alertText->SetText(text);
    alertText->gameObject().SetActive(true);
}

void MatchUI::HideAlert() {
    if (alertText) alertText->gameObject().SetActive(false);
}

void MatchUI::ShowBallMarker(const glm::vec3& at, float scale) {
    if (!ballMarker) return;
    ballMarker->transform().SetPosition(at);
    ballMarker->transform().SetLocalScale(glm::vec3(scale));
    ballMarker->SetActive(true);
}

// Leaves position and visibility alone, so a marker already on show can grow or shrink in place.
void MatchUI::SetBallMarkerScale(float scale) {
    if (ballMarker) ballMarker->transform().SetLocalScale(glm::vec3(scale));
}

void MatchUI::HideBallMarker() {
    if (ballMarker) ballMarker->SetActive(false);
}

// Also hides the original pointer, which is the first entry of the aim list. Before Init both
// lists are empty and nothing changes.
void MatchUI::HideAimPointers() {
    for (auto* list : {&pointers, &helpPointers})
        for (engine::ui2d::Sprite* p : *list)
            if (p) p->gameObject().SetActive(false);
}

void MatchUI::PointHand(const glm::vec3& from, const glm::vec3& to, float ortoRadius) {
    if (hand) hand->PointFromTo(from, to, ortoRadius);
}

// Replaces the earlier listener, and an empty function removes it. Without a hand the callback is
// dropped and never runs, so a caller must not depend on it alone to move on.
void MatchUI::SetHandStrokeListener(std::function<void()> onStroke) {
    if (hand) hand->onComplete = std::move(onStroke);
}

void MatchUI::HideHand() {
    if (hand) hand->Hide(true);
}

void MatchUI::ShowNotificationOnWorld(const glm::vec3& at, const engine::Text& text) {
    if (notification) notification->ShowOnWorld(at, text);
}

// With no object to follow, the call is ignored and a notification already on show stays.
void MatchUI::ShowNotificationOver(engine::Transform* over, const glm::vec3& displace,
                                   const engine::Text& text, float seconds) {
    if (notification && over) notification->ShowOnTransform(over, displace, text, seconds);
}

void MatchUI::HideNotification() {
    if (notification) notification->Hide();
}

// Both sliders are put away while the panel is up; HideVS brings back only the timing slider.
void MatchUI::ShowVS(const engine::Text& text) {
    vs.Show(text);
    if (feedback.timingSlider) feedback.timingSlider->gameObject().SetActive(false);
    if (vertTimingSlider) vertTimingSlider->gameObject().SetActive(false);
}

// The panel is gone before the event is raised, so listeners start from the normal display. Init
// hides the panel through HideVS instead, which raises nothing.
void MatchUI::OnVSClick() {
    HideVS();
    onVs.Raise();
}

void MatchUI::HideVS() {
    vs.Hide();
    // The serve bar comes back with the first serve, by itself.
    if (feedback.timingSlider) feedback.timingSlider->gameObject().SetActive(true);
}

void MatchUI::SetCameraSetup(int index) {
    const int n = static_cast<int>(CameraSetups().size());
    // Wraps in both directions, so callers can simply step the index: with three setups, 3 becomes
    // 0 and -1 becomes 2. The second modulo is needed because % keeps the sign of a negative
    // number.
    cameraSetup = ((index % n) + n) % n;
    const CameraSetup& setup = CameraSetups()[static_cast<std::size_t>(cameraSetup)];
    // A match may have one camera or none yet, so each is tested. RefreshUp follows each change of
    // the up vector so that the camera takes it over.
    if (match_) {
        auto& cams = match_->cameras();
        if (!cams.empty() && cams[0]) {
            cams[0]->up = setup.up1;
            cams[0]->RefreshUp();
        }
        if (cams.size() > 1 && cams[1]) {
            cams[1]->up = setup.up2;
            cams[1]->RefreshUp();
        }
    }
    if (cameraButton)
        engine::ui2d::TweenRotation::Begin(cameraButton, kCameraButtonTurn, {0.0f, 0.0f, setup.camRotation});
    // The dot product is negative only when the two views face opposite ways, as in the second
    // setup, where it is -1; the others give 1.
    if (splitScreen_) headlines.PlaceInHalves(setup.camRotation, glm::dot(setup.up1, setup.up2) < 0.0f);
}

// With two pointers, tag 1 gets the second; with one, every tag gets the first. Before Init, or
// without a player, the original pointer is returned, which may be null.
engine::ui2d::Sprite* MatchUI::getPointer(const PlayerBase* player) const {
    if (pointers.empty() || !player) return pointer;
    const int n = static_cast<int>(pointers.size());
    return pointers[static_cast<std::size_t>(((player->playerTag % n) + n) % n)];
}

// Falls back to the ordinary pointer, not to a help copy, when there is no list or no player.
engine::ui2d::Sprite* MatchUI::getHelpPointer(const PlayerBase* player) const {
    if (helpPointers.empty() || !player) return pointer;
    const int n = static_cast<int>(helpPointers.size());
    return helpPointers[static_cast<std::size_t>(((player->playerTag % n) + n) % n)];
}

void MatchUI::showPauseMenu() {
    if (pauseOpen_) return;  // a second back key while open must not pause twice
    if (requestInterstitial) requestInterstitial();
    // Set before the event is raised, so a listener that asks finds the menu open, and one that
    // calls back in cannot pause twice.
    pauseOpen_ = true;
    onPause.Raise();
    if (pauseDialog)
        pauseDialog->Open(kPauseTitle, kPauseText, kPauseResume, kPauseHome,
                          [this](bool first) { OnPauseMenu(first); });
}

// True is the resume button and false the way home. The flag is cleared first, so a second answer
// to the same dialog is ignored. The resume event is raised even when the player leaves, so each
// pause is matched by a resume.
void MatchUI::OnPauseMenu(bool success) {
    if (!pauseOpen_) return;
    pauseOpen_ = false;
    if (!success && match_) match_->PlayerWantsToExit();
    if (pauseDialog) pauseDialog->Close();
    onResume.Raise();
}

bool MatchUI::isPauseMenuOpen() const {
    return pauseOpen_;
}

void MatchUI::Update() {
    // A hidden pause button, as in the tutorial, also blocks the keys from opening the menu; a
    // display without a button allows them. An open menu can be closed by key either way.
    const bool pauseAvailable = !pauseButton || pauseButton->activeSelf();
    // Escape (or a controller's B) is the back key everywhere; the pause key the player chose and
    // the controller's Start pause too.
    const bool pausePressed = engine::Input::backKeyDown() ||
                              engine::KeyBindings::Down(engine::KeyAction::Pause) ||
                              engine::Input::AnyPadDown(engine::PadButton::Start);
    if (pausePressed && pauseOpen_ && pauseDialog)
        pauseDialog->Answer(true);  // the same key that paused resumes, as the first button would
    else if (pausePressed && pauseAvailable && !(match_ && match_->isGameDone()))
        showPauseMenu();

    // A replay stands the match still, so the last grade would stay over the whole replay.
    feedback.Update(engine::Time::deltaTime(), replayMark && replayMark->gameObject().activeSelf());
    vs.Update(engine::Time::deltaTime());

    if (fps) {
        // Only on request: a number changing every frame costs a text layout each time.
        const bool shown = engine::FrameStats::shown();
        // Switches the object only when the wish has changed, not on every frame.
        if (fps->gameObject().activeSelf() != shown) fps->gameObject().SetActive(shown);
        // Real time, so the slowed game clock does not distort the rate. A frame of 0.016 s gives
        // 62.5, shown as 62, and a zero step is skipped to avoid dividing by it.
        const float dt = engine::Time::unscaledDeltaTime();
        if (shown && dt > 0.0f) fps->SetText(std::to_string(static_cast<int>(1.0f / dt)));
    }
}
