#pragma once
// One online match as this device plays it. Both devices simulate the whole rally; the device
// whose own player is to hit next (the active client) decides: it announces its serve, its
// hits, its ball clock and its verdict of the rally, and the other device replays them on its
// RemotePlayer. A verdict counts only when both agree (PointAgreement), a frame out of turn
// (OnlineTurn) is ignored. The conversation beyond the rally is the session's, what the match
// shows beyond the common match display is the display's, and how it ends is the ending's.
#include <functional>
#include <string>

#include "match/MatchController.h"
#include "net/OnlineBallClock.h"
#include "net/OnlineFrames.h"
#include "net/OnlineMatchDisplay.h"
#include "net/OnlineMatchEnding.h"
#include "net/OnlineMatchSession.h"
#include "net/OnlineTurn.h"
#include "net/OnlineVerdicts.h"

class HumanPlayer;
class RemotePlayer;
class MultiplayerDialog;

class MultiplayerMatchController : public MatchController,
                                   private OnlineMatchSession::Match,
                                   private OnlineMatchEnding::Match,
                                   private OnlineFrames::Rally,
                                   private OnlineVerdicts::Match {
public:
    using End = OnlineMatchEnding::End;

    // --- given by the scene ---
    MultiplayerDialog* multiplayerDialog = nullptr;
    float headlineSecondsWithoutDisplay = 1.0f;
    // Loads the match again for a rematch; empty loads the match scene with the same parameters.
    std::function<void()> reloadMatch;
    // Raised with each point credited here (the score already counts it).
    std::function<void(PlayerBase* winner, FaultReason reason)> onPointCredited;

    // --- state ---
    HumanPlayer* human = nullptr;
    RemotePlayer* remotePlayer = nullptr;
    OnlineMatchSession session;
    OnlineMatchDisplay display;
    OnlineMatchEnding ending;
    OnlineVerdicts verdicts{*this};
    OnlineBallClock clock;
    bool gameStarted = false;
    // The names as this match shows them (the opponent's as it came).
    engine::Text player1Name, player2Name;

    bool isActiveClient() const;
    End end() const { return ending.end(); }
    // The link (this side's or the opponent's) has stopped play for now.
    bool pausedForLink() const { return linkPaused_; }
    // Whose move it is, as the rules for the other side's frames see it.
    OnlineTurn Turn() const;

    void OnVs();
    void StartGame();
    void OnMessageButton(const std::string& msg);
    // The result dialog's buttons.
    void OnRematch() { ending.OnRematch(); }
    void OnLeave() { ending.OnLeave(); }

    // --- the match operations ---
    using MatchController::StartServe;
    void StartServe(PlayerBase* player) override;
    void OnRepeatServe(PlayerBase* player) override;
    void OnThrowServeBallInAir(PlayerBase* player) override;
    void OnCanCompleteSwing(PlayerBase* player) override;
    void OnPlayerHitBall(PlayerBase* player, const HitParams& p) override;
    void RepeatServe(PlayerBase* player) override;
    void AwardPointTo(PlayerBase* player, FaultReason fault) override;
    void PlayerWantsToExit() override;
    void LoadNextScene() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // --- OnlineMatchSession::Match ---
    bool OnFrame(RVNetworkMessageType type, RVNetwork& net) override;
    float OpponentWaitLimit() const override;
    bool MatchOver() const override { return isGameDone_; }
    void OnPause(OnlineMatchSession::Pause pause) override;
    MResume ResumeState() const override;
    void OnResume(const MResume& theirs) override;
    void OnStop(OnlineMatchSession::Stop why) override { ending.OnStop(why, gameStarted); }
    void OnOpponentRematch(RematchStatus answer) override { ending.OnOpponentRematch(answer); }

    // --- OnlineMatchEnding::Match ---
    const engine::Text& opponentName() const override { return player2Name; }
    void StopPlay() override;
    void GoToMenu() override { LoadNextScene(); }
    void PlayAgain() override;

    // --- OnlineFrames::Rally: what the opponent did ---
    void OnOpponentServe() override;
    bool OnOpponentThrow() override;
    void OnOpponentServesAgain() override;
    bool OnOpponentStroke(const MHitBall& hit) override;
    void OnOpponentBallClock(float possessionTime) override;
    bool OnOpponentVerdict(std::int32_t tag, std::int32_t fault) override {
        return verdicts.OnPeerVerdict(tag, fault);
    }
    void OnOpponentServeFault() override;
    void OnOpponentChat(const std::string& line) override;
    void OnOpponentStart() override;

    // --- OnlineVerdicts::Match ---
    void Credit(const PointAgreement::Point& p, bool confirm) override;
    void ResumePace() override;
    bool linkPaused() const override { return linkPaused_; }
    bool PeerEntitled() const override;
    void OpponentCheats() override;

    // --- the rally ---
    void DoAwardPointTo(PlayerBase* player, FaultReason fault);
    void FinishAwardPoint(const engine::Text& text, bool isGameWon, PlayerBase* winner);
    void DoRepeatServe(PlayerBase* player);
    void ServeAgain();
    void UpdateBallClock(float dt);
    void RefreshBanner();

    PlayerBase* PlayerAt(int index) const;  // 0 this device's player, 1 the opponent
    int IndexOf(const PlayerBase* p) const;

    // Who serves next, while no serve is under way; null during a rally.
    PlayerBase* expectedServer_ = nullptr;
    // A serve was started and no point has been credited since.
    bool rallyOpen_ = false;
    bool linkPaused_ = false;
    bool humanThrewServe_ = false;
    bool reloading_ = false;
    int lastFault_ = -1;
    OnlineFrames frames_;
};
