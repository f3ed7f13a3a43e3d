#pragma once
// The heads-up display of a match: score boards, the headlines (UIHeadlines), the timing feedback
// after a swing (UITimingFeedback: bar, quality text, trail colour), the serve timing bar, the
// swipe cue (UISwipeCue), the opening "VS" screen (UIVsScreen), the pause dialog, the split-screen
// camera switch and the small markers. The match controllers call it, and the players through the
// display interfaces it implements; it decides nothing about the game.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"
#include "match/UIHeadlines.h"
#include "match/UISwipeCue.h"
#include "match/UITimingFeedback.h"
#include "match/UIVsScreen.h"
#include "players/HumanDisplay.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class SparkEmitter;
class TrailRenderer;
namespace ui2d {
class Button;
class Canvas;
class Label;
class Sprite;
}  // namespace ui2d
}  // namespace engine
class MatchController;
class PlayerBase;
class SpinMarker;
class TableTennisScores;
class UIHand;
class UINotification;
class UIPauseDialog;
class UIPlayerScoreBoard;
class UIVertTimingSlider;

class MatchUI : public engine::Component, public HumanDisplay {
public:
    // The game's own texts.
    static inline const engine::Text kPauseTitle = engine::tr("暂停");
    static inline const engine::Text kPauseText = engine::tr("暂停游戏？");
    static inline const engine::Text kPauseResume = engine::tr("恢复");
    static inline const engine::Text kPauseHome = engine::tr("主页\n(放弃比赛)");
    static inline const engine::Text kReplay = engine::tr("回放");
    // Over the serve bar: whose serve it is, in split screen too.
    static inline const engine::Text kServe = engine::tr("发球");
    // The split-screen button that turns the halves.
    static inline const engine::Text kCameraView = engine::tr("视角");
    // Entries of CameraSetups(): both halves turned for a tablet lying flat, or both upright.
    static constexpr int kTabletCameraSetup = 0;
    static constexpr int kUprightCameraSetup = 2;

    struct CameraSetup {
        glm::vec3 up1, up2;
        float camRotation;  // degrees about z
    };
    static const std::array<CameraSetup, 3>& CameraSetups();

    // --- given by the scene (MatchUI::Build makes a complete set) ---
    std::string outAudio = "out", foulAudio = "foul", gameAudio = "game", matchAudio = "match";
    std::array<UIPlayerScoreBoard*, 2> scoreBoards{};
    std::array<UIPlayerScoreBoard*, 2> splitScreenScoreBoards{};
    UIHeadlines headlines;
    UITimingFeedback feedback;
    UISwipeCue swipeCue;
    UIVsScreen vs;
    UIVertTimingSlider* vertTimingSlider = nullptr;
    engine::TrailRenderer* trail = nullptr;
    SpinMarker* spinMarker = nullptr;
    engine::GameObject* ballMarker = nullptr;
    engine::SparkEmitter* sparkParticle = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* singlesGUI = nullptr;
    engine::GameObject* singlesUI = nullptr;
    engine::GameObject* splitScreenUI = nullptr;
    engine::GameObject* cameraButton = nullptr;
    engine::ui2d::Label* alertText = nullptr;
    engine::ui2d::Label* fps = nullptr;
    // "回放" over the view while a replay plays.
    engine::ui2d::Label* replayMark = nullptr;
    engine::ui2d::Sprite* pointer = nullptr;
    std::vector<engine::ui2d::Sprite*> pointers, helpPointers;
    UIPauseDialog* pauseDialog = nullptr;
    // The guided first match's hand and its notification bubble; null in other matches.
    UIHand* hand = nullptr;
    UINotification* notification = nullptr;
    int cameraSetup = 0;
    // Asks the publisher SDK for an interstitial when the match pauses; empty without ads.
    std::function<void()> requestInterstitial;

