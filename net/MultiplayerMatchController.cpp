/*
 * Runs one online match in step with a second device that plays the same match with the numbering
 * swapped: here the own player is 0 and the opponent 1. The side whose player is to play sends its
 * serves, strokes and points, and the other follows the frames that reach OnFrame(). A point
 * passes from AwardPointTo() or Credit() through DoAwardPointTo() and FinishAwardPoint() to the
 * next serve. The flags gameStarted, rallyOpen_, isGameDone_ and linkPaused_, together with
 * expectedServer_, decide what may happen at any moment. A broken link stops time until OnResume()
 * has compared the scores.
 */
#include "net/MultiplayerMatchController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "ads/analytics/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchUI.h"
#include "net/MatchMessages.h"
#include "net/MultiplayerDialog.h"
#include "net/OnlineRecord.h"
#include "net/OnlineTexts.h"
#include "net/RemotePlayer.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/HumanPlayer.h"
#include "progression/profile/PlayerSettings.h"

namespace {
namespace texts = online_texts;
using T = RVNetworkMessageType;

// tolower() is defined only for values an unsigned char can hold (and EOF), so the lambda takes
// each byte as one; bytes of UTF-8 names can be negative as plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ScoreText(int a, int b) {
    return std::to_string(a) + ":" + std::to_string(b);
}

}  // namespace

// True while this side's own player is to play. The match callbacks come for both players, and
// this test keeps a device from sending the opponent's actions back to it. The null test is needed
// because, before set-up, a null active player would equal a null human.
bool MultiplayerMatchController::isActiveClient() const {
    return human && activePlayer() == static_cast<const PlayerBase*>(human);
}

// Index 0 is the own player, like the tags given in Awake(); any other index yields the opponent.
// IndexOf() goes the other way and counts everything but the opponent as 0.
PlayerBase* MultiplayerMatchController::PlayerAt(int index) const {
    return index == 0 ? static_cast<PlayerBase*>(human) : static_cast<PlayerBase*>(remotePlayer);
}

int MultiplayerMatchController::IndexOf(const PlayerBase* p) const {
    return p == static_cast<const PlayerBase*>(remotePlayer) ? 1 : 0;
}

// Holds only in an open rally of a running game in which the opponent is to play, the counterpart
// of isActiveClient() for the other side.
bool MultiplayerMatchController::PeerEntitled() const {
    return gameStarted && !isGameDone_ && rallyOpen_ && activePlayer() == remotePlayer;
}

// --- set-up ---

void MultiplayerMatchController::Awake() {
    MatchController::Awake();
    ending.Bind(*this, session, display);
    if (!ball_) return;

    const MatchParameters& p = InitParameters();
    const MultiplayerParams& mp = p.multiplayerParams;
    const PlayerSettings& profile = PlayerSettings::instance();
    // Both players get the higher of the two indexes, so the equipment is equal and both devices
    // arrive at the same values: shoe 3 here and 5 there make 5 for both players on both devices.
    const int shoes = std::max(profile.Model().usedShoe, mp.shoeIndex);
    const int racket = std::max(profile.Model().usedRacket, mp.racketIndex);

    engine::GameObject* one = setup.characterTemplate ? setup.characterTemplate("Player1") : nullptr;
    engine::GameObject* two = setup.characterTemplate ? setup.characterTemplate("Player2") : nullptr;
    if (!one || !two) {
        engine::Log::Error("MultiplayerMatchController: the character template made no players");
        return;
    }
    human = one->AddComponent<HumanPlayer>();
    human->Init(this, 0, -1, setup.camera, playerDisplay());
    human->SetShoe(shoes, true);
    human->SetRacket(racket, true);
    remotePlayer = two->AddComponent<RemotePlayer>();
    remotePlayer->Init(this, 1, 1, shoes, racket, mp.lookIndex);
    remotePlayer->display = playerDisplay();
    // A size of 2 is the sign of a completed set-up: Start(), StartGame(), OnFrame() and Update()
    // return early without it.
    players_ = {human, remotePlayer};

    engine::Time::SetTimeScale(setup.timeScale);
    online_record::MarkMatchPlayed();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchStart();
    // Comes last, because the session works through this object and the frame handlers use both
    // players without testing them.
    session.Begin(RVNetwork::instance(), *this);
}

