#include "net/MultiplayerMatchController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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
#include "net/PeerText.h"
#include "net/RemotePlayer.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/HumanPlayer.h"
#include "progression/profile/PlayerSettings.h"

namespace {
namespace texts = online_texts;
using T = RVNetworkMessageType;

// A claim held for this long without this side's own verdict is refused: the ball lands within
// its flight once nothing slows it, so a rally that never ends here is not the claimed one.
constexpr float kHoldSeconds = 6.0f;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ScoreText(int a, int b) {
    return std::to_string(a) + ":" + std::to_string(b);
}

// The opponent's record comes from its introduction: outside numbers, added to with care.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(s, 0, std::numeric_limits<std::int32_t>::max()));
}

bool KnownFault(std::int32_t f) {
    return f >= 0 && f <= 2;
}
}  // namespace

bool MultiplayerMatchController::isActiveClient() const {
    return human && activePlayer() == static_cast<const PlayerBase*>(human);
}

PlayerBase* MultiplayerMatchController::PlayerAt(int index) const {
    return index == 0 ? static_cast<PlayerBase*>(human) : static_cast<PlayerBase*>(remotePlayer);
}

int MultiplayerMatchController::IndexOf(const PlayerBase* p) const {
    return p == static_cast<const PlayerBase*>(remotePlayer) ? 1 : 0;
}

bool MultiplayerMatchController::PeerEntitled() const {
    return gameStarted && !isGameDone && rallyOpen_ && activePlayer() == remotePlayer;
}

// --- set-up ---

void MultiplayerMatchController::Awake() {
    MatchController::Awake();
    ending.Bind(*this, session, display);
    if (!ball) return;

    const MatchParameters& p = InitParameters();
    const MultiplayerParams& mp = p.multiplayerParams;
    const PlayerSettings& profile = PlayerSettings::instance();
    const int shoes = std::max(profile.Model().usedShoe, mp.shoeIndex);
    const int racket = std::max(profile.Model().usedRacket, mp.racketIndex);

    engine::GameObject* one = characterTemplate ? characterTemplate("Player1") : nullptr;
    engine::GameObject* two = characterTemplate ? characterTemplate("Player2") : nullptr;
    if (!one || !two) {
        engine::Log::Error("MultiplayerMatchController: the character template made no players");
        return;
    }
    human = one->AddComponent<HumanPlayer>();
    human->Init(this, 0, -1, cameraController);
    human->SetShoe(shoes, true);
    human->SetRacket(racket, true);
    remotePlayer = two->AddComponent<RemotePlayer>();
    remotePlayer->Init(this, 1, 1, shoes, racket, mp.lookIndex);
    players = {human, remotePlayer};

    engine::Time::SetTimeScale(timeScale);
    online_record::MarkMatchPlayed();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchStart();
    session.Begin(RVNetwork::instance(), *this);
}

void MultiplayerMatchController::OnDestroy() {
    session.End();
    engine::Time::SetTimeScale(1.0f);
    MatchController::OnDestroy();
}

