#pragma once
// One online match as this device plays it. Both devices simulate the whole rally; the device
// whose own player is to hit next (the active client) decides: it announces its serve, its
// hits, its ball clock and its verdict of the rally, and the other device replays them on its
// RemotePlayer. A verdict counts only when both agree (PointAgreement); a message out of turn is
// ignored. The conversation beyond the rally (links, time-outs, the rematch question) is the
// session's, and what the match shows beyond the common match display is the display's.
#include <functional>
#include <string>

#include "match/MatchController.h"
#include "net/OnlineMatchDisplay.h"
#include "net/OnlineMatchSession.h"
#include "net/PointAgreement.h"

class HumanPlayer;
class RemotePlayer;
class MultiplayerDialog;

class MultiplayerMatchController : public MatchController, private OnlineMatchSession::Match {
public:
    // How the match ended, once it has.
    enum class End {
        None,
        Played,             // the game was played out; the result is counted
        OpponentForfeit,    // the opponent left for good mid-game: a win
        OpponentCheated,    // the opponent kept claiming points it had not won: a win
        Left,               // this player left mid-game: a loss
        OpponentGoneEarly,  // the opponent left before the game started: nothing counted
        LinkLost,           // a link ended for good (or the server went): nothing counted
        OpponentSilent,     // the opponent stopped answering: nothing counted
        ScoresApart,        // the two sides' scores could not be brought together: nothing counted
    };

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
    PointAgreement points;
    float timeTillSendBallUpdate = 0.0f;
    float lastUpdateTime = 0.0f;
    float updateDivisor = 5.0f;
    bool gameStarted = false;
    std::string player1Name, player2Name;

    bool isActiveClient() const;
    End end() const { return end_; }
    // The link (this side's or the opponent's) has stopped play for now.
    bool pausedForLink() const { return linkPaused_; }

    void OnVs();
    void StartGame();
    void OnMessageButton(const std::string& msg);
    // The result dialog's buttons.
    void OnRematch();
    void OnLeave();

    // Chat lines for a point: {good, bad} lists by who won and how.
    static const std::vector<std::string>& ChatTexts(bool humanWon, bool out, bool good);

    // --- the match operations ---
    using MatchController::StartServe;
    void StartServe(PlayerBase* player) override;
    void OnRepeatServe(PlayerBase* player) override;
    void OnThrowServeBallInAir(PlayerBase* player) override;
    void OnCanCompleteSwing(PlayerBase* player) override;
    void OnCanCompleteSwing(HumanPlayer* player) override;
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
    bool MatchOver() const override { return isGameDone; }
    void OnPause(OnlineMatchSession::Pause pause) override;
    MResume ResumeState() const override;
    void OnResume(const MResume& theirs) override;
    void OnStop(OnlineMatchSession::Stop why) override;
    void OnOpponentRematch(RematchStatus answer) override;

    // --- the rally ---
    bool OnRemoteHit(const MHitBall& hit);
    bool OnPeerVerdict(std::int32_t tag, std::int32_t fault);
    void Settle(PointAgreement::Answer answer, const PointAgreement::Point& claim);
    void Credit(const PointAgreement::Point& p, bool confirm);
    void DoAwardPointTo(PlayerBase* player, FaultReason fault);
    void FinishAwardPoint(const std::string& text, bool isGameWon, PlayerBase* winner);
    void DoRepeatServe(PlayerBase* player);
    void OfferChat(PlayerBase* winner, FaultReason fault);
    void UpdateBallClock(float dt);
    void OnBallTiming(float remoteTime);
    bool Ignore(RVNetworkMessageType type);
    void RefreshBanner();

    // --- the end ---
    void EndOfMatch();
    void Finish(End how, const std::string& title, const std::string& text);
    void OnAcceptRematchReceived();
    void ReloadMatch();

    PlayerBase* PlayerAt(int index) const;  // 0 this device's player, 1 the opponent
    int IndexOf(const PlayerBase* p) const;
    bool PeerEntitled() const;

    End end_ = End::None;
    // Who serves next, while no serve is under way; null during a rally.
    PlayerBase* expectedServer_ = nullptr;
    // A serve was started and no point has been credited since.
    bool rallyOpen_ = false;
    bool linkPaused_ = false;
    // When play stopped for a link, the opponent was deciding the rally in play.
    bool peerMayHaveDecided_ = false;
    bool humanThrewServe_ = false;
    bool reloading_ = false;
    bool resultShown_ = false;
    int lastFault_ = -1;
    float heldFor_ = 0.0f;
    int ignored_ = 0;
};
