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

namespace {
constexpr float kVsButtonDelay = 0.5f;
constexpr float kCameraButtonTurn = 0.25f;
}  // namespace

const std::array<MatchUI::CameraSetup, 3>& MatchUI::CameraSetups() {
    static const std::array<CameraSetup, 3> setups{{
        {{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 90.0f},
        {{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.0f},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f},
    }};
    return setups;
}

void MatchUI::Init(MatchController* match, const engine::Text& player1Name, int player1Flag,
                   const engine::Text& player2Name, int player2Flag) {
    match_ = match;
    if (spinMarker && match) spinMarker->match = [match] { return match->ballInGame(); };

    if (scoreBoards[0]) scoreBoards[0]->SetNameAndFlag(player1Name, player1Flag);
    if (scoreBoards[1]) scoreBoards[1]->SetNameAndFlag(player2Name, player2Flag);
    if (splitScreenScoreBoards[0]) splitScreenScoreBoards[0]->SetNameAndFlag(player1Name, player1Flag);
    if (splitScreenScoreBoards[1]) splitScreenScoreBoards[1]->SetNameAndFlag(player2Name, player2Flag);
    GameConstants::SetFlag(vsFlag1, static_cast<GameConstants::Flags>(player1Flag));
    GameConstants::SetFlag(vsFlag2, static_cast<GameConstants::Flags>(player2Flag));
    engine::ui2d::FitText(vsName1, player1Name, kVsNameFontSize);
    engine::ui2d::FitText(vsName2, player2Name, kVsNameFontSize);
    HideVS();

    const GameMode mode = MatchController::InitParameters().gameMode;
    splitScreen_ = mode == GameMode::SplitScreen;
    const bool tutorial = mode == GameMode::Tutorial || (match && match->isInTutorial);
    pointers.clear();
    helpPointers.clear();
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
        if (textEffectCam2) textEffectCam2->gameObject().SetActive(true);
        SetCameraSetup(0);
    } else {
        if (splitScreenUI) splitScreenUI->SetActive(false);
        if (singlesUI) singlesUI->SetActive(true);
        if (tutorial) {
            if (singlesGUI) singlesGUI->SetActive(false);
            if (pauseButton) pauseButton->SetActive(false);
        }
        if (textEffectCam2) textEffectCam2->gameObject().SetActive(false);
    }
    if (cameraButton) cameraButton->SetActive(splitScreen_);
}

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

void MatchUI::SetHeadline(engine::ui2d::TextAnimation* headline, const engine::Text& text) {
    auto* label = headline->GetComponent<engine::ui2d::Label>();
    if (label) {
        if (!label->layout().valid)
            if (auto* c = label->canvas()) c->LayoutNow();
        // A long name in a headline shrinks rather than running off its half of split screen.
        engine::ui2d::FitText(label, text, splitScreen_ ? kSplitHeadlineFontSize : kHeadlineFontSize);
    }
    headline->SetText(text);
}

void MatchUI::showText(const engine::Text& text, std::function<void()> onFinish) {
    showTextsForPlayers(text, text, std::move(onFinish));
}

void MatchUI::showTextsForPlayers(const engine::Text& text1, const engine::Text& text2,
                                  std::function<void()> onFinish) {
    if (textEffect) {
        SetHeadline(textEffect, text1);
        textEffect->Play(std::move(onFinish));
    } else if (onFinish) {
        // Without a headline the match must still move on.
        onFinish();
    }
    if (textEffectCam2 && textEffectCam2->gameObject().activeSelf()) {
        SetHeadline(textEffectCam2, text2);
        textEffectCam2->Play();
    }
}

void MatchUI::ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                         float spinX) {
    if (timingSlider) timingSlider->SetPosition(value);
    ShowQualityText(value, screenPos, qualityIndex, inTable, spinX);
}