void MultiplayerMatchController::OnDestroy() {
    session.End();
    // The time scale is the engine's and not the match's: a pause's 0 would otherwise stay in
    // force in the next scene.
    engine::Time::SetTimeScale(1.0f);
    MatchController::OnDestroy();
}

void MultiplayerMatchController::Start() {
    if (players_.size() != 2) return;
    const MatchParameters& p = InitParameters();
    player1Name = p.ShownName(0);
    player2Name = p.ShownName(1);
    // Two players of one name: this side's own is marked.
    if (Lower(p.player1Name) == Lower(p.player2Name)) player1Name = engine::tr("{1}（你）").arg(player1Name);
    display.Build(setup.ui, multiplayerDialog, [this](const std::string& line) { OnMessageButton(line); });
    if (setup.ui) {
        setup.ui->Init(this, player1Name, p.player1Flag, player2Name, p.player2Flag);
        setup.ui->onVs.Add(this, [this] { OnVs(); });
        setup.ui->UpdateScoreBoard(score_, p.player1Score, p.player2Score);
    }
    if (p.player1Score != 0 || p.player2Score != 0) {
        StartGame();
        return;
    }
    activePlayerTag_ = 1;
    // While this is set, a point won in the opening show counts for nothing: DoAwardPointTo()
    // returns before it touches the score. The second headline of StartGame() clears it, or
    // StartServe() if the opponent's serve comes first.
    showGame_ = true;
    if (!setup.ui) {
        // Without a display there is no VS screen to wait for.
        OnVs();
        return;
    }
    const PlayerSettings& profile = PlayerSettings::instance();
    setup.ui->ShowVS(OnlineMatchDisplay::VsText(profile.Model().multiplayerWins,
                                                profile.Model().multiplayerLoses, profile.Model().score,
                                                p.multiplayerParams));
    if (setup.camera && setup.table) {
        const float netHeight = setup.table->netHeight;
        setup.camera->RotateAround({0.0f, 10.0f * netHeight, 0.0f}, {0.0f, netHeight, 0.0f},
                                   3.0f * setup.table->halphLength, -2.0f * glm::pi<float>() / 3.0f,
                                   -glm::pi<float>() / 3.0f, 16.0f);
    }
}

// Only the side with serverTag 0 starts the game from here and announces it with HideIntro. The
// other one puts up a banner and starts through OnOpponentStart(), or through OnResume() if that
// news was lost.
void MultiplayerMatchController::OnVs() {
    if (ending.over()) return;
    if (InitParameters().serverTag != 0) {
        // The other side starts the game; until it does, this side says what it waits for.
        if (!gameStarted) display.ShowBanner(texts::kWaitingStart);
        return;
    }
    StartGame();
    if (RVNetwork* net = session.net()) net->Send(T::HideIntro);
}

