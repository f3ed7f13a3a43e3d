#pragma once
// The heads-up display of a match: score boards, animated headlines, the timing feedback after a
// swing (bar, quality text, trail colour), the serve timing bar, the opening "VS" screen, the
// pause dialog, the split-screen camera switch and the small markers. The match controllers and
// the human player call it; it decides nothing about the game.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"

namespace engine {
class Camera;
class GameObject;
class SparkEmitter;
class TrailRenderer;
namespace ui2d {
class Button;
class Canvas;
class Label;
class Sprite;
class TextAnimation;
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
class UITimingSlider;
class UIVertTimingSlider;

class MatchUI : public engine::Component {
public:
    // The game's own texts.
    static inline const engine::Text kQualityGreat = engine::tr("非常棒");
    static inline const engine::Text kQualityGood = engine::tr("继续保持");
    static inline const engine::Text kEarly = engine::tr("早了");
    static inline const engine::Text kLate = engine::tr("晚了");
    static inline const std::array<engine::Text, 2> kEarlyTips{engine::tr("稍微晚一点挥拍！"),
                                                               engine::tr("等一下再挥拍！")};
    static inline const std::array<engine::Text, 2> kLateTips{engine::tr("再早一点挥拍！"),
                                                              engine::tr("尽早开始挥拍！")};
    static inline const engine::Text kAimWide = engine::tr("偏宽了，试着调整一下方向！");
    static inline const engine::Text kPauseTitle = engine::tr("暂停");
    static inline const engine::Text kPauseText = engine::tr("暂停游戏？");
    static inline const engine::Text kPauseResume = engine::tr("恢复");
    static inline const engine::Text kPauseHome = engine::tr("主页\n(放弃比赛)");
    static inline const engine::Text kReplay = engine::tr("回放");
    // Over the serve bar: whose serve it is, in split screen too.
    static inline const engine::Text kServe = engine::tr("发球");
    // The headlines' size, and in split screen, where each half has its own.
    static constexpr float kHeadlineFontSize = 64.0f;
    static constexpr float kSplitHeadlineFontSize = 56.0f;
    static constexpr float kVsNameFontSize = 36.0f;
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
    UITimingSlider* timingSlider = nullptr;
    UIVertTimingSlider* vertTimingSlider = nullptr;
    engine::ui2d::Label* qualityLabel = nullptr;
    glm::vec4 qualityGreatCol{0.2f, 1.0f, 0.3f, 1.0f};
    glm::vec4 qualityGoodCol{1.0f, 0.85f, 0.1f, 1.0f};
    glm::vec4 qualityBadCol{1.0f, 0.25f, 0.2f, 1.0f};
    float qualityTime = 0.0f;
    float qualityDuration = 3.0f;
    float qualityFade = 0.2f;
    int numWrongMoves = 0;
    engine::TrailRenderer* trail = nullptr;
    SpinMarker* spinMarker = nullptr;
    engine::GameObject* ballMarker = nullptr;
    engine::ui2d::TextAnimation* textEffect = nullptr;
    engine::ui2d::TextAnimation* textEffectCam2 = nullptr;
    engine::SparkEmitter* sparkParticle = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* singlesGUI = nullptr;
    engine::GameObject* singlesUI = nullptr;
    engine::GameObject* splitScreenUI = nullptr;
    engine::GameObject* cameraButton = nullptr;
    engine::ui2d::Label* alertText = nullptr;
    engine::ui2d::Label* fps = nullptr;
    engine::ui2d::Sprite* swipeCue = nullptr;
    // "回放" over the view while a replay plays.
    engine::ui2d::Label* replayMark = nullptr;
    engine::ui2d::Sprite* pointer = nullptr;
    std::vector<engine::ui2d::Sprite*> pointers, helpPointers;
    engine::GameObject* vsRoot = nullptr;
    engine::ui2d::Sprite* vsFlag1 = nullptr;
    engine::ui2d::Sprite* vsFlag2 = nullptr;
    engine::ui2d::Label* vsName1 = nullptr;
    engine::ui2d::Label* vsName2 = nullptr;
    engine::ui2d::Label* vsText = nullptr;
    engine::GameObject* vsButton = nullptr;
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
    void ShowQualityText(float value, const glm::vec3& screenPos, int qualityIndex, bool onTable,
                         float spinX);
    glm::vec4 ColorForQuality(int qualityIndex) const;
    void showSpin(float spinX);

    void UpdateScoreBoard(const TableTennisScores& scores);
    void UpdateScoreBoard(const TableTennisScores& scores, int games1, int games2);
    static void ScoreStringForPoints(int server, const TableTennisScores& scores, std::string& first,
                                     std::string& second);
    void UpdateServe(int servingPlayerTag);

    // The serve bar at `value` (-1..1) with its best and good bands, hung beside a point of the
    // court as `camera` shows it: its foot beside the point, running up the picture, on the side
    // of the point facing the middle of the camera's view and kept inside that view.
    void ShowServeBar(float value, float bestZone, float goodZone, const engine::Camera& camera,
                      const glm::vec3& beside);
    void HideServeBar();
    // The swipe cue's size (reference units) as it starts to close and at the moment.
    static constexpr float kSwipeCueWidest = 170.0f;
    static constexpr float kSwipeCueClosed = 30.0f;
    // The ring around the coming ball (a world point as `camera` shows it), closing until
    // `secondsLeft` reaches 0, the moment to swipe, then green for a moment and gone.
    void ShowSwipeCue(float secondsLeft, const engine::Camera& camera, const glm::vec3& ball);
    void HideSwipeCue();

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
    void PlaceSplitHeadlines(const CameraSetup& setup);
    void SetHeadline(engine::ui2d::TextAnimation* headline, const engine::Text& text);
    // A headline turned across a half runs along the screen's height.
    static constexpr float kSplitHeadlineLength = 680.0f;
    static constexpr float kSplitHeadlineWidth = 540.0f;

    MatchController* match_ = nullptr;
    bool splitScreen_ = false;
    bool pauseOpen_ = false;
    float vsButtonTime_ = -1.0f;  // game seconds until the opening screen's button shows
};