void MatchUI::ShowQualityText(float value, const glm::vec3& screenPos, int qualityIndex, bool onTable,
                              float spinX) {
    qualityTime = 0.0f;
    numWrongMoves = qualityIndex < 2 ? 0 : numWrongMoves + 1;

    engine::Text text;
    if (qualityIndex == 1) {
        text = kQualityGood;
    } else if (qualityIndex == 0) {
        text = kQualityGreat;
    } else {
        const bool early = value < 0.0f;
        text = early ? kEarly : kLate;
        const bool tutorial = match_ && match_->isInTutorial;
        if (!tutorial && numWrongMoves > 1) {
            const auto& tips = early ? kEarlyTips : kLateTips;
            text = tips[engine::Random::Range(0, 2)];
            numWrongMoves = 0;
        }
    }

    if (!splitScreen_ && qualityLabel) {
        qualityLabel->gameObject().SetActive(true);
        // A hidden label was left out of the last layout and has no place to move from yet.
        if (!qualityLabel->layout().valid)
            if (auto* c = qualityLabel->canvas()) c->LayoutNow();
        qualityLabel->SetScreenPosition(glm::vec2(screenPos));
        qualityLabel->SetText(onTable ? text : kAimWide);
        qualityLabel->color = glm::vec4(1.0f);
        qualityLabel->alpha = 1.0f;
    }

    glm::vec4 col = ColorForQuality(qualityIndex);
    if (trail) trail->SetColor(col);
    showSpin(spinX);
}

glm::vec4 MatchUI::ColorForQuality(int qualityIndex) const {
    glm::vec4 c = qualityIndex == 0 ? qualityGreatCol : qualityIndex == 1 ? qualityGoodCol : qualityBadCol;
    c.a = 1.0f;
    return c;
}

void MatchUI::showSpin(float spinX) {
    if (!spinMarker) return;
    if (spinMarker->myTrailRenderer) spinMarker->myTrailRenderer->enabled = spinX != 0.0f;
    if (spinX != 0.0f && trail && trail->material) spinMarker->SetColor(trail->material->color());
}

std::array<UIPlayerScoreBoard*, 2>& MatchUI::activeBoards() {
    return splitScreen_ ? splitScreenScoreBoards : scoreBoards;
}

void MatchUI::UpdateScoreBoard(const TableTennisScores& scores) {
    UpdateScoreBoard(scores, scores.GamesForPlayer(0), scores.GamesForPlayer(1));
}

void MatchUI::UpdateScoreBoard(const TableTennisScores& scores, int games1, int games2) {
    std::string first, second;
    ScoreStringForPoints(0, scores, first, second);
    auto& boards = activeBoards();
    if (boards[0]) boards[0]->SetScore(games1, first);
    if (boards[1]) boards[1]->SetScore(games2, second);
}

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

void MatchUI::ShowServeBar(float value, float bestZone, float goodZone, const engine::Camera& camera,
                           const glm::vec3& beside) {
    if (!vertTimingSlider || !vertTimingSlider->slider) return;
    engine::ui2d::Sprite* bar = vertTimingSlider->slider;
    engine::GameObject& go = bar->gameObject();
    if (!go.activeSelf()) go.SetActive(true);
    vertTimingSlider->SetZones(bestZone, goodZone);
    vertTimingSlider->SetPosition(value, false);
    engine::ui2d::Canvas* canvas = bar->canvas();
    if (!canvas) return;
    if (!bar->layout().valid) canvas->LayoutNow();  // shown for the first time this serve

    const glm::ivec2 screen = canvas->screenSize();
    const glm::vec3 p = camera.WorldToScreenPoint(beside, screen);
    if (p.z <= 0.0f) return;  // behind the camera: nowhere to hang it
    // The picture's up at that point: the bar stands the way the player does, also in halves
    // turned for a tablet lying flat.
    const glm::vec3 q = camera.WorldToScreenPoint(beside + glm::vec3(0.0f, 1.0f, 0.0f), screen);
    glm::vec2 up = glm::vec2(q) - glm::vec2(p);
    up = glm::length(up) > 1e-3f ? glm::normalize(up) : glm::vec2(0.0f, 1.0f);
    const glm::vec2 right{up.y, -up.x};
    const float scale = canvas->scaleFactor();
    const glm::vec2 size = bar->size * scale;
    const glm::vec4 view = camera.pixelRect(screen);
    const glm::vec2 centre{view.x + view.z * 0.5f, view.y + view.w * 0.5f};
    // Beside the point, towards the middle of the view, a bar's width between them.
    const float side = glm::dot(glm::vec2(p) - centre, right) > 0.0f ? -1.0f : 1.0f;
    glm::vec2 foot = glm::vec2(p) + right * side * 1.5f * size.x;
    // Lowered until its top (caption included) stays in the view.
    const float top = glm::dot(foot - centre, up) + size.y + 40.0f * scale;
    const float room = 0.5f * std::abs(glm::dot(glm::vec2(view.z, view.w), glm::abs(up)));
    if (top > room) foot -= up * (top - room);
    const float degrees = glm::degrees(std::atan2(up.y, up.x)) - 90.0f;
    go.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    bar->SetScreenPosition(foot);
}

