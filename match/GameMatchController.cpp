/*
 * Carries a single-device match from the making of its players through the opening show, serves
 * and points to the result. Control moves by continuations: StartGame, AwardPointTo and
 * FinishAwardPoint each hand Headline the step that follows, so a point runs from score to
 * announcement, then to a replay, the next serve or OnGameDone. Awake has to leave two players
 * behind, or Start and StartGame do nothing. The show, pause and game-done flags are shared by
 * these steps and decide whether a point counts and whether a replay may run.
 */
#include "match/GameMatchController.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "ads/analytics/Analytics.h"
#include "core/BehaviourExtensions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui2d/Label.h"
#include "match/CameraController.h"
#include "match/InstantReplay.h"
#include "match/MatchUI.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/PlayerBase.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"

namespace {
// One sweep covers 60 degrees, from -120 to -60, in 16 seconds, an average of 3.75 degrees a
// second. The angles are kept in degrees here and turned into radians in Opening.
constexpr float kShowSweepSeconds = 16.0f;
constexpr float kShowStartDegrees = -120.0f;
constexpr float kShowEndDegrees = -60.0f;

engine::Text Score(int a, int b) {
    return engine::Text::Verbatim(std::to_string(a) + ":" + std::to_string(b));
}

// The count already includes the match about to start: 1 gives the text for the first match.
// Outside 1 to 7 the text is empty, which makes Opening skip the show.
engine::Text LeagueOpening(int matchesPlayed) {
    switch (matchesPlayed) {
        case 1:
            return engine::tr("欢迎加入联赛。第一场比赛非常重要，胜者获得 15 个（球）！");
        case 2:
            return engine::tr("这是你的第二场比赛，一切皆有可能，保持专注！");
        case 3:
            return engine::tr("赢得这场比赛，获取更多球！");
        case 4:
            return engine::tr("这是你的第四场比赛！保持良好的发挥！");
        case 5:
            return engine::tr("你做得很棒！不要失去专注！");
        case 6:
            return engine::tr("你离决赛越来越近了！做得好！");
        case 7:
            return engine::tr("恭喜你，这是你最后一场比赛！你是明星！");
        default:
            return {};
    }
}

// Only the quarter-finals depend on the tournament type. Their shared closing sentence is
// translated by itself and put into the welcome as {1}; an unlisted type gets that sentence alone.
engine::Text TournamentOpening(const Tournament& t) {
    switch (t.CurrentRoundTag()) {
        case Tournament::RoundTag::QuarterFinals: {
            const engine::Text advance = engine::tr("赢得比赛，晋级半决赛！");
            switch (t.tournamentType) {
                case 0:
                    return engine::tr("欢迎来到友谊赛！{1}").arg(advance);
                case 1:
                    return engine::tr("欢迎来到世界锦标赛！{1}").arg(advance);
                case 2:
                    return engine::tr("恭喜你，世界冠军！欢迎来到全明星锦标赛！{1}").arg(advance);
                default:
                    return advance;
            }
        }
        case Tournament::RoundTag::SemiFinals:
            return engine::tr("胜利将带你进入决赛！如果失败，你将参加第三名争夺赛！");
        case Tournament::RoundTag::Finals:
            return engine::tr("你已晋级决赛！赢得比赛，成为冠军！");
        case Tournament::RoundTag::ThirdPlacePlayoff:
            return engine::tr("争取赢得第三名！祝好运！");
    }
    return {};
}

}  // namespace

// Any stored value other than exactly "tablet", including none, means desktop. The layout is read
// when the players are made and again in Opening, so both reads must agree for the cameras and the
// display to match.
GameMatchController::SplitScreenLayout GameMatchController::splitScreenLayout() {
    return engine::Preferences::GetString(kSplitScreenLayoutPreference, "desktop") == "tablet"
               ? SplitScreenLayout::Tablet
               : SplitScreenLayout::Desktop;
}

void GameMatchController::SetSplitScreenLayout(SplitScreenLayout layout) {
    engine::Preferences::SetString(kSplitScreenLayoutPreference,
                                   layout == SplitScreenLayout::Tablet ? "tablet" : "desktop");
    engine::Preferences::Save();
}

