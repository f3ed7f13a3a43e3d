#pragma once
// The result dialog over the match scene after a career, league or tournament match: the outcome,
// the career stars, the experience counting up, a praising or consoling line, the balls and
// rankings points won, sharing and the leaderboard. The match flow goes on when OK is pressed.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/analytics/AnalyticsEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Button;
class Canvas;
class Label;
class Sprite;
}  // namespace engine::ui2d

class UIWinDialog : public engine::Component {
public:
    using WinDialogDelegate = std::function<void()>;
    static inline const std::string kApplicationName = "Court Hero 3D";
    static constexpr float kLeadMessageFontSize = 36.0f;

    // The widget tree (Build wires it; object names are stable for tests and the scene).
    engine::GameObject* dialog = nullptr;  // the root, which carries this component
    engine::GameObject* winDialogCareer = nullptr;
    engine::GameObject* winDialogLeague = nullptr;
    engine::ui2d::Label* header = nullptr;
    engine::ui2d::Label* finalScore = nullptr;  // under the header: how the match ended
    std::array<engine::ui2d::Sprite*, 3> stars{};
    engine::ui2d::Sprite* dominate = nullptr;
    engine::ui2d::Label* opponentName = nullptr;
    engine::ui2d::Sprite* opponentFlag = nullptr;
    engine::ui2d::Label* careerText = nullptr;
    engine::ui2d::Label* leagueText = nullptr;
    engine::ui2d::Label* okText = nullptr;
    engine::ui2d::Label* leadScore = nullptr;
    engine::ui2d::Label* leadMessage = nullptr;
    engine::ui2d::Label* leadWonScore = nullptr;
    engine::ui2d::Label* countryPoints = nullptr;
    engine::GameObject* countryPointsRow = nullptr;
    engine::ui2d::Label* ballsWon = nullptr;  // career: the balls a first win over the opponent paid
    engine::GameObject* okRow = nullptr;      // OK, share and leaderboard
    engine::ui2d::Button* okButton = nullptr;
    engine::GameObject* shareButton = nullptr;
    engine::ui2d::Label* shareLabel = nullptr;
    engine::ui2d::Button* leaderboardButton = nullptr;

    // The experience counter.
    int startScore = 0;
    int endScore = 0;
    float time = 0.0f;
    float duration = 0.0f;
    bool animateScoreActive = false;
    // The cross-fade between the final experience and a leaderboard invitation.
    engine::ui2d::Label* fadeInLabel = nullptr;
    engine::ui2d::Label* fadeOutLabel = nullptr;
    bool activateCrossFadeLabels = false;
    float crossTime = 0.0f;
    float crossFadeDuration = 0.5f;
    float crossInitialDelay = 0.5f;
    float crossDelay = 1.5f;

    WinDialogDelegate onOk;
    std::string shareTitle, shareSubtitle, shareText;
    bool shareIsGroupPassed = false;

    // Seams until the ad placement and the social share are built: empty = not shielded, no gate
    // (layout shown at once), no interstitial, share only logs.
    std::function<bool()> shieldAddress;
    std::function<void()> requestInterstitial;
    std::function<void(std::function<void()> onClosed)> tapGate;
    std::function<void(const std::string& app, const std::string& title, const std::string& subtitle,
                       const std::string& text, const std::string& link)>
        share;
    // The leaderboard behind its sign-in dialog; empty: the game service's leaderboard, signing in
    // first when needed.
    std::function<void()> showLeaderboard;
    // The player's world rank for the "世界排名" invitation; empty: WorldRankText().
    std::function<engine::Text()> worldRank;
    // The rank the rankings ledger gives: the player's place, else the country's, else the points.
    static engine::Text WorldRankText();
    // The game's store link for a store identifier; empty: no link (what the support service gives).
    std::function<std::string(const std::string& rateProvider)> storeLink;

    // The whole dialog (both layouts, header, stars, badge, labels, OK/share/leaderboard buttons)
    // under the canvas, hidden; null (and an error line) without a canvas.
    static UIWinDialog* Build(engine::ui2d::Canvas* canvas);

    // The final score the next showing puts under its header ("比分 11:7"); the match gives it
    // just before it shows the result.
    void SetMatchScore(const engine::Text& text);
    // Each calls onComplete exactly once, when OK closes the dialog.
    void ShowCareerDialog(const GameComplete& outcome, std::function<void()> onComplete);
    void ShowLeagueDialog(const LeagueGameResult& result, std::function<void()> onComplete);
    void ShowTournamentDialog(const Tournament::TournamentResult& result, std::function<void()> onComplete);

    void OnOk();
    void OnShare();
    void OnLeaderboard();
    void HideShareButton();
    // Keeps the share button only where the social service is available.
    void ShowShareButton();
    void ShowCountryScore(int points);
    bool isShown() const { return shown_; }

    void Update() override;

private:
    // Resets what an earlier showing left behind and takes the completion handler.
    void BeginShow(std::function<void()> onComplete, analytics_events::ShareMode mode);
    // Opens the root and, past the ad gate, the layout; the animations start with the layout.
    void Show(engine::GameObject* layout, std::function<void()> onLayoutShown);
    void OpenLayout(engine::GameObject* layout, const std::function<void()>& onLayoutShown);
    void animateScore(int from, int to, float countDuration, float delay);
    void StartCrossFade(engine::ui2d::Label* fadeOut, engine::ui2d::Label* fadeIn);
    void BeginCrossFadeCycle();
    void UpdateScore(float dt);
    void UpdateCrossFade(float dt);
    void SetScoreText(long long value);
    void TakeShareTexts(const engine::ui2d::Label* subtitle);
    engine::Routine AnimateStars(int earned);
    engine::Routine StartCountAfter(float delay);

    analytics_events::ShareMode shareMode_ = analytics_events::ShareMode::Other;
    bool shown_ = false;
    bool waitingForGate_ = false;
    engine::Text matchScore_;
    // Renewed with every showing: a gate that closes late (or twice) belongs to an older one.
    std::shared_ptr<int> showToken_;
};
