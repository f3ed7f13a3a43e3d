/*
 * Runs the lesson through one shared field, `step`: the referee callbacks write how a point or a
 * marked spot went, and LessonRoutine looks at it once a frame, speaks, and serves again or moves
 * on. Awake makes the two players and Start sets the routine going, so a failed Awake must leave
 * Start nothing to run. ShowTiming feeds the shot counters that the timing lesson is judged by.
 * Finishing and skipping both end in OnComplete, which loads the stored match.
 */
#include "match/TutorialMatchController.h"

#include "ads/analytics/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Tween.h"
#include "match/CameraController.h"
#include "match/MatchExits.h"
#include "match/MatchUI.h"
#include "match/SwipeCue.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "physics/TableMarker.h"
#include "players/HumanPlayer.h"
#include "players/TutorialPlayer.h"
#include "players/data/CharacterLook.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UINotification.h"

namespace {
// Serves both as the time the praise is shown and as the wait before the marker moves, so the two
// end together.
constexpr float kMarkerChangeTime = 0.75f;
constexpr float kCommentTime = 3.0f;

void Report(const char* text) {
    if (Analytics* analytics = Analytics::instance()) analytics->ReportTutorial(text);
}
}  // namespace

engine::Text TutorialMatchController::Greeting(const engine::Text& playerName) {
    return engine::tr("嗨，{1}！我是您的培训师").arg(playerName);
}

void TutorialMatchController::Awake() {
    MatchController::Awake();
    if (!ball_) return;
    MakePlayers();
    if (!human || !tutorialPlayer) {
        engine::Log::Error("TutorialMatchController: the character template made no players");
        // Start runs the lesson only with two players, so emptying the list keeps the routine from
        // using null players.
        players_.clear();
        return;
    }
    if (testLabel) testLabel->gameObject().SetActive(true);
    tutorialPlayer->TakeBall(ball_);
    Report("Start");
    // The lesson is between the person and the trainer: an empty hall.
    if (crowdObject) crowdObject->SetActive(false);
    if (umpireObject) umpireObject->SetActive(false);
}

void TutorialMatchController::MakePlayers() {
    players_.clear();
    engine::GameObject* one = setup.characterTemplate ? setup.characterTemplate("Player1") : nullptr;
    engine::GameObject* two = setup.characterTemplate ? setup.characterTemplate("Player2") : nullptr;
    // Both members are set further down, after this check, so a missing template or body leaves
    // them null and Awake can tell.
    if (!one || !two) return;
    human = one->AddComponent<HumanPlayer>();
    const MyPlayerModel& profile = PlayerSettings::instance().Model();
    human->SetRacket(profile.usedRacket, false);
    human->SetShoe(profile.usedShoe, false);
    // The person learns in the clothes it plays in (the lesson showed the bare default kit).
    CharacterLook::SetPlayerLook(ShopItems::instance().GetLook(profile.usedLook).lookIndex, *one);
    tutorialPlayer = two->AddComponent<TutorialPlayer>();
    // The order matches the numbers given to Init below: the person is 0 and the trainer 1.
    players_ = {human, tutorialPlayer};
    human->Init(this, 0, -1, setup.camera, playerDisplay());
    human->showSwipeCue = swipe_cue::ShownFor(InitParameters());
    tutorialPlayer->Init(this, 1, +1);
    tutorialPlayer->display = playerDisplay();
}

void TutorialMatchController::Start() {
    if (players_.size() != 2) return;
    engine::Time::SetTimeScale(setup.timeScale);
    if (setup.ui) setup.ui->Init(this, "", 0, "", 0);
    for (PlayerBase* p : players_) p->OnGameStart();
    StartRoutine(LessonRoutine());
}

void TutorialMatchController::OnDestroy() {
    // The time scale belongs to the engine and not to this match, so it is put back here, also
    // when the match goes away while the skip question holds it at 0.
    engine::Time::SetTimeScale(1.0f);
    MatchController::OnDestroy();
}