// An empty text is a signal, not an error: Opening then starts the game at once. A missing
// opponent or tournament, or a league not in progress, ends up there too.
engine::Text GameMatchController::GetStartText() {
    const MatchParameters& p = InitParameters();
    switch (p.gameMode) {
        case GameMode::GameModeCareer:
            return p.opponent ? p.opponent->description : engine::Text();
        case GameMode::GameModeLeague: {
            LeagueController& league = LeagueController::instance();
            return league.isLeagueInProgress() ? LeagueOpening(league.MatchesPlayed()) : engine::Text();
        }
        case GameMode::GameModeTournament:
            return p.tournament ? TournamentOpening(*p.tournament) : engine::Text();
        default:
            return {};
    }
}

engine::Text GameMatchController::GamesWon(int mine, int theirs) {
    return engine::trc("GamesWon", "比分 {1}").arg(Score(mine, theirs));
}

engine::Text GameMatchController::MatchLength(int games, int points) {
    return engine::trn("{1} 场，{2} 分比赛", games).arg(games).arg(points);
}

engine::Text GameMatchController::MatchScoreText() const {
    if (gameScores_.empty()) return {};
    if (gameScores_.size() == 1)
        return engine::tr("比分 {1}").arg(Score(gameScores_[0][0], gameScores_[0][1]));
    engine::Text games = Score(gameScores_[0][0], gameScores_[0][1]);
    // Each pass wraps the list so far: "11:9" becomes "11:9，8:11", then "11:9，8:11，11:6". The
    // games won are put in front only after the loop.
    for (std::size_t i = 1; i < gameScores_.size(); ++i)
        games = engine::tr("{1}，{2}").arg(games).arg(Score(gameScores_[i][0], gameScores_[i][1]));
    return engine::tr("比分 {1}（{2}）").arg(Score(score_.games[0], score_.games[1])).arg(games);
}

engine::Text GameMatchController::MatchLengthText() const {
    return MatchLength(score_.numGamesInSet, score_.numPointsInGame);
}

// The base class goes first because the ball is checked right after it. If two players can't be
// made, the list is emptied, and that keeps Start from opening a match.
void GameMatchController::Awake() {
    MatchController::Awake();
    if (!ball_) return;
    MakePlayers();
    if (players_.size() != 2) {
        engine::Log::Error("GameMatchController: the character template made no players");
        players_.clear();
        return;
    }
    const MatchParameters& p = InitParameters();
    if (p.gameMode == GameMode::Multiplayer || p.gameMode == GameMode::Tutorial) setup.replayAllowed = false;
    // Made after the players, so it samples their poses once their animators have run.
    replay_ = engine::GameObject::Create("InstantReplay")->AddComponent<InstantReplay>();
    replay_->match = this;
    if (setup.ui && setup.ui->replayMark) replay_->mark = &setup.ui->replayMark->gameObject();
    if (Analytics* analytics = Analytics::instance()) {
        if (p.gameMode == GameMode::GameModeCareer && p.opponent)
            analytics->ReportCareerMatchStart(p.opponent->group ? p.opponent->group->name : "",
                                              p.opponent->playerDef);
        if (p.gameMode == GameMode::SplitScreen) analytics->ReportSplitScreen();
    }
}

void GameMatchController::Start() {
    if (players_.size() == 2) Opening();
}

void GameMatchController::OnDestroy() {
    // The time scale is global, so a match left while paused would otherwise leave it at 0.
    engine::Time::SetTimeScale(1.0f);
    MatchController::OnDestroy();
}