void MultiplayerMatchController::StartGame() {
    // The start can be asked for by OnVs(), OnOpponentStart() and OnResume(); the first call
    // counts and the others do nothing.
    if (gameStarted || players_.size() != 2) return;
    gameStarted = true;
    // Names the player whose serve is awaited between rallies. StartServe() clears it,
    // DoAwardPointTo() and ServeAgain() set it again, and Turn() and OpponentWaitLimit() read it
    // to tell what the opponent still owes.
    expectedServer_ = InitParameters().serverTag == 0 ? static_cast<PlayerBase*>(human) : remotePlayer;
    EndOpeningShow();
    if (setup.ui) setup.ui->HideVS();
    display.HideBanner();
    for (PlayerBase* pl : players_) pl->OnGameStart();
    static const engine::Text kGo[] = {engine::tr("游戏开始"), engine::tr("祝你好运！"),
                                       engine::tr("开始！")};
    const engine::Text go = kGo[engine::Random::Range(0, 3)];
    ShowHeadline(GameMatchController::MatchLength(score_.numGamesInSet, score_.numPointsInGame),
                 headlineSecondsWithoutDisplay, [this, go] {
                     ShowHeadline(go, headlineSecondsWithoutDisplay, [this] {
                         // The follower's headlines end a little after the leader's, whose serve may already
                         // have arrived and must not be undone here.
                         if (servingPlayer_) return;
                         showGame_ = false;
                         for (PlayerBase* pl : players_) pl->OnPointWon(nullptr);
                         if (expectedServer_ == human) StartServe(human);
                     });
                 });
}

// --- the match operations ---

void MultiplayerMatchController::StartServe(PlayerBase* player) {
    // Headlines call this after a delay, and the match may have ended in the meantime.
    if (!player || isGameDone_ || ending.over()) return;
    display.HideChat();
    showGame_ = false;
    engine::Log::Info("Start serve");
    clock.Restart();
    humanThrewServe_ = false;
    expectedServer_ = nullptr;
    rallyOpen_ = true;
    verdicts.OnPointCredited();
    if (setup.ui) setup.ui->UpdateServe(player->playerTag);
    MatchController::StartServe(player, true);
    // Asked after the base call, so that it sees the player to whom the new serve belongs. Only
    // the server's own device announces it; on the other device this method runs because of that
    // announcement.
    if (isActiveClient()) {
        if (RVNetwork* net = session.net()) net->Send(T::StartServe);
    }
    // A link pause holds the time scale at 0 until OnResume(); a serve begun by a late callback
    // must not set time going again.
    if (!linkPaused_) engine::Time::SetTimeScale(setup.timeScale);
}

void MultiplayerMatchController::OnRepeatServe(PlayerBase* player) {
    MatchController::OnRepeatServe(player);
    if (isActiveClient()) {
        if (RVNetwork* net = session.net()) net->Send(T::RepeatSeve);
        engine::Time::SetTimeScale(setup.timeScale);
    }
}

void MultiplayerMatchController::OnThrowServeBallInAir(PlayerBase*) {
    if (!isActiveClient()) return;
    if (RVNetwork* net = session.net()) net->Send(T::ThrowBallInTheAir);
}

void MultiplayerMatchController::OnCanCompleteSwing(PlayerBase*) {
    if (!isActiveClient()) return;
    if (RVNetwork* net = session.net()) net->Send(T::CanCompleteSwing);
}

void MultiplayerMatchController::OnPlayerHitBall(PlayerBase* player, const HitParams& p) {
    // Read before the base call, which may pass the turn on; read afterwards, the own stroke could
    // look like the opponent's and stay unsent.
    const bool wasActive = isActiveClient();
    engine::Log::Info(std::string("Player hit ball active ") + (wasActive ? "True" : "False") + " human " +
                      (player == human ? "True" : "False"));
    clock.Restart();
    RVNetwork* net = session.net();
    if (wasActive && net && ball_ && human && remotePlayer) {
        // Carries both players' places as this side sees them, not just the hitter's:
        // OnOpponentStroke() mirrors the two and so puts both devices on the same positions at
        // each stroke.
        MHitBall m;
        m.ballPosition = ball_->transform().position();
        m.myPosition = human->transform().position();
        m.opponentPosition = remotePlayer->transform().position();
        m.SetShot(p);
        m.jumpInterpolatorTime = p.jumpTimeWhenHit;
        m.Send(*net);
    }
    MatchController::OnPlayerHitBall(player, p);
    verdicts.OnStroke();
    if (!linkPaused_) engine::Time::SetTimeScale(setup.timeScale);
}