void MatchUI::ShowSwipeCue(float secondsLeft, const engine::Camera& camera, const glm::vec3& ball) {
    if (!swipeCue) return;
    engine::GameObject& go = swipeCue->gameObject();
    // It fades in a quarter second before it starts closing, and out a quarter second after.
    constexpr float kFade = 0.25f;
    engine::ui2d::Canvas* canvas = swipeCue->canvas();
    const glm::vec3 p = canvas ? camera.WorldToScreenPoint(ball, canvas->screenSize()) : glm::vec3(0.0f);
    if (!canvas || p.z <= 0.0f || secondsLeft > swipe_cue::kLead + kFade || secondsLeft < -kFade) {
        HideSwipeCue();
        return;
    }
    if (!go.activeSelf()) go.SetActive(true);
    if (!swipeCue->layout().valid) canvas->LayoutNow();
    const float closing = std::clamp(secondsLeft / swipe_cue::kLead, 0.0f, 1.0f);
    swipeCue->size = glm::vec2(kSwipeCueClosed + (kSwipeCueWidest - kSwipeCueClosed) * closing);
    if (secondsLeft > 0.0f) {
        swipeCue->color = {1.0f, 1.0f, 1.0f, 1.0f};
        swipeCue->alpha = std::clamp((swipe_cue::kLead + kFade - secondsLeft) / kFade, 0.0f, 1.0f);
    } else {
        swipeCue->color = qualityGreatCol;
        swipeCue->alpha = std::clamp(1.0f + secondsLeft / kFade, 0.0f, 1.0f);
    }
    swipeCue->SetScreenPosition(glm::vec2(p));
}

void MatchUI::HideSwipeCue() {
    if (swipeCue && swipeCue->gameObject().activeSelf()) swipeCue->gameObject().SetActive(false);
}

void MatchUI::HideServeBar() {
    if (vertTimingSlider) vertTimingSlider->gameObject().SetActive(false);
}

void MatchUI::ShowVS(const engine::Text& text) {
    if (vsText) vsText->SetText(text);
    if (vsRoot) vsRoot->SetActive(true);
    if (vsButton) vsButton->SetActive(false);
    vsButtonTime_ = kVsButtonDelay;
    if (timingSlider) timingSlider->gameObject().SetActive(false);
    if (vertTimingSlider) vertTimingSlider->gameObject().SetActive(false);
}

void MatchUI::OnVSClick() {
    HideVS();
    onVs.Raise();
}

void MatchUI::HideVS() {
    if (vsRoot) vsRoot->SetActive(false);
    vsButtonTime_ = -1.0f;
    // The serve bar comes back with the first serve, by itself.
    if (timingSlider) timingSlider->gameObject().SetActive(true);
}