void TutorialMatchController::Update() {
    // The check for an open dialog matters: asking twice would save the paused scale of 0 as
    // lastTimeScale, and the game would stay frozen after the answer.
    if (engine::Input::backKeyDown() && canSkipTutorial && !skipDialogOpen) ShowSkipDialog();
    MatchController::Update();
    if (timeToRemoveText > 0.0f) {
        // Unscaled time lets the comment run out at the same pace whatever the match's time scale,
        // even while it is paused.
        timeToRemoveText -= engine::Time::unscaledDeltaTime();
        if (timeToRemoveText <= 0.0f && testLabel) testLabel->SetText({});
    }
}

void TutorialMatchController::Notify(const std::string& lesson, bool passed) {
    if (onLesson) onLesson(lesson, passed);
}

// --- what the trainer says ---

void TutorialMatchController::ShowTutorialNotification(const engine::Text& text) {
    // Recorded before the check, so the text can be read even when there is no UI to show it.
    notificationText = text;
    if (setup.ui && tutorialPlayer)
        setup.ui->ShowNotificationOver(&tutorialPlayer->transform(), notificationDisplace, text);
}

void TutorialMatchController::HideTutorialNotification() {
    notificationText = {};
    MatchController::HideTutorialNotification();
}

void TutorialMatchController::ShowNotificationOnWorld(const glm::vec3& pos, const engine::Text& text) {
    notificationText = text;
    MatchController::ShowNotificationOnWorld(pos, text);
}

void TutorialMatchController::ShowDebug(const engine::Text& text) {
    if (!testLabel) return;
    testLabel->SetText(text);
    // Starts a tenth too large and shrinks to normal size in 0.2 seconds, so a new comment catches
    // the eye even if its words are the same.
    testLabel->transform().SetLocalScale(glm::vec3(1.1f, 1.1f, 1.0f));
    engine::ui2d::TweenScale::Begin(&testLabel->gameObject(), 0.2f, glm::vec3(1.0f));
}

// --- the referee's part ---

void TutorialMatchController::AwardPointTo(PlayerBase* player, FaultReason) {
    if (!player) return;
    // Ends the live ball first; OnBallHitSurface tests this, so a later bounce cannot count as a
    // hit on the marked spot.
    SetBallInGame(false);
    for (PlayerBase* p : players_) p->OnPointWon(player);
    switch (step) {
        case TutorialStep::ReturnShotStep:
        case TutorialStep::TimingLearnStep:
        case TutorialStep::SpinReturnStep:
        case TutorialStep::ServeStep:
            // A rally of three shots or more is a success even when the person lost it.
            if (player == human || numShotsInPoint_ >= 3)
                step = TutorialStep::StepSuccess;
            else
                step = TutorialStep::StepFailed;
            break;
        case TutorialStep::StepHitMarker:
        case TutorialStep::AccuracyLearnStep:
            // Fails whoever won the point. In the accuracy lesson this just brings a new serve, as
            // markerSetupIndex keeps the spots already hit.
            step = TutorialStep::StepFailed;
            break;
        // An outcome already written stays until the routine has read it. If the last spot was
        // hit, the end of that rally does not turn the success into a failure.
        default:
            break;
    }
    if (setup.ui) setup.ui->HideAimPointers();
}

void TutorialMatchController::OnBallHitSurface(Ball* hit, const std::string& hitTag, bool changeFlight) {
    // Only the first landing of a live ball counts: a bounce after the point must not move the spot.
    if (step == TutorialStep::AccuracyLearnStep && ballInGame() && hit && hitTag == "Table" && tableMarker &&
        tableMarker->gameObject().activeSelf() && tableMarker->isIn(hit->transform().position()) &&
        activePlayer() == tutorialPlayer) {
        tableMarker->SetColor(markerGreen);
        // With three spots the index goes 0, 1, 2 and a new marker is placed for 1 and 2; at 3 the
        // lesson is passed.
        ++markerSetupIndex;
        if (markerSetupIndex < static_cast<int>(markerSetups.size()))
            StartRoutine(ChangeMarker());
        else
            step = TutorialStep::StepSuccess;
    }
    MatchController::OnBallHitSurface(hit, hitTag, changeFlight);
}