void MultiplayerMatchController::Start() {
    if (players.size() != 2) return;
    const MatchParameters& p = InitParameters();
    player1Name = p.ShownName(0);
    player2Name = p.ShownName(1);
    // Two players of one name: this side's own is marked.
    if (Lower(p.player1Name) == Lower(p.player2Name)) player1Name = engine::tr("{1}（你）").arg(player1Name);
    display.Build(ui, multiplayerDialog, [this](const std::string& line) { OnMessageButton(line); });
    if (ui) {
        ui->Init(this, player1Name, p.player1Flag, player2Name, p.player2Flag);
        ui->onVs.Add(this, [this] { OnVs(); });
        ui->UpdateScoreBoard(score, p.player1Score, p.player2Score);
    }
    if (p.player1Score != 0 || p.player2Score != 0) {
        StartGame();
        return;
    }
    activePlayerTag = 1;
    showGame = true;
    if (!ui) {
        // Without a display there is no VS screen to wait for.
        OnVs();
        return;
    }
    const PlayerSettings& profile = PlayerSettings::instance();
    ui->ShowVS(OnlineMatchDisplay::VsText(profile.Model().multiplayerWins, profile.Model().multiplayerLoses,
                                          profile.Model().score, p.multiplayerParams));
    if (cameraController && tableComponent) {
        const float netHeight = tableComponent->netHeight;
        cameraController->RotateAround({0.0f, 10.0f * netHeight, 0.0f}, {0.0f, netHeight, 0.0f},
                                       3.0f * tableComponent->halphLength, -2.0f * glm::pi<float>() / 3.0f,
                                       -glm::pi<float>() / 3.0f, 16.0f);
    }
}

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
    if (gameStarted || players.size() != 2) return;
    gameStarted = true;
    expectedServer_ = InitParameters().serverTag == 0 ? static_cast<PlayerBase*>(human) : remotePlayer;
    if (cameraController) {
        cameraController->rotate = false;
        cameraController->MoveTo(cameraController->idlePosition, glm::vec3(0.0f), 2.0f);
        cameraController->rotationSpeed = 50.0f;
    }
    if (ui) ui->HideVS();
    display.HideBanner();
    for (PlayerBase* pl : players) pl->OnGameStart();
    static const engine::Text kGo[] = {engine::tr("游戏开始"), engine::tr("祝你好运！"),
                                       engine::tr("开始！")};
    const engine::Text go = kGo[engine::Random::Range(0, 3)];
    ShowHeadline(GameMatchController::MatchLength(score.numGamesInSet, score.numPointsInGame),
                 headlineSecondsWithoutDisplay, [this, go] {
                     ShowHeadline(go, headlineSecondsWithoutDisplay, [this] {
                         // The follower's headlines end a little after the leader's, whose serve may already
                         // have arrived and must not be undone here.
                         if (servingPlayer) return;
                         showGame = false;
                         for (PlayerBase* pl : players) pl->OnPointWon(nullptr);
                         if (expectedServer_ == human) StartServe(human);
                     });
                 });
}

// --- the match operations ---

void MultiplayerMatchController::StartServe(PlayerBase* player) {
    if (!player || isGameDone || ending.over()) return;
    display.HideChat();
    showGame = false;
    engine::Log::Info("Start serve");
    lastUpdateTime = 0.0f;
    humanThrewServe_ = false;
    expectedServer_ = nullptr;
    rallyOpen_ = true;
    points.OnPointCredited();
    heldFor_ = 0.0f;
    if (ui) ui->UpdateServe(player->playerTag);
    MatchController::StartServe(player, true);
    if (isActiveClient()) {
        if (RVNetwork* net = session.net()) net->Send(T::StartServe);
    }
    if (!linkPaused_) engine::Time::SetTimeScale(timeScale);
}