// A serve fault is decided by the server's device alone. It sends the fault and replays the serve;
// the other device ignores what it saw itself and replays on OnOpponentServeFault().
void MultiplayerMatchController::RepeatServe(PlayerBase* player) {
    if (!isActiveClient() || !player) return;
    if (RVNetwork* net = session.net()) MServeFault{player->playerTag}.Send(*net);
    DoRepeatServe(player);
    engine::Time::SetTimeScale(setup.timeScale);
}

// Both devices see the rally end, but one decides. The side to play sends its award, notes the
// claim and credits the point at once. The other credits nothing here: it hands what it saw to
// verdicts, against which the opponent's claim is then held.
void MultiplayerMatchController::AwardPointTo(PlayerBase* player, FaultReason fault) {
    if (!player || isGameDone_ || ending.over()) return;
    const PointAgreement::Point p{IndexOf(player), fault};
    if (isActiveClient()) {
        if (RVNetwork* net = session.net())
            MAwardPoint{player->playerTag, static_cast<std::int32_t>(fault)}.Send(*net);
        verdicts.Claimed(p);
        DoAwardPointTo(player, fault);
        return;
    }
    // The other side decides this rally; what this side saw is what its claim must fit.
    PointAgreement::Point seen = p;
    if (player == human && fault == FaultReason::PointWon && ball_ && setup.table) {
        // The margin is the distance from the ball to the nearest of side line, end line and net,
        // and turns negative beyond a line. On a table of half width 0.75 and half length 1.4, a
        // ball at x 0.70, z 1.0 gives min(0.05, 0.4, 1.0) = 0.05. A small margin marks a close
        // call, which the other device may have seen differently.
        const glm::vec3 at = ball_->transform().position();
        const Table& t = *setup.table;
        seen.margin =
            std::min({t.halphwidth - std::fabs(at.x), t.halphLength - std::fabs(at.z), std::fabs(at.z)});
    }
    verdicts.SawEnd(seen);
}

void MultiplayerMatchController::PlayerWantsToExit() {
    // Leaving a game under way is a loss, counted once; the opponent is told it left.
    ending.LeaveFromPause(gameStarted && !isGameDone_);
    // Set only after the argument above has been worked out; set earlier, the game would no longer
    // seem to be under way and the loss would not count.
    isGameDone_ = true;
    LoadNextScene();
}

void MultiplayerMatchController::LoadNextScene() {
    session.Leave();
    engine::Time::SetTimeScale(1.0f);
    engine::Scenes::LoadScene("MenuScene");
}

// --- frames from the other device ---

OnlineTurn MultiplayerMatchController::Turn() const {
    // A snapshot of whose move it is, by which the frame reader can judge an arriving frame. It is
    // taken anew for each frame, since the frame before may have changed the turn.
    OnlineTurn t;
    t.gameStarted = gameStarted;
    t.leads = InitParameters().serverTag == 0;
    t.opponentServesNext = expectedServer_ && expectedServer_ == static_cast<const PlayerBase*>(remotePlayer);
    t.rallyOpen = rallyOpen_;
    t.opponentToPlay = activePlayer() == static_cast<const PlayerBase*>(remotePlayer);
    // The serve lasts until the first stroke of the rally, so with one shot played this is false
    // although servingPlayer_ stays the same.
    t.opponentServing = t.rallyOpen && servingPlayer_ == static_cast<const PlayerBase*>(remotePlayer) &&
                        numShotsInPoint_ == 0;
    t.paused = linkPaused_;
    return t;
}

bool MultiplayerMatchController::OnFrame(RVNetworkMessageType type, RVNetwork& net) {
    if (players_.size() != 2) return false;
    // Has to come before the test of ending.over(), which holds for a match played to its end as
    // well and would refuse the late confirmation.
    if (end() == End::Played) {
        // The confirmation of the last point may come after the end; anything else of the
        // rally is late and no longer matters.
        if (type != T::AwardPoint) return false;
        MAwardPoint award;
        award.Deserialize(net);
        return verdicts.OnLateVerdict(award.playerTag, award.fault);
    }
    if (ending.over()) return false;
    return frames_.Read(type, net, Turn(), *this);
}