void GameMatchController::Opening() {
    engine::Time::SetTimeScale(setup.timeScale);
    const MatchParameters& p = InitParameters();
    if (setup.ui) {
        setup.ui->Init(this, p.ShownName(0), p.player1Flag, p.ShownName(1), p.player2Flag);
        // Pausing stops game time, while the flag lets Update refuse the replay key. Resuming
        // returns to the scene's own time scale, which need not be 1.
        setup.ui->onPause.Add(this, [this] {
            isPaused_ = true;
            engine::Time::SetTimeScale(0.0f);
        });
        setup.ui->onResume.Add(this, [this] {
            isPaused_ = false;
            engine::Time::SetTimeScale(setup.timeScale);
        });
        setup.ui->onVs.Add(this, [this] { StartGameFromVs(); });
        setup.ui->onReplay.Add(this, [this] { RequestReplay(); });
    }
    if (p.gameMode == GameMode::SplitScreen) {
        StartGame();
        if (setup.ui)
            setup.ui->SetCameraSetup(splitScreenLayout() == SplitScreenLayout::Desktop
                                         ? MatchUI::kUprightCameraSetup
                                         : MatchUI::kTabletCameraSetup);
        return;
    }
    // Without a text or a display there would be no opening button to wait for, so play starts
    // directly. Otherwise StartGame waits for the onVs event.
    const engine::Text text = GetStartText();
    if (text.empty() || !setup.ui) {
        StartGame();
        return;
    }
    activePlayerTag_ = 1;
    // While this is set, points are not scored and replays are refused. It is cleared only when
    // StartGame's headline is over, not when the button is pressed.
    showGame_ = true;
    setup.ui->ShowVS(text);
    if (setup.camera && setup.table) {
        // The sizes follow the table: with a net height of 0.15 and a half length of 1.4, the
        // orbit's centre is 1.5 up, its radius is 4.2, and the camera looks at a point 0.15 above
        // the origin.
        const float net = setup.table->netHeight;
        const float degrees = glm::pi<float>() / 180.0f;
        setup.camera->RotateAround({0.0f, 10.0f * net, 0.0f}, {0.0f, net, 0.0f},
                                   3.0f * setup.table->halphLength, kShowStartDegrees * degrees,
                                   kShowEndDegrees * degrees, kShowSweepSeconds);
    }
}

void GameMatchController::Update() {
    MatchController::Update();
    // Only the key is refused during a pause. The display's replay event goes straight to
    // RequestReplay, so the pause dialog can still ask for one.
    if (engine::KeyBindings::Down(engine::KeyAction::Replay) && !isPaused_) RequestReplay();
}

// The null test on the recorder is part of this condition, so callers must ask here before they
// use replay_.
bool GameMatchController::replayPermitted() const {
    return setup.replayAllowed && !setup.isInTutorial && replay_ && !showGame_ && !isGameDone_;
}

bool GameMatchController::RequestReplay() {
    if (!replayPermitted() || replay_->playing()) return false;
    return replay_->Play(nullptr);
}

// The rally that wins the match can qualify too, because isGameDone_ is set only later, in
// OnGameDone.
bool GameMatchController::WantsAutomaticReplay() const {
    return showReplays && replayPermitted() && AutomaticReplayOn() && replay_->hasReplay() &&
           pointWorthReplay_;
}

void GameMatchController::StartGameFromVs() {
    if (!canStartShowServe) return;  // the opening button answers once
    EndOpeningShow();
    StartGame();
}

void GameMatchController::StartGame() {
    if (players_.size() != 2 || !canStartShowServe) return;
    activePlayerTag_ = 0;
    // Cleared before the headline, so a second call during the announcement can't start the game
    // twice.
    canStartShowServe = false;
    for (PlayerBase* p : players_) p->OnGameStart();
    Headline(MatchLengthText(), [this] {
        showGame_ = false;
        // A null winner closes the show's rally without crediting anyone, so each player's
        // OnPointWon must accept null.
        for (PlayerBase* p : players_) p->OnPointWon(nullptr);
        activePlayerTag_ = 0;
        StartServe(players_[0]);
    });
}

void GameMatchController::StartServe(PlayerBase* player) {
    if (!player) return;
    ChangeCrowdIntensity(setup.quietCrowdLevel, 0.4f);
    if (setup.ui) setup.ui->UpdateServe(player->playerTag);
    // Recording opens before the base class starts the serve, so that the serve belongs to the
    // point; AwardPointTo closes it.
    if (replay_) replay_->BeginPoint();
    MatchController::StartServe(player, true);
}

void GameMatchController::OnPlayerHitBall(PlayerBase* player, const HitParams& p) {
    MatchController::OnPlayerHitBall(player, p);
    if (showGame_ || !ball_) return;
    // The smaller the penalty, the louder the crowd. From 0.1 up the level is blended: with quiet
    // 0.2 and normal 0.6, a penalty of 0.5 gives 0.4, and a penalty of 1 gives the quiet level.
    const float c = std::fabs(ball_->penalty);
    if (c < 0.1f) {
        PlaySound(setup.excitement, (1.0f - c) * 0.05f);
        ChangeCrowdIntensity(setup.normalCrowdLevel, 4.0f);
    } else {
        ChangeCrowdIntensity(
            setup.quietCrowdLevel + (1.0f - c) * (setup.normalCrowdLevel - setup.quietCrowdLevel), 1.0f);
    }
}