void MultiplayerMatchController::OnRepeatServe(PlayerBase* player) {
    MatchController::OnRepeatServe(player);
    if (isActiveClient()) {
        if (RVNetwork* net = session.net()) net->Send(T::RepeatSeve);
        engine::Time::SetTimeScale(timeScale);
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

void MultiplayerMatchController::OnCanCompleteSwing(HumanPlayer* player) {
    OnCanCompleteSwing(static_cast<PlayerBase*>(player));
}

void MultiplayerMatchController::OnPlayerHitBall(PlayerBase* player, const HitParams& p) {
    const bool wasActive = isActiveClient();
    engine::Log::Info(std::string("Player hit ball active ") + (wasActive ? "True" : "False") + " human " +
                      (player == human ? "True" : "False"));
    lastUpdateTime = 0.0f;
    RVNetwork* net = session.net();
    if (wasActive && net && ball && human && remotePlayer) {
        MHitBall m;
        m.ballPosition = ball->transform().position();
        m.myPosition = human->transform().position();
        m.opponentPosition = remotePlayer->transform().position();
        m.SetShot(p);
        m.jumpInterpolatorTime = p.jumpTimeWhenHit;
        m.Send(*net);
    }
    MatchController::OnPlayerHitBall(player, p);
    heldFor_ = 0.0f;
    if (auto answer = points.OnStroke()) Settle(*answer, {});
    if (!linkPaused_) engine::Time::SetTimeScale(timeScale);
}

void MultiplayerMatchController::RepeatServe(PlayerBase* player) {
    if (!isActiveClient() || !player) return;
    if (RVNetwork* net = session.net()) MServeFault{player->playerTag}.Send(*net);
    DoRepeatServe(player);
    engine::Time::SetTimeScale(timeScale);
}

void MultiplayerMatchController::AwardPointTo(PlayerBase* player, FaultReason fault) {
    if (!player || isGameDone || ending.over()) return;
    const PointAgreement::Point p{IndexOf(player), fault};
    if (isActiveClient()) {
        if (points.awaitingConfirmation())
            engine::Log::Warning("The opponent never confirmed the last point");
        if (RVNetwork* net = session.net())
            MAwardPoint{player->playerTag, static_cast<std::int32_t>(fault)}.Send(*net);
        points.Claimed(p);
        DoAwardPointTo(player, fault);
        return;
    }
    // The other side decides this rally; what this side saw is what its claim must fit.
    PointAgreement::Point seen = p;
    if (player == human && fault == FaultReason::PointWon && ball && tableComponent) {
        const glm::vec3 at = ball->transform().position();
        const Table& t = *tableComponent;
        seen.margin =
            std::min({t.halphwidth - std::fabs(at.x), t.halphLength - std::fabs(at.z), std::fabs(at.z)});
    }
    const auto held = points.held();
    if (auto answer = points.SawEnd(seen)) Settle(*answer, held.value_or(p));
}

void MultiplayerMatchController::PlayerWantsToExit() {
    // Leaving a game under way is a loss, counted once; the opponent is told it left.
    ending.LeaveFromPause(gameStarted && !isGameDone);
    isGameDone = true;
    LoadNextScene();
}

void MultiplayerMatchController::LoadNextScene() {
    session.Leave();
    engine::Time::SetTimeScale(1.0f);
    engine::Scenes::LoadScene("MenuScene");
}

// --- frames from the other device ---

bool MultiplayerMatchController::Ignore(RVNetworkMessageType type) {
    // A peer out of step (or a hostile one) may send many; the log keeps a sample.
    ++ignored_;
    if (ignored_ <= 10 || ignored_ % 100 == 0)
        engine::Log::Warning("Ignored a frame of type " + std::to_string(static_cast<int>(type)) +
                             " out of turn (" + std::to_string(ignored_) + " so far)");
    return false;
}

OnlineTurn MultiplayerMatchController::Turn() const {
    OnlineTurn t;
    t.gameStarted = gameStarted;
    t.leads = InitParameters().serverTag == 0;
    t.opponentServesNext = expectedServer_ && expectedServer_ == static_cast<const PlayerBase*>(remotePlayer);
    t.rallyOpen = rallyOpen_;
    t.opponentToPlay = activePlayer() == static_cast<const PlayerBase*>(remotePlayer);
    t.opponentServing =
        t.rallyOpen && servingPlayer == static_cast<const PlayerBase*>(remotePlayer) && numShotsInPoint_ == 0;
    t.paused = linkPaused_;
    return t;
}

bool MultiplayerMatchController::OnFrame(RVNetworkMessageType type, RVNetwork& net) {
    if (players.size() != 2) return false;
    if (end() == End::Played) {
        // The confirmation of the last point may come after the end; anything else of the
        // rally is late and no longer matters.
        if (type != T::AwardPoint) return false;
        MAwardPoint award;
        award.Deserialize(net);
        return OnLateVerdict(award.playerTag, award.fault);
    }
    if (ending.over()) return false;
    // The payload is read whether or not the frame is in turn; a frame out of turn changes nothing.
    const bool inTurn = InTurn(type, Turn());
    switch (type) {
        case T::StartServe:
            if (!inTurn) return Ignore(type);
            engine::Log::Info("Remote start serve");
            StartServe(remotePlayer);
            return true;
        case T::ThrowBallInTheAir:
            if (!inTurn || !remotePlayer->ball) return Ignore(type);
            engine::Log::Info("Remote throw in air");
            remotePlayer->ThrowServeBall();
            return true;
        case T::RepeatSeve:
            if (!inTurn) return Ignore(type);
            engine::Log::Info("Remote repeat serve");
            remotePlayer->StartServe(ball);
            return true;
        case T::CanCompleteSwing:
            engine::Log::Info("Remote can complete swing");
            return inTurn;
        case T::HitBall: {
            MHitBall hit;
            hit.Deserialize(net);
            if (!hit.Plausible()) {
                engine::Log::Warning("Dropped a stroke with impossible values");
                return false;
            }
            return inTurn ? OnRemoteHit(hit) : Ignore(type);
        }
        case T::BallTiming: {
            // Late clocks of a stroke already played are common and harmless: not logged.
            MBallTiming timing;
            timing.Deserialize(net);
            if (!inTurn || !std::isfinite(timing.possesionTime)) return false;
            OnBallTiming(timing.possesionTime);
            return true;
        }
        case T::AwardPoint: {
            MAwardPoint award;
            award.Deserialize(net);
            return OnPeerVerdict(award.playerTag, award.fault);
        }
        case T::FoulServe: {
            MServeFault fault;
            fault.Deserialize(net);
            // Only its own serve, while it serves.
            if (!inTurn || fault.playerTag != 0) return Ignore(type);
            DoRepeatServe(remotePlayer);
            return true;
        }
        case T::TextMessage: {
            MText line;
            line.Deserialize(net);
            display.ShowChatLine(
                1, OnlineMatchDisplay::ChatLine(CleanPeerText(line.text, kMaxPeerChatCodePoints)));
            return false;  // chat is no progress: it keeps no stalled match alive
        }
        case T::HideIntro:
            if (!inTurn) return Ignore(type);
            StartGame();
            return true;
        default:
            return Ignore(type);
    }
}

bool MultiplayerMatchController::OnRemoteHit(const MHitBall& hit) {
    engine::Log::Info("Remote Hit");
    remotePlayer->transform().SetPosition(RemotePlayer::Mirror(hit.myPosition));
    human->transform().SetPosition(RemotePlayer::Mirror(hit.opponentPosition));
    remotePlayer->Hit(hit);
    engine::Time::SetTimeScale(timeScale);
    return true;
}

// --- points ---

bool MultiplayerMatchController::OnPeerVerdict(std::int32_t tag, std::int32_t fault) {
    if (!KnownFault(fault) || (tag != 0 && tag != 1)) {
        engine::Log::Warning("Dropped a point claim for player " + std::to_string(tag) + " with fault " +
                             std::to_string(fault));
        return false;
    }
    engine::Log::Info("Award me " + std::to_string(tag));
    // The sender's own player is its tag 0: this side's opponent.
    const PointAgreement::Point claim{tag == 0 ? 1 : 0, static_cast<FaultReason>(fault)};
    // A rally cut off by a broken link cannot be checked here: the side that was deciding it
    // is taken at its word, once.
    const bool noView = linkPaused_ && peerMayHaveDecided_;
    const auto answer = points.OnPeerVerdict(claim, PeerEntitled() || noView, noView);
    Settle(answer, claim);
    return answer != PointAgreement::Answer::Refuse;
}

bool MultiplayerMatchController::OnLateVerdict(std::int32_t tag, std::int32_t fault) {
    if (!KnownFault(fault) || (tag != 0 && tag != 1)) return false;
    const PointAgreement::Point p{tag == 0 ? 1 : 0, static_cast<FaultReason>(fault)};
    if (points.OnPeerVerdict(p, false) == PointAgreement::Answer::Confirmed)
        engine::Log::Info("The opponent confirmed the point");
    return false;
}

void MultiplayerMatchController::Settle(PointAgreement::Answer answer, const PointAgreement::Point& claim) {
    using A = PointAgreement::Answer;
    switch (answer) {
        case A::Confirmed:
            engine::Log::Info("The opponent confirmed the point");
            break;
        case A::Accept:
            heldFor_ = 0.0f;
            if (linkPaused_) peerMayHaveDecided_ = false;
            engine::Log::Info("Confirmed the opponent's point");
            Credit(claim, true);
            break;
        case A::Hold:
            heldFor_ = 0.0f;
            engine::Log::Info("Holding the opponent's point claim until the rally ends here");
            // No stroke is coming: the ball is no longer slowed for one, so it lands here soon.
            if (!linkPaused_) engine::Time::SetTimeScale(timeScale);
            break;
        case A::Refuse:
            engine::Log::Warning("Refused the opponent's point claim: " + points.lastRefusal() + " (" +
                                 std::to_string(points.refusals()) + " refused)");
            if (points.refusals() >= PointAgreement::kRefusalsToLeave) {
                engine::Log::Warning(
                    "The opponent keeps claiming points it did not win; no longer played with");
                ending.Finish(End::OpponentCheated, texts::kCheatTitle, texts::Cheat(player2Name));
            }
            break;
    }
}

void MultiplayerMatchController::Credit(const PointAgreement::Point& p, bool confirm) {
    PlayerBase* winner = PlayerAt(p.winner);
    if (confirm) {
        if (RVNetwork* net = session.net())
            MAwardPoint{winner->playerTag, static_cast<std::int32_t>(p.fault)}.Send(*net);
    }
    DoAwardPointTo(winner, p.fault);
}

void MultiplayerMatchController::DoAwardPointTo(PlayerBase* player, FaultReason fault) {
    if (!player || isGameDone) return;
    SetBallInGame(false);
    rallyOpen_ = false;
    points.OnPointCredited();
    heldFor_ = 0.0f;
    if (!linkPaused_) engine::Time::SetTimeScale(timeScale);
    if (showGame) return;
    lastFault_ = static_cast<int>(fault);
    for (PlayerBase* pl : players) pl->OnPointWon(player);
    score.AwardPointTo(player->playerTag);
    const bool gameWon = score.isGameWon();
    if (gameWon) score.AwardGameTo(score.LeaderTag());
    if (ui) ui->UpdateScoreBoard(score);
    if (onPointCredited) onPointCredited(player, fault);
    ChangeCrowdIntensity(normalCrowdLevel, 6.0f);
    PlaySound(player->playerTag == 0 ? cheerGood : cheerBad, 0.15f);
    const int server = servingPlayer ? servingPlayer->playerTag : 0;
    const engine::Text text =
        gameWon ? GameMatchController::GamesWon(score.games[0], score.games[1])
                : engine::Text::Verbatim(ScoreText(score.scores[server], score.scores[(server + 1) % 2]));
    display.OfferChatAfter(player == human, fault == FaultReason::Out);
    if (score.isMatchWon()) {
        // Counted when the last point is decided, not when the dialog comes up: the opponent may
        // answer the rematch question (or leave) before this side's headlines are over.
        isGameDone = true;
        expectedServer_ = nullptr;
        ending.Played(score.WinnerTag() == 0);
    } else {
        expectedServer_ = player;
    }
    if (fault == FaultReason::Out) {
        if (ui) PlaySound(ui->outAudio, 0.17f);
        ShowHeadline(GameMatchController::kOut, headlineSecondsWithoutDisplay,
                     [this, text, gameWon, player] { FinishAwardPoint(text, gameWon, player); });
    } else {
        FinishAwardPoint(text, gameWon, player);
    }
}

void MultiplayerMatchController::FinishAwardPoint(const engine::Text& text, bool isGameWon,
                                                  PlayerBase* winner) {
    const bool matchWon = score.isMatchWon();
    if (ui) PlaySound(matchWon ? ui->matchAudio : (isGameWon ? ui->gameAudio : std::string()), 0.9f);
    engine::Text event;
    if (score.isMatchPoint(0))
        event = GameMatchController::MatchPoint(player1Name);
    else if (servingPlayer && score.isGamePoint(servingPlayer->playerTag))
        event = GameMatchController::GamePoint(servingPlayer->playerTag == 0 ? player1Name : player2Name);
    ShowHeadline(text, headlineSecondsWithoutDisplay, [this, matchWon, event, winner] {
        // Only the winner's own device starts its serve; the other one follows its StartServe.
        // Starting it here too would race that message: the two devices' headlines differ in
        // length (each announces its own player's match point), and a late local start would
        // undo a serve already in play.
        auto next = [this, winner] {
            if (winner == human && expectedServer_ == human) StartServe(winner);
        };
        if (matchWon) {
            ending.ShowResult(score.WinnerTag() == 0, score.totalScores[0], score.totalScores[1]);
        } else if (event.empty()) {
            next();
        } else {
            ShowHeadline(event, headlineSecondsWithoutDisplay, next);
        }
    });
}

void MultiplayerMatchController::DoRepeatServe(PlayerBase* player) {
    if (!player) return;
    SetBallInGame(false);
    PlaySound("foul", 0.5f);
    ShowHeadline(engine::tr("故障"), headlineSecondsWithoutDisplay,
                 [this, player] { MatchController::StartServe(player, false); });
}

void MultiplayerMatchController::OnMessageButton(const std::string& msg) {
    display.ShowChatLine(0, OnlineMatchDisplay::ChatLine(msg));
    if (RVNetwork* net = session.net()) MText{msg}.Send(*net);
    display.HideChat();
}

// --- links and waits (the session's questions) ---

float MultiplayerMatchController::OpponentWaitLimit() const {
    using S = OnlineMatchSession;
    if (ending.over() && end() != End::Played) return 0.0f;
    if (isGameDone) {
        const bool waiting = session.myRematch() == RematchStatus::Accepted &&
                             session.opponentRematch() == RematchStatus::Unknown;
        return waiting ? S::kOpponentSilentSeconds : 0.0f;
    }
    if (!gameStarted) return InitParameters().serverTag == 1 ? S::kOpponentStartSeconds : 0.0f;
    const bool waiting = expectedServer_ == remotePlayer || (rallyOpen_ && activePlayer() == remotePlayer);
    return waiting ? S::kOpponentSilentSeconds : 0.0f;
}

void MultiplayerMatchController::OnPause(OnlineMatchSession::Pause pause) {
    if (pause != OnlineMatchSession::Pause::None && !linkPaused_) {
        linkPaused_ = true;
        peerMayHaveDecided_ = PeerEntitled();
        isPaused = true;  // the person's swipes wait too
        engine::Time::SetTimeScale(0.0f);
        engine::Log::Info("Play stopped for a broken link");
    }
    RefreshBanner();
}

void MultiplayerMatchController::RefreshBanner() {
    using P = OnlineMatchSession::Pause;
    switch (session.pause()) {
        case P::None:
            display.HideBanner();
            break;
        case P::OwnLink:
            display.ShowBanner(texts::kReconnecting);
            break;
        case P::OpponentLink:
            display.ShowBanner(texts::PeerReconnecting(player2Name, session.opponentGraceLeft()));
            break;
        case P::Resuming:
            display.ShowBanner(texts::kResuming);
            break;
    }
}

MResume MultiplayerMatchController::ResumeState() const {
    MResume r;
    r.flags = gameStarted ? MResume::kGameStarted : 0;
    r.myPoints = score.totalScores[0];
    r.yourPoints = score.totalScores[1];
    r.lastFault = lastFault_;
    r.rematch = static_cast<std::int32_t>(session.myRematch());
    return r;
}

void MultiplayerMatchController::OnResume(const MResume& theirs) {
    linkPaused_ = false;
    isPaused = false;
    display.HideBanner();
    if (theirs.gameStarted() && !gameStarted) StartGame();  // its start went missing
    // Its view in this side's numbering.
    const std::array<int, 2> here = score.totalScores, there = {theirs.yourPoints, theirs.myPoints};
    using R = PointAgreement::Reconciled;
    switch (PointAgreement::Reconcile(here, there, peerMayHaveDecided_ && !isGameDone)) {
        case R::Same:
            break;
        case R::OpponentsCutRally: {
            engine::Log::Info("The opponent decided the rally cut off by the broken link; credited here");
            const FaultReason f = KnownFault(theirs.lastFault) ? static_cast<FaultReason>(theirs.lastFault)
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
    peerMayHaveDecided_ = false;
    ServeAgain();
    engine::Time::SetTimeScale(timeScale);
}

// The rally cut off by a broken link is played again from its serve, by the same server (a
// let): either side may have missed the other's last strokes.
void MultiplayerMatchController::ServeAgain() {
    if (!rallyOpen_ || isGameDone || !servingPlayer) return;
    SetBallInGame(false);
    rallyOpen_ = false;
    points.OnPointCredited();
    PlayerBase* server = servingPlayer;
    expectedServer_ = server;
    for (PlayerBase* pl : players) pl->OnPointWon(nullptr);
    ShowHeadline(texts::kReplayServe, headlineSecondsWithoutDisplay, [this, server] {
        if (server == human && expectedServer_ == human) StartServe(human);
    });
}

void MultiplayerMatchController::StopPlay() {
    isGameDone = true;
    SetBallInGame(false);
    linkPaused_ = false;
    isPaused = false;
}

void MultiplayerMatchController::PlayAgain() {
    if (reloading_) return;  // both answers may arrive in one frame; the match loads once
    reloading_ = true;
    // The next VS screen shows the opponent's record as this match left it (this side's own
    // comes from the profile, already counted).
    if (auto p = StoredParameters()) {
        MultiplayerParams& mp = p->multiplayerParams;
        if (score.WinnerTag() == 1) {
            mp.multiplayerWins = Plus(mp.multiplayerWins, 1);
            mp.score = Plus(mp.score, online_record::kWinExperience);
        } else {
            mp.multiplayerLoses = Plus(mp.multiplayerLoses, 1);
            mp.score = Plus(mp.score, online_record::kLossExperience);
        }
    }
    if (reloadMatch) {
        reloadMatch();
        return;
    }
    MatchController::Load(MatchController::StoredParameters());
}

// --- per frame ---

void MultiplayerMatchController::Update() {
    MatchController::Update();
    if (players.size() != 2) return;
    session.Update(engine::Time::unscaledDeltaTime());
    if (linkPaused_) {
        RefreshBanner();
        return;
    }
    if (isGameDone) return;
    // The person's serve throw happens inside the player; it is announced from here.
    if (human->serveFlight && human->serveFlight->thrownServeBall && !humanThrewServe_) {
        humanThrewServe_ = true;
        OnThrowServeBallInAir(human);
    }
    if (points.holding()) {
        heldFor_ += engine::Time::unscaledDeltaTime();
        if (heldFor_ > kHoldSeconds) Settle(points.GiveUpHeld(), {});
    }
    UpdateBallClock(engine::Time::deltaTime());
    display.UpdatePing(session.roundTripMs(), engine::Time::unscaledDeltaTime());
}

void MultiplayerMatchController::UpdateBallClock(float dt) {
    RVNetwork* net = session.net();
    if (isActiveClient()) {
        if (!human->shotParams || !net) return;
        timeTillSendBallUpdate -= dt;
        if (timeTillSendBallUpdate <= 0.0f) {
            timeTillSendBallUpdate = human->shotParams->contactTime / updateDivisor;
            const float t = human->shotParams->ballPossesionTime;
            engine::Log::Info("SEND TIMING " + std::to_string(t));
            MBallTiming{t}.Send(*net);
        }
        return;
    }
    // A held claim means no stroke is coming: the ball must land, not wait. And once the point is
    // credited nothing is waited for: the headlines must run at the match's pace.
    if (points.holding() || !rallyOpen_) return;
    if (activePlayer() != remotePlayer || !remotePlayer->shotParams || remotePlayer->isInServe()) return;
    const float c = remotePlayer->shotParams->contactTime;
    const float u = lastUpdateTime;
    const float pos = remotePlayer->shotParams->ballPossesionTime;
    const float step = c / updateDivisor;
    if (c > u && c > step && pos > step) {
        const float h = (c - u) / 2.0f;
        const float t = std::clamp((pos - u - h) / h, 0.0f, 1.0f);
        float ts = engine::Time::timeScale();
        ts += (0.1f - ts) * t;
        if (u < c && c <= pos) ts += (0.025f - ts) * t;
        engine::Time::SetTimeScale(ts);
    }
}

void MultiplayerMatchController::OnBallTiming(float remoteTime) {
    if (activePlayer() != remotePlayer || !remotePlayer->shotParams || isActiveClient() || points.holding())
        return;
    const float local = remotePlayer->shotParams->ballPossesionTime;
    const float a = remotePlayer->shotParams->contactTime / updateDivisor;
    const float d = remoteTime - local;
    const float ts = timeScale * std::clamp(a / std::max(1e-6f, a - d), 0.001f, 10.0f);
    engine::Time::SetTimeScale(ts);
    lastUpdateTime = local;
    engine::Log::Info("REMOTE BALL " + std::to_string(local) + "  " + std::to_string(remoteTime) + " ts  " +
                      std::to_string(ts));
}