void MultiplayerMatchController::OnOpponentServe() {
    StartServe(remotePlayer);
}

bool MultiplayerMatchController::OnOpponentThrow() {
    if (!remotePlayer->ball) return false;
    engine::Log::Info("Remote throw in air");
    remotePlayer->ThrowServeBall();
    return true;
}

void MultiplayerMatchController::OnOpponentServesAgain() {
    // Goes to the player directly and not through this class's StartServe(), which would open a
    // new rally and reset the state kept for the current one.
    remotePlayer->StartServe(ball_);
}

bool MultiplayerMatchController::OnOpponentStroke(const MHitBall& hit) {
    engine::Log::Info("Remote Hit");
    // The sender's own player is the opponent here, so myPosition goes to remotePlayer and
    // opponentPosition to human, both mirrored. They are set before Hit(), so that the stroke is
    // played from where the sender saw it.
    remotePlayer->transform().SetPosition(RemotePlayer::Mirror(hit.myPosition));
    human->transform().SetPosition(RemotePlayer::Mirror(hit.opponentPosition));
    remotePlayer->Hit(hit);
    engine::Time::SetTimeScale(setup.timeScale);
    return true;
}

void MultiplayerMatchController::OnOpponentServeFault() {
    DoRepeatServe(remotePlayer);
}

void MultiplayerMatchController::OnOpponentChat(const std::string& line) {
    display.ShowChatLine(1, OnlineMatchDisplay::ChatLine(line));
}

void MultiplayerMatchController::OnOpponentStart() {
    StartGame();
}

// --- points ---

void MultiplayerMatchController::ResumePace() {
    if (!linkPaused_) engine::Time::SetTimeScale(setup.timeScale);
}

void MultiplayerMatchController::OpponentCheats() {
    ending.Finish(End::OpponentCheated, texts::kCheatTitle, texts::Cheat(player2Name));
}

// With confirm the point is also sent out, in this side's numbering: one for the opponent carries
// tag 1, though on its own device that player is 0. DoAwardPointTo() sends nothing itself, so a
// point credited without confirm goes unannounced.
void MultiplayerMatchController::Credit(const PointAgreement::Point& p, bool confirm) {
    PlayerBase* winner = PlayerAt(p.winner);
    if (confirm) {
        if (RVNetwork* net = session.net())
            MAwardPoint{winner->playerTag, static_cast<std::int32_t>(p.fault)}.Send(*net);
    }
    DoAwardPointTo(winner, p.fault);
}

// Decisions of either side enter the score here. The score, the end of the match and the next
// server are settled at once, and just the announcements and the serve itself wait for the
// headlines.
void MultiplayerMatchController::DoAwardPointTo(PlayerBase* player, FaultReason fault) {
    if (!player || isGameDone_) return;
    SetBallInGame(false);
    rallyOpen_ = false;
    verdicts.OnPointCredited();
    if (!linkPaused_) engine::Time::SetTimeScale(setup.timeScale);
    if (showGame_) return;
    lastFault_ = static_cast<int>(fault);
    for (PlayerBase* pl : players_) pl->OnPointWon(player);
    score_.AwardPointTo(player->playerTag);
    const bool gameWon = score_.isGameWon();
    if (gameWon) score_.AwardGameTo(score_.LeaderTag());
    if (setup.ui) setup.ui->UpdateScoreBoard(score_);
    if (onPointCredited) onPointCredited(player, fault);
    ChangeCrowdIntensity(setup.normalCrowdLevel, 6.0f);
    PlaySound(player->playerTag == 0 ? setup.cheerGood : setup.cheerBad, 0.15f);
    // The server's points are read first: with 3 points here, 5 there and the opponent serving,
    // server is 1 and the text is "5:3".
    const int server = servingPlayer_ ? servingPlayer_->playerTag : 0;
    const engine::Text text =
        gameWon ? GameMatchController::GamesWon(score_.games[0], score_.games[1])
                : engine::Text::Verbatim(ScoreText(score_.scores[server], score_.scores[(server + 1) % 2]));
    display.OfferChatAfter(player == human, fault == FaultReason::Out);
    if (score_.isMatchWon()) {
        // Counted when the last point is decided, not when the dialog comes up: the opponent may
        // answer the rematch question (or leave) before this side's headlines are over.
        isGameDone_ = true;
        expectedServer_ = nullptr;
        ending.Played(score_.WinnerTag() == 0);
    } else {
        // Whoever wins a point serves the next one. Set before the headlines run, so the wait for
        // an opponent's serve counts from now.
        expectedServer_ = player;
    }
    if (fault == FaultReason::Out) {
        if (setup.ui) PlaySound(setup.ui->outAudio, 0.17f);
        ShowHeadline(GameMatchController::kOut, headlineSecondsWithoutDisplay,
                     [this, text, gameWon, player] { FinishAwardPoint(text, gameWon, player); });
    } else {
        FinishAwardPoint(text, gameWon, player);
    }
}