    engine::Event<> onPause, onResume, onVs;
    // The pause dialog's "回放": the dialog has closed (resumed) when it is raised.
    engine::Event<> onReplay;
    engine::Event<const std::string&> onMessageButton;
    engine::Event<> onRateComplete;  // kept for callers; nothing raises it

    // A display with every widget under `canvas`, laid out for a 1280×720 reference screen.
    static MatchUI* Build(engine::ui2d::Canvas* canvas);

    void Init(MatchController* match, const engine::Text& player1Name, int player1Flag,
              const engine::Text& player2Name, int player2Flag);
    MatchController* match() const { return match_; }
    bool isSplitScreen() const { return splitScreen_; }

    void showText(const engine::Text& text, std::function<void()> onFinish = {});
    void showTextsForPlayers(const engine::Text& text1, const engine::Text& text2,
                             std::function<void()> onFinish = {});

    // `value` < 0: early; `screenPos` in screen pixels (origin bottom-left, like touches).
    void ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable, float spinX);
    glm::vec4 ColorForQuality(int qualityIndex) const { return feedback.ColorForQuality(qualityIndex); }

    void UpdateScoreBoard(const TableTennisScores& scores);
    void UpdateScoreBoard(const TableTennisScores& scores, int games1, int games2);
    static void ScoreStringForPoints(int server, const TableTennisScores& scores, std::string& first,
                                     std::string& second);
    void UpdateServe(int servingPlayerTag);

    // --- what the players show (PlayerDisplay, HumanDisplay) ---
    void ShowSpark(const glm::vec3& at) override;
    void SetSpinMarker(float spinX) override;
    void showSpin(float spinX) override;
    void SetBallTrailColor(const glm::vec4& color) override;
    void ShowAlert(const engine::Text& text) override;
    void HideAlert() override;
    void ShowBallMarker(const glm::vec3& at, float scale) override;
    void SetBallMarkerScale(float scale) override;
    void HideBallMarker() override;
    void HideAimPointers() override;
    // Hung a metre across the court from the player's feet as the view shows that point: its
    // foot beside it, running up the picture, on the side facing the middle of the view and kept
    // inside the view.
    void ShowServeBar(float value, const glm::vec2& bands, const engine::Camera* view,
                      const glm::vec3& player) override;
    void HideServeBar() override;
    // Closing until `secondsLeft` reaches 0, the moment to swipe, then green for a moment and gone.
    void ShowSwipeCue(float secondsLeft, const engine::Camera* view, const glm::vec3& ball) override;
    void HideSwipeCue() override;
    void PointHand(const glm::vec3& from, const glm::vec3& to, float ortoRadius) override;
    void SetHandStrokeListener(std::function<void()> onStroke) override;
    void HideHand() override;

    // The notification bubble (the lesson's): pointing at a world point, or hung over an object
    // for `seconds` (0: until hidden).
    void ShowNotificationOnWorld(const glm::vec3& at, const engine::Text& text);
    void ShowNotificationOver(engine::Transform* over, const glm::vec3& displace, const engine::Text& text,
                              float seconds = 0.0f);
    void HideNotification();

    // The opening screen. Nothing is timed before play starts, so the timing bars (drawn where the
    // screen's button is) stay hidden until it is left.
    void ShowVS(const engine::Text& text);
    void OnVSClick();
    void HideVS();

    void SetCameraSetup(int index);
    void OnChangeCameraView() { SetCameraSetup(cameraSetup + 1); }

    engine::ui2d::Sprite* getPointer(const PlayerBase* player) const;
    engine::ui2d::Sprite* getHelpPointer(const PlayerBase* player) const;

    void showPauseMenu();
    void OnPauseMenu(bool success);
    bool isPauseMenuOpen() const;

    void Update() override;

private:
    std::array<UIPlayerScoreBoard*, 2>& activeBoards();
    engine::ui2d::Sprite* CopyPointer();

    MatchController* match_ = nullptr;
    bool splitScreen_ = false;
    bool pauseOpen_ = false;
};