void MatchUI::SetCameraSetup(int index) {
    const int n = static_cast<int>(CameraSetups().size());
    cameraSetup = ((index % n) + n) % n;
    const CameraSetup& setup = CameraSetups()[static_cast<std::size_t>(cameraSetup)];
    if (match_) {
        auto& cams = match_->cameras;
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
    if (splitScreen_) PlaceSplitHeadlines(setup);
}

void MatchUI::PlaceSplitHeadlines(const CameraSetup& setup) {
    // One headline in the middle of each half, turned the way its half is (the second half of the
    // face-to-face layout is upside down), so neither runs across the divider.
    const bool facing = glm::dot(setup.up1, setup.up2) < 0.0f;
    const std::array<std::pair<engine::ui2d::TextAnimation*, float>, 2> halves{
        {{textEffect, setup.camRotation}, {textEffectCam2, setup.camRotation + (facing ? 180.0f : 0.0f)}}};
    for (std::size_t i = 0; i < halves.size(); ++i) {
        engine::ui2d::TextAnimation* headline = halves[i].first;
        auto* label = headline ? headline->GetComponent<engine::ui2d::Label>() : nullptr;
        if (!label) continue;
        const float x = i == 0 ? 0.25f : 0.75f;
        label->anchorMin = label->anchorMax = {x, 0.5f};
        label->pivot = {0.5f, 0.5f};
        label->SetPosition({0.0f, 0.0f});
        const bool turned = std::fmod(std::abs(halves[i].second), 180.0f) > 1.0f;
        // Across its half when turned a quarter, else along it, clear of the camera button between
        // the halves.
        label->size =
            turned ? glm::vec2(kSplitHeadlineLength, 100.0f) : glm::vec2(kSplitHeadlineWidth, 100.0f);
        label->transform().SetLocalEulerAngles({0.0f, 0.0f, halves[i].second});
    }
}

engine::ui2d::Sprite* MatchUI::getPointer(const PlayerBase* player) const {
    if (pointers.empty() || !player) return pointer;
    const int n = static_cast<int>(pointers.size());
    return pointers[static_cast<std::size_t>(((player->playerTag % n) + n) % n)];
}

engine::ui2d::Sprite* MatchUI::getHelpPointer(const PlayerBase* player) const {
    if (helpPointers.empty() || !player) return pointer;
    const int n = static_cast<int>(helpPointers.size());
    return helpPointers[static_cast<std::size_t>(((player->playerTag % n) + n) % n)];
}

void MatchUI::showPauseMenu() {
    if (pauseOpen_) return;  // a second back key while open must not pause twice
    if (requestInterstitial) requestInterstitial();
    pauseOpen_ = true;
    onPause.Raise();
    if (pauseDialog)
        pauseDialog->Open(kPauseTitle, kPauseText, kPauseResume, kPauseHome,
                          [this](bool first) { OnPauseMenu(first); });
}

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
    const bool pauseAvailable = !pauseButton || pauseButton->activeSelf();
    // Escape (or a controller's B) is the back key everywhere; the pause key the player chose and
    // the controller's Start pause too.
    const bool pausePressed = engine::Input::backKeyDown() ||
                              engine::KeyBindings::Down(engine::KeyAction::Pause) ||
                              engine::Input::AnyPadDown(engine::PadButton::Start);
    if (pausePressed && pauseOpen_ && pauseDialog)
        pauseDialog->Answer(true);  // the same key that paused resumes, as the first button would
    else if (pausePressed && pauseAvailable && !(match_ && match_->isGameDone))
        showPauseMenu();

    // A replay stands the match still, so the last grade would stay over the whole replay.
    if (qualityLabel && replayMark && replayMark->gameObject().activeSelf())
        qualityLabel->gameObject().SetActive(false);
    if (qualityLabel && qualityLabel->gameObject().activeSelf()) {
        qualityTime += engine::Time::deltaTime();
        qualityLabel->alpha = std::clamp(1.0f - (qualityTime - qualityDuration + qualityFade), 0.0f, 1.0f);
        if (qualityTime > qualityDuration) qualityLabel->gameObject().SetActive(false);
    }

    if (vsButtonTime_ >= 0.0f) {
        vsButtonTime_ -= engine::Time::deltaTime();
        if (vsButtonTime_ < 0.0f && vsButton) vsButton->SetActive(true);
    }

    if (fps) {
        // Only on request: a number changing every frame costs a text layout each time.
        const bool shown = engine::FrameStats::shown();
        if (fps->gameObject().activeSelf() != shown) fps->gameObject().SetActive(shown);
        const float dt = engine::Time::unscaledDeltaTime();
        if (shown && dt > 0.0f) fps->SetText(std::to_string(static_cast<int>(1.0f / dt)));
    }
}