void MultiplayerMatchController::FinishAwardPoint(const engine::Text& text, bool isGameWon,
                                                  PlayerBase* winner) {
    const bool matchWon = score_.isMatchWon();
    if (setup.ui)
        PlaySound(matchWon ? setup.ui->matchAudio : (isGameWon ? setup.ui->gameAudio : std::string()), 0.9f);
    engine::Text event;
    if (score_.isMatchPoint(0))
        event = GameMatchController::MatchPoint(player1Name);
    else if (servingPlayer_ && score_.isGamePoint(servingPlayer_->playerTag))
        event = GameMatchController::GamePoint(servingPlayer_->playerTag == 0 ? player1Name : player2Name);
    ShowHeadline(text, headlineSecondsWithoutDisplay, [this, matchWon, event, winner] {
        // Only the winner's own device starts its serve; the other one follows its StartServe.
        // Starting it here too would race that message: the two devices' headlines differ in
        // length (each announces its own player's match point), and a late local start would
        // undo a serve already in play.
        auto next = [this, winner] {
            // Asked when the headlines are over, not when they begin: a serve begun meanwhile has
            // cleared expectedServer_, and this call must then do nothing.
            if (winner == human && expectedServer_ == human) StartServe(winner);
        };
        if (matchWon) {
            ending.ShowResult(score_.WinnerTag() == 0, score_.totalScores[0], score_.totalScores[1]);
        } else if (event.empty()) {
            next();
        } else {
            ShowHeadline(event, headlineSecondsWithoutDisplay, next);
        }
    });
}

// Runs on both devices after one MServeFault, so neither announces the new serve. It calls the
// base StartServe() with false where a new rally passes true, and leaves rallyOpen_ set, as the
// rally goes on.
void MultiplayerMatchController::DoRepeatServe(PlayerBase* player) {
    if (!player) return;
    SetBallInGame(false);
    PlaySound("foul", 0.5f);
    ShowHeadline(engine::tr("故障"), headlineSecondsWithoutDisplay,
                 [this, player] { MatchController::StartServe(player, false); });
}

void MultiplayerMatchController::OnMessageButton(const std::string& msg) {
    display.ShowChatLine(0, OnlineMatchDisplay::ChatLine(msg));
    // The line is sent as it was chosen; the receiver puts it through ChatLine() itself in
    // OnOpponentChat().
    if (RVNetwork* net = session.net()) MText{msg}.Send(*net);
    display.HideChat();
}

// --- links and waits (the session's questions) ---

