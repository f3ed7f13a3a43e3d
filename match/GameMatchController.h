#pragma once
// Every match played on one device: career, league and tournament matches against a computer
// player, and split-screen matches between two people. It adds to the common referee the players
// of the mode, the opening show, the announcements after each point, the report of the result
// to the mode's progression store, and the way back to the menus.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "match/MatchController.h"
#include "match/ReplayPolicy.h"

class HumanPlayer;
class UIDialog;
class UIWinDialog;

class GameMatchController : public MatchController {
public:
    // The game's own texts.
    static inline const engine::Text kOut = engine::tr("出界");
    static engine::Text MatchPoint(const engine::Text& name) { return engine::tr("最后一分：{1}").arg(name); }
    static engine::Text GamePoint(const engine::Text& name) { return engine::tr("只差一分：{1}").arg(name); }
    // After a game: the games each side has won, "比分 1:0".
    static engine::Text GamesWon(int mine, int theirs);
    // "1 场，11 分比赛" for one game of 11 points.
    static engine::Text MatchLength(int games, int points);
    static inline const engine::Text kYouWon = engine::tr("你赢了");
    static inline const engine::Text kYouLost = engine::tr("你输了");
    static inline const engine::Text kSplitTitle = engine::tr("游戏完成");
    static inline const engine::Text kPlayAgain = engine::tr("再玩一次");
    static inline const engine::Text kHome = engine::tr("主页");

    // How the two halves of a split screen are laid out: upright side by side for a desktop
    // screen (the second person on a game controller or the keyboard), or turned to face each
    // other across a tablet lying flat. A preference; the desktop layout unless set.
    enum class SplitScreenLayout { Desktop, Tablet };
    static inline const std::string kSplitScreenLayoutPreference = "Settings.SplitScreenLayout";
    static SplitScreenLayout splitScreenLayout();
    static void SetSplitScreenLayout(SplitScreenLayout layout);

    // --- given by the scene ---
    UIWinDialog* winDialog = nullptr;
    UIDialog* dialog = nullptr;  // the scene's message dialog; UIDialog::instance() when not set
    // Game seconds a headline stays when the match has no display, so points still pause.
    float headlineSecondsWithoutDisplay = 1.0f;

    bool canStartShowServe = true;
    // Raised once the match is won, before its result is reported; tools and tests watch it.
    std::function<void()> onMatchDone;
    // Raised with each point credited (the score already counts it), before its announcement.
    std::function<void(PlayerBase* winner, FaultReason reason, int strokes)> onPointCredited;

    // The text of the opening screen; empty when the mode has none.
    static engine::Text GetStartText();
    // "1 场，11 分比赛" for one game of 11 points.
    engine::Text MatchLengthText() const;
    // How the match ended, for its result: "比分 11:7", or over several games
    // "比分 2:1（11:9，8:11，11:6）"; empty before a game is won.
    engine::Text MatchScoreText() const;

    // The person at the first place (the first half's in split screen) once the players are made;
    // null before, or when the scene could not make them.
    HumanPlayer* person() const { return person_; }

    void StartGame();
    void StartGameFromVs();
    // The last point again in slow motion, asked for by the person (R, the pause dialog's "回放").
    bool RequestReplay();
    // Whether the point just decided is replayed by itself before play goes on.
    bool WantsAutomaticReplay() const;
    void FinishAwardPoint(const engine::Text& text, bool isGameWon, PlayerBase* playerThatWonPoint);
    void OnGameDone();
    void OnGameDoneComplete();
    void OnSplitScreenComplete();

    void OnPlayerHitBall(PlayerBase* player, const HitParams& p) override;
    void AwardPointTo(PlayerBase* player, FaultReason fault) override;
    using MatchController::StartServe;
    void StartServe(PlayerBase* player) override;
    void LoadNextScene() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The menus run at the normal pace again.
    void OnDestroy() override;

protected:
    // A headline on the display, then `then`; without a display the pause is kept all the same.
    virtual void Headline(const engine::Text& text, std::function<void()> then);

private:
    void MakePlayers();
    void MakeSplitScreenPlayers();
    void Opening();
    void ReportResult();
    void ReloadScene();
    bool replayPermitted() const;
    bool leaving_ = false;
    HumanPlayer* person_ = nullptr;
    ReplayPolicy replayPolicy_;
    std::vector<std::array<int, 2>> gameScores_;  // the points of each game won, in order
    bool pointWorthReplay_ = false;               // the point just decided, as the policy sees it
};
