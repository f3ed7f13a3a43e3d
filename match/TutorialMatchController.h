#pragma once
// The guided first match: a lesson against a trainer in four parts (returning the ball, timing the
// swing, hitting a marked spot, serving), run as a step machine by one long routine. No score is
// counted and no point is announced. When the lesson ends, or is skipped, the profile records
// that it was shown and the match the player chose is loaded.
#include <functional>
#include <string>
#include <vector>

#include "match/MatchController.h"

namespace engine::ui2d {
class Label;
}
class HumanPlayer;
class TableMarker;
class TutorialPlayer;
class UIDialog;

enum class TutorialStep : std::int32_t {
    ReturnShotStep = 0,
    StepSuccess = 1,
    StepHitMarker = 2,
    StepFailed = 3,
    TimingLearnStep = 4,
    SpinReturnStep = 5,
    AccuracyLearnStep = 6,
    ServeStep = 7,
};

struct TableMarkerSetup {
    float x = 0.0f;         // band centre, fraction of the half width
    float tickness = 0.3f;  // band width, fraction of the table width
};

class TutorialMatchController : public MatchController {
public:
    // The trainer's words.
    static engine::Text Greeting(const engine::Text& playerName);
    static inline const engine::Text kIntroduction =
        engine::tr("我将在一个简短的教程中向您展示如何玩这个游戏！");
    static inline const engine::Text kReturnFailed = engine::tr("再试一次！瞄准球场中央！");
    static inline const engine::Text kReturnPassed = engine::tr("非常好！");
    static inline const engine::Text kTimingIntro1 = engine::tr("让我们来学习掌握时机吧！");
    static inline const engine::Text kTimingIntro2 =
        engine::tr("掌握挥拍时机对于击出快速且远距离的球至关重要！");
    static inline const engine::Text kTimingIntro3 = engine::tr("试着回击几次时机精准的球吧！");
    static inline const engine::Text kTimingAgainGraded = engine::tr("做得不错，再回击几记精彩的球吧！");
    static inline const engine::Text kTimingAgain = engine::tr("挥拍击球！");
    static inline const engine::Text kTimingPassed = engine::tr("太棒了！继续保持！");
    static inline const engine::Text kTimingGreat = engine::tr("时机掌握得真好！继续保持！");
    static inline const engine::Text kTimingGood = engine::tr("时机把握得不错！继续加油！");
    static inline const engine::Text kTimingEarly = engine::tr("有点太早了，试着稍微晚一点再挥拍！");
    static inline const engine::Text kTimingLate = engine::tr("有点晚了，试着早点挥拍！");
    static inline const engine::Text kTimingEncourage = engine::tr("太棒了，再来几记精彩的回击！");
    static inline const engine::Text kAccuracyIntro = engine::tr("试着击中黄色标记点！");
    static inline const engine::Text kMarkerHit = engine::tr("很好！");
    static inline const engine::Text kAccuracyPassed = engine::tr("太精彩了！继续保持！");
    static inline const engine::Text kServeIntro = engine::tr("现在让我们来练习发球吧！");
    static inline const engine::Text kServeFailed = engine::tr("试着把球打到我这边的场地！");
    static inline const engine::Text kServePassed =
        engine::tr("太棒了！你已经准备好迎接你的第一个对手了！加油！");
    static inline const engine::Text kCompleteTitle = engine::tr("教程完成");
    static inline const engine::Text kCompleteText =
        engine::tr("训练真棒，现在你已经准备好面对你的训练伙伴了！祝你好运！");
    static inline const engine::Text kCompleteButton = engine::tr("开始游戏");
    static inline const engine::Text kSkipTitle = engine::tr("跳过教程？");
    static inline const engine::Text kSkipText = engine::tr("你想跳过教程，现在就面对你的第一个对手吗？");
    static inline const engine::Text kSkipContinue = engine::tr("继续");
    static inline const engine::Text kSkipConfirm = engine::tr("通过跳过");

    // The lessons a run may start at (a tool for looking at one lesson in the window).
    enum class Lesson { Return, Timing, Accuracy, Serve };
    static inline Lesson firstLesson = Lesson::Return;

    // --- given by the scene ---
    engine::GameObject* crowdObject = nullptr;
    engine::GameObject* umpireObject = nullptr;
    TableMarker* tableMarker = nullptr;
    std::vector<TableMarkerSetup> markerSetups;
    engine::ui2d::Label* testLabel = nullptr;
    UIDialog* dialog = nullptr;  // UIDialog::instance() when not set
    glm::vec4 markerYellow{1.0f, 0.9f, 0.1f, 1.0f};
    glm::vec4 markerGreen{0.2f, 1.0f, 0.3f, 1.0f};
    // Where the bubble hangs above the trainer.
    glm::vec3 notificationDisplace{0.0f, 3.2f, 0.0f};

    // --- run-time state ---
    HumanPlayer* human = nullptr;
    TutorialPlayer* tutorialPlayer = nullptr;
    int markerSetupIndex = 0;
    TutorialStep step = TutorialStep::ReturnShotStep;
    int goodShots = 0;
    int allShots = 0;
    float timeToRemoveText = 0.0f;
    bool canSkipTutorial = true;
    float lastTimeScale = 0.0f;
    bool skipDialogOpen = false;
    // The trainer's latest notification, as shown (empty while hidden).
    engine::Text notificationText;

    // Raised as each lesson is entered and passed ("return", "timing", "accuracy", "serve"), and
    // with "complete" once the lesson is over; tools print them.
    std::function<void(const std::string& lesson, bool passed)> onLesson;

    bool timingPassed() const { return goodShots >= 7 || allShots >= 20; }

    void OnPlayerHitBall(PlayerBase* player, const HitParams& p) override {
        MatchController::OnPlayerHitBall(player, p);
    }
    void OnBallHitSurface(Ball* hit, const std::string& hitTag, bool changeFlight) override;
    using MatchController::ShowTiming;
    void ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                    float spinX) override;
    void ShowDebug(const engine::Text& text) override;
    void AwardPointTo(PlayerBase* player, FaultReason fault) override;
    void ShowTutorialNotification(const engine::Text& text) override;
    void HideTutorialNotification() override;
    void ShowNotificationOnWorld(const glm::vec3& pos, const engine::Text& text) override;

    // The back key's question; `success` is the first button (go on with the lesson).
    void ShowSkipDialog();
    void OnSkip(bool success);
    // Back to the chosen match, with the same parameters.
    void OnComplete(bool success = true);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakePlayers();
    void PlaceMarker(int index);
    void Notify(const std::string& lesson, bool passed);
    UIDialog* Dialog() const;
    void CloseDialog();
    engine::Routine LessonRoutine();
    engine::Routine ChangeMarker();
    bool loading_ = false;
};