void TutorialMatchController::ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex,
                                         bool inTable, float spinX) {
    // Shots are graded for the lesson in this step alone; the base class still gets the call below
    // in the other steps.
    if (step == TutorialStep::TimingLearnStep) {
        const int before = goodShots;
        if (qualityIndex == 0) {
            // A great shot counts double towards the 7 that timingPassed asks for: four great ones
            // give 8, while three great and one good give exactly 7. Twenty graded shots pass as
            // well, however poor.
            goodShots += 2;
            ShowDebug(kTimingGreat);
        } else if (qualityIndex == 1) {
            goodShots += 1;
            ShowDebug(kTimingGood);
        } else {
            // The sign of `value` tells the side of the miss: below zero is early, otherwise late.
            ShowDebug(value < 0.0f ? kTimingEarly : kTimingLate);
        }
        // Tests the crossing from at most 1 to above it, as in 0 to 2 or 1 to 3. The count does
        // not go down, so the encouragement comes once.
        if (before <= 1 && goodShots > 1) ShowTutorialNotification(kTimingEncourage);
        timeToRemoveText = kCommentTime;
        ++allShots;
        if (testLabel && setup.ui) testLabel->color = setup.ui->ColorForQuality(qualityIndex);
    }
    MatchController::ShowTiming(value, screenPos, qualityIndex, inTable, spinX);
}

// --- the marked spots ---

void TutorialMatchController::PlaceMarker(int index) {
    if (!tableMarker || !setup.table || index < 0 || index >= static_cast<int>(markerSetups.size())) return;
    const TableMarkerSetup& s = markerSetups[static_cast<std::size_t>(index)];
    // The spot lies on the side opposite the person, hence the minus sign. Without a person the
    // side is taken as -1, which puts the spot on +1.
    tableMarker->SetToTable(s.x, s.tickness, -(human ? human->tableSide : -1), *setup.table);
    tableMarker->SetColor(markerYellow);
}

engine::Routine TutorialMatchController::ChangeMarker() {
    notificationText = kMarkerHit;
    if (setup.ui && tutorialPlayer)
        setup.ui->ShowNotificationOver(&tutorialPlayer->transform(), notificationDisplace, kMarkerHit,
                                       kMarkerChangeTime);
    // The green marker stays where it was during the wait, showing which spot was hit. This
    // routine runs beside LessonRoutine, which goes on polling meanwhile.
    co_await engine::WaitForSeconds(kMarkerChangeTime);
    PlaceMarker(markerSetupIndex);
}

// --- the dialogs ---

UIDialog* TutorialMatchController::Dialog() const {
    // A dialog given by the scene goes before the shared one; the result can still be null, so
    // callers check it.
    return dialog ? dialog : UIDialog::instance();
}

void TutorialMatchController::CloseDialog() {
    // With a navigation manager the dialog is taken off its stack; hiding the object directly is
    // the fallback when there is none.
    if (NavigationManager* manager = NavigationManager::instance()) {
        manager->Pop(true);
    } else if (UIDialog* d = Dialog()) {
        d->stackObject()->SetActive(false);
    }
}

void TutorialMatchController::ShowSkipDialog() {
    UIDialog* d = Dialog();
    if (!d) return;  // nowhere to ask: the lesson goes on
    isPaused_ = true;
    // Must be read before the scale is set to 0, since OnSkip restores this value.
    lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    skipDialogOpen = true;
    // The dialog may answer after this controller is gone, so the callback checks the token before
    // it touches `this`. The first button, true, means going on with the lesson.
    d->ShowYesNo(kSkipTitle, kSkipText, kSkipContinue, kSkipConfirm,
                 [token = aliveToken(), this](bool go_on) {
                     if (!token.expired()) OnSkip(go_on);
                 });
}