void GameMatchController::AwardPointTo(PlayerBase* player, FaultReason fault) {
    if (!player || isGameDone_) return;
    SetBallInGame(false);
    ParkBallAtEndOfFrame();
    if (replay_) replay_->EndPoint(numShotsInPoint_);
    for (PlayerBase* p : players_) p->OnPointWon(player);
    // Points of the opening show end here: the ball is parked and the players are told, but
    // nothing is scored or announced.
    if (showGame_) return;
    pointWorthReplay_ = replayPolicy_.PointDecided(numShotsInPoint_);

    score_.AwardPointTo(player->playerTag);
    // Kept in a local, and the points are saved first, because awarding the game clears them for
    // the next one. At 11:7 the pair is stored, then the games become 1:0 and the points 0:0.
    const bool gameWon = score_.isGameWon();
    if (gameWon) {
        gameScores_.push_back(score_.scores);
        score_.AwardGameTo(score_.LeaderTag());
    }
    if (setup.ui) {
        // The board keeps the last game's points once the match is won, rather than the next
        // game's 0:0 behind the result.
        TableTennisScores shown = score_;
        if (score_.isMatchWon() && !gameScores_.empty()) shown.scores = gameScores_.back();
        setup.ui->UpdateScoreBoard(shown);
    }
    if (onPointCredited) onPointCredited(player, fault, numShotsInPoint_);
    ChangeCrowdIntensity(setup.normalCrowdLevel, 6.0f);
    PlaySound(player->playerTag == 0 ? setup.cheerGood : setup.cheerBad, 0.15f);

    // After a won game the points are already back at zero, so the games are announced instead.
    const engine::Text text =
        gameWon ? GamesWon(score_.games[0], score_.games[1]) : Score(score_.scores[0], score_.scores[1]);
    // An out ball gets its own headline, and the score follows only when that ends.
    if (fault == FaultReason::Out) {
        if (setup.ui) PlaySound(setup.ui->outAudio, 0.17f);
        Headline(kOut, [this, text, gameWon, player] { FinishAwardPoint(text, gameWon, player); });
    } else {
        FinishAwardPoint(text, gameWon, player);
    }
}

void GameMatchController::FinishAwardPoint(const engine::Text& text, bool isGameWon,
                                           PlayerBase* playerThatWonPoint) {
    const bool matchWon = score_.isMatchWon();
    if (setup.ui) {
        if (matchWon)
            PlaySound(setup.ui->matchAudio, 0.9f);
        else if (isGameWon)
            PlaySound(setup.ui->gameAudio, 0.9f);
    }
    const MatchParameters& p = InitParameters();
    engine::Text event;
    if (score_.isMatchPoint(0)) {
        event = MatchPoint(p.ShownName(0));
    } else if (servingPlayer_ && score_.isGamePoint(servingPlayer_->playerTag)) {
        event = GamePoint(p.ShownName(servingPlayer_->playerTag));
    }
    Headline(text, [this, matchWon, event, playerThatWonPoint] {
        // Held as a copyable step because it runs after this function has returned, either
        // directly or at the end of a replay. Whoever won the point serves next.
        auto goOn = [this, matchWon, event, playerThatWonPoint] {
            if (matchWon) {
                OnGameDone();
            } else if (event.empty()) {
                StartServe(playerThatWonPoint);
            } else {
                Headline(event, [this, playerThatWonPoint] { StartServe(playerThatWonPoint); });
            }
        };
        // A great rally is shown again before anything else happens; the replay's end goes on.
        const std::weak_ptr<bool> token = aliveToken();
        // If Play refuses, control falls through to goOn below, so the match continues by one path
        // or the other. The token is tested first because goOn uses this object, which may be gone
        // when the replay ends.
        if (WantsAutomaticReplay() && replay_->Play([token, goOn] {
                if (!token.expired()) goOn();
            })) {
            replayPolicy_.Replayed();
            return;
        }
        goOn();
    });
}

// The match advances through the continuation, so an override that never runs it leaves play
// stopped after the announcement.
void GameMatchController::Headline(const engine::Text& text, std::function<void()> then) {
    ShowHeadline(text, headlineSecondsWithoutDisplay, std::move(then));
}