float MultiplayerMatchController::OpponentWaitLimit() const {
    using S = OnlineMatchSession;
    // The result is how many seconds the opponent may keep this side waiting, or 0 when nothing is
    // awaited from it. After the last point that is its rematch answer, once this side has
    // accepted; before the game its start, for the side with serverTag 1; in play its serve or its
    // stroke.
    if (ending.over() && end() != End::Played) return 0.0f;
    if (isGameDone_) {
        const bool waiting = session.myRematch() == RematchStatus::Accepted &&
                             session.opponentRematch() == RematchStatus::Unknown;
        return waiting ? S::kOpponentSilentSeconds : 0.0f;
    }
    if (!gameStarted) return InitParameters().serverTag == 1 ? S::kOpponentStartSeconds : 0.0f;
    const bool waiting = expectedServer_ == remotePlayer || (rallyOpen_ && activePlayer() == remotePlayer);
    return waiting ? S::kOpponentSilentSeconds : 0.0f;
}

void MultiplayerMatchController::OnPause(OnlineMatchSession::Pause pause) {
    // Play is stopped once per break; later calls with linkPaused_ set just renew the banner. A
    // pause of None does not start play again: that is left to OnResume(), which first compares
    // the scores.
    if (pause != OnlineMatchSession::Pause::None && !linkPaused_) {
        linkPaused_ = true;
        verdicts.LinkBroke();
        isPaused_ = true;  // the person's swipes wait too
        engine::Time::SetTimeScale(0.0f);
        engine::Log::Info("Play stopped for a broken link");
    }
    RefreshBanner();
}

void MultiplayerMatchController::RefreshBanner() {
    display.ShowLinkPause(session.pause(), player2Name, session.opponentGraceLeft());
}

MResume MultiplayerMatchController::ResumeState() const {
    MResume r;
    r.flags = gameStarted ? MResume::kGameStarted : 0;
    // The totals are sent and not the points of the current game: if just one side has closed a
    // game, those could not be compared.
    r.myPoints = score_.totalScores[0];
    r.yourPoints = score_.totalScores[1];
    r.lastFault = lastFault_;
    r.rematch = static_cast<std::int32_t>(session.myRematch());
    return r;
}

void MultiplayerMatchController::OnResume(const MResume& theirs) {
    // The order matters. The pause is lifted first, so that a start or a credit below can set the
    // pace; a missed start is then made up for, the scores are compared, and only after that does
    // play go on.
    linkPaused_ = false;
    isPaused_ = false;
    display.HideBanner();
    if (theirs.gameStarted() && !gameStarted) StartGame();  // its start went missing
    // Its view in this side's numbering.
    const std::array<int, 2> here = score_.totalScores, there = {theirs.yourPoints, theirs.myPoints};
    using R = PointAgreement::Reconciled;
    // With 7:5 here and a message of myPoints 6 and yourPoints 7, there becomes 7:6: the opponent
    // has credited itself one point more, a gap that Credit({1, f}) closes.
    switch (verdicts.Reconcile(here, there, isGameDone_)) {
        case R::Same:
            break;
        case R::OpponentsCutRally: {
            engine::Log::Info("The opponent decided the rally cut off by the broken link; credited here");
            // The number comes from the other device, so it is checked against the known faults
            // before the cast; any other value becomes PointWon.
            const FaultReason f = OnlineVerdicts::KnownFault(theirs.lastFault)
                                      ? static_cast<FaultReason>(theirs.lastFault)
                                      : FaultReason::PointWon;
            Credit({1, f}, true);
            break;
        }
        case R::OwnCutRally:
            engine::Log::Info("This side's last claim did not reach the opponent before the link broke");
            break;
        case R::Apart:
            engine::Log::Warning("The two sides' scores cannot be brought together: here " +
                                 ScoreText(here[0], here[1]) + ", there " + ScoreText(there[0], there[1]));
            ending.Finish(End::ScoresApart, texts::kScoresApartTitle, texts::NotCounted(texts::kScoresApart));
            return;
    }
    verdicts.Resumed();
    // Does nothing if the cut rally was credited above, since DoAwardPointTo() has closed it and
    // the next serve follows from there.
    ServeAgain();
    engine::Time::SetTimeScale(setup.timeScale);
}