void TutorialMatchController::OnSkip(bool success) {
    isPaused_ = false;
    // The scale is restored for both answers, before the choice is looked at, so neither leaves
    // the game paused.
    engine::Time::SetTimeScale(lastTimeScale);
    CloseDialog();
    skipDialogOpen = false;
    if (success) return;
    // Keeps the back key from opening the question again while the next match is being loaded.
    canSkipTutorial = false;
    OnTutorialComplete();
    OnComplete();
    Report("Skip");
}

void TutorialMatchController::OnComplete(bool) {
    if (loading_) return;  // the dialog's button and a skip must not load twice
    loading_ = true;
    std::shared_ptr<MatchParameters> p = StoredParameters();
    // With no stored parameters a default set is used, so the lesson still has a way out.
    if (!p) p = std::make_shared<MatchParameters>();
    // Parameters made a tutorial twice would lead back here for ever; such a match is a career one.
    p->gameMode = p->originalGameMode == GameMode::Tutorial ? GameMode::GameModeCareer : p->originalGameMode;
    // The lambda owns the parameters until the curtain calls it; it is mutable because it moves
    // them on into Load.
    MatchExits::instance().throughCurtain(
        [p = std::move(p)]() mutable { MatchController::Load(std::move(p)); });
}

// --- the lesson ---