// The rally cut off by a broken link is played again from its serve, by the same server (a
// let): either side may have missed the other's last strokes.
void MultiplayerMatchController::ServeAgain() {
    if (!rallyOpen_ || isGameDone_ || !servingPlayer_) return;
    SetBallInGame(false);
    rallyOpen_ = false;
    verdicts.OnPointCredited();
    PlayerBase* server = servingPlayer_;
    expectedServer_ = server;
    // No winner is passed and the score stays as it is: the rally is void.
    for (PlayerBase* pl : players_) pl->OnPointWon(nullptr);
    ShowHeadline(texts::kReplayServe, headlineSecondsWithoutDisplay, [this, server] {
        if (server == human && expectedServer_ == human) StartServe(human);
    });
}

void MultiplayerMatchController::StopPlay() {
    isGameDone_ = true;
    SetBallInGame(false);
    // Left set, this would keep Update() renewing the pause banner and never reaching its test of
    // isGameDone_.
    linkPaused_ = false;
    isPaused_ = false;
}

void MultiplayerMatchController::PlayAgain() {
    if (reloading_) return;  // both answers may arrive in one frame; the match loads once
    reloading_ = true;
    // The next VS screen shows the opponent's record as this match left it (this side's own
    // comes from the profile, already counted).
    if (auto p = StoredParameters())
        online_record::CountForOpponent(p->multiplayerParams, score_.WinnerTag() == 1);
    if (reloadMatch) {
        reloadMatch();
        return;
    }
    MatchController::Load(MatchController::StoredParameters());
}

// --- per frame ---

void MultiplayerMatchController::Update() {
    MatchController::Update();
    if (players_.size() != 2) return;
    // Runs ahead of both early returns: the session must go on during a pause, to learn of the
    // link's return, and after the last point, for the rematch. It gets unscaled time because the
    // time scale is 0 while the link is broken.
    session.Update(engine::Time::unscaledDeltaTime());
    if (linkPaused_) {
        RefreshBanner();
        return;
    }
    if (isGameDone_) return;
    // The person's serve throw happens inside the player; it is announced from here.
    if (human->serveFlight && human->serveFlight->thrownServeBall && !humanThrewServe_) {
        humanThrewServe_ = true;
        OnThrowServeBallInAir(human);
    }
    verdicts.Update(engine::Time::unscaledDeltaTime());
    UpdateBallClock(engine::Time::deltaTime());
    display.UpdatePing(session.roundTripMs(), engine::Time::unscaledDeltaTime());
}

void MultiplayerMatchController::UpdateBallClock(float dt) {
    // The side to play reports the time of its ball, and the other lets its own copy wait for that
    // report. Otherwise the ball could run past the opponent here before the news of its stroke
    // arrives.
    if (isActiveClient()) {
        if (RVNetwork* net = session.net(); human->shotParams && net)
            clock.Send(*human->shotParams, dt, *net);
        return;
    }
    // A held claim means no stroke is coming: the ball must land, not wait. And once the point is
    // credited nothing is waited for: the headlines must run at the match's pace.
    if (verdicts.holding() || !rallyOpen_) return;
    // During the opponent's serve no ball is on its way to that player, so there is no flight to
    // hold back.
    if (activePlayer() != remotePlayer || !remotePlayer->shotParams || remotePlayer->isInServe()) return;
    clock.Wait(*remotePlayer->shotParams);
}

void MultiplayerMatchController::OnOpponentBallClock(float remoteTime) {
    // A report can arrive after the turn has passed on or while a claim is held; it then belongs
    // to a flight that is over and must not change the pace.
    if (activePlayer() != remotePlayer || !remotePlayer->shotParams || isActiveClient() || verdicts.holding())
        return;
    clock.Received(remoteTime, *remotePlayer->shotParams, setup.timeScale);
}