engine::Routine TutorialMatchController::LessonRoutine() {
    using engine::WaitForFrame;
    using engine::WaitForSeconds;
    ShowTutorialNotification(Greeting(InitParameters().ShownName(0)));
    co_await WaitForSeconds(2.0f);
    ShowTutorialNotification(kIntroduction);
    co_await WaitForSeconds(2.0f);

    // Lessons compare by their order in the enum: starting at Accuracy skips Return and Timing.
    // Serve has no such test and is part of every run.
    if (firstLesson <= Lesson::Return) {
        Notify("return", false);
        step = TutorialStep::ReturnShotStep;
        StartServe(tutorialPlayer);
        human->ReturnShotTutorial();
        for (;;) {
            if (step == TutorialStep::StepFailed) {
                // The outcome is cleared before the wait and the new serve, so one failure is
                // answered once and the next point writes into a fresh step.
                step = TutorialStep::ReturnShotStep;
                ShowTutorialNotification(kReturnFailed);
                co_await WaitForSeconds(1.0f);
                StartServe(tutorialPlayer);
                human->ReturnShotTutorial();
                continue;
            }
            if (step == TutorialStep::StepSuccess) {
                step = TutorialStep::TimingLearnStep;
                ShowTutorialNotification(kReturnPassed);
                Notify("return", true);
                co_await WaitForSeconds(2.0f);
                break;
            }
            // A long enough rally: the person's next good return wins the point.
            if (numShotsInPoint_ > 3) tutorialPlayer->canReturnBall = false;
            co_await WaitForFrame();
        }
    }

    if (firstLesson <= Lesson::Timing) {
        // Set here as well as at the end of the return lesson, because a run may start with this
        // one.
        step = TutorialStep::TimingLearnStep;
        Notify("timing", false);
        for (const engine::Text* text : {&kTimingIntro1, &kTimingIntro2, &kTimingIntro3}) {
            ShowTutorialNotification(*text);
            co_await WaitForSeconds(2.0f);
        }
        StartServe(tutorialPlayer);
        // The return lesson may have switched this off to end a long rally, and the timing lesson
        // needs a trainer who plays on.
        tutorialPlayer->canReturnBall = true;
        for (;;) {
            // Passed: the rally runs out rather than being cut off mid-stroke.
            if (timingPassed()) tutorialPlayer->canReturnBall = false;
            // Winning or losing the point makes no difference here: both mean that the rally is
            // over, and the shot counters decide.
            if (step == TutorialStep::StepSuccess || step == TutorialStep::StepFailed) {
                if (timingPassed()) {
                    ShowTutorialNotification(kTimingPassed);
                    Notify("timing", true);
                    co_await WaitForSeconds(2.0f);
                    break;
                }
                // The counters are kept from rally to rally, so progress adds up. The words depend
                // on whether a shot has been graded so far.
                ShowTutorialNotification(allShots > 0 ? kTimingAgainGraded : kTimingAgain);
                co_await WaitForSeconds(1.0f);
                StartServe(tutorialPlayer);
                // Without this the old outcome would be read again next frame, and ShowTiming
                // would grade nothing.
                step = TutorialStep::TimingLearnStep;
                continue;
            }
            co_await WaitForFrame();
        }
    }

    if (firstLesson <= Lesson::Accuracy) {
        step = TutorialStep::AccuracyLearnStep;
        Notify("accuracy", false);
        ShowTutorialNotification(kAccuracyIntro);
        markerSetupIndex = 0;
        // Without a marker or spots the lesson could not be passed, so it is left out: it is
        // reported as entered but not as passed, and the serve lesson follows.
        const bool haveSpots = tableMarker && !markerSetups.empty();
        if (haveSpots) {
            // Placed before it is switched on, so it appears at the first spot and already yellow.
            PlaceMarker(0);
            tableMarker->gameObject().SetActive(true);
        } else {
            engine::Log::Error("The tutorial has no marked spots; its accuracy lesson is left out");
        }
        co_await WaitForSeconds(2.0f);
        if (haveSpots) {
            tutorialPlayer->canReturnBall = true;
            tutorialPlayer->maxReturns = 0;
            StartServe(tutorialPlayer);
            for (;;) {
                // Success is tested before the step is reset below; the other way round, a hit
                // made since the last frame would be lost.
                if (step == TutorialStep::StepSuccess) break;
                // A failed point is served again at once, with no words and no pause, and the
                // marker stays at the current spot.
                if (step == TutorialStep::StepFailed) StartServe(tutorialPlayer);
                step = TutorialStep::AccuracyLearnStep;
                co_await WaitForFrame();
            }
            // Undoes the limit set for the spots, which would otherwise carry over into the serve
            // lesson.
            tutorialPlayer->maxReturns = -1;
            tutorialPlayer->canReturnBall = false;
            tableMarker->gameObject().SetActive(false);
            ShowTutorialNotification(kAccuracyPassed);
            Notify("accuracy", true);
            co_await WaitForSeconds(2.5f);
        }
    }

    Notify("serve", false);
    ShowTutorialNotification(kServeIntro);
    co_await WaitForSeconds(2.0f);
    step = TutorialStep::ServeStep;
    human->ServeTutorial();
    StartServe(human);
    // Switched off when the spots were done, and needed again so that a good serve can turn into a
    // rally. Three shots in a point pass this lesson even if the person loses it.
    tutorialPlayer->canReturnBall = true;
    for (;;) {
        if (step == TutorialStep::StepFailed) {
            ShowTutorialNotification(kServeFailed);
            co_await WaitForSeconds(2.0f);
            // Back to waiting before the new serve; left at StepFailed, the loop would start the
            // serve over and over.
            step = TutorialStep::ServeStep;
            human->ServeTutorial();
            StartServe(human);
            continue;
        }
        if (step == TutorialStep::StepSuccess) {
            ShowTutorialNotification(kServePassed);
            Notify("serve", true);
            co_await WaitForSeconds(1.0f);
            break;
        }
        co_await WaitForFrame();
    }

    // From here the lesson counts as done, so the back key must not offer to skip it while the
    // closing dialog is up.
    canSkipTutorial = false;
    OnTutorialComplete();
    Notify("complete", true);
    if (UIDialog* d = Dialog()) {
        d->ShowOk(kCompleteTitle, kCompleteText, kCompleteButton, [token = aliveToken(), this](bool) {
            // The match is loaded when the button is pressed, which may be after this controller
            // has gone, hence the token.
            if (!token.expired()) OnComplete(true);
        });
    } else {
        // With no dialog to wait for, the chosen match is loaded at once.
        OnComplete(true);
    }
    // Sent when the lesson ends, without waiting for the closing dialog's button.
    Report("End");
}
