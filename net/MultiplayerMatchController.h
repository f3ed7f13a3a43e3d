#pragma once
// One online match as this device plays it. Both devices simulate the whole rally; the device
// whose own player is to hit next (the active client) decides: it announces its serve, its
// hits, its ball clock and the points, and the other device replays them on its RemotePlayer
// and ignores its own verdicts, so both agree on every point.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "match/MatchController.h"
#include "net/RVNetwork.h"
#include "net/StandardDeserializer.h"

class HumanPlayer;
class RemotePlayer;
class MultiplayerDialog;
class UIDialog;
namespace engine::ui2d {
class Button;
class Label;
}  // namespace engine::ui2d

enum class RematchStatus { Unknown = 0, Accepted = 1, Declined = 2 };

class MultiplayerMatchController : public MatchController, public RVNetworkDeserializer {
public:
    static inline const std::string kForfeitTitle = "球员弃权";
    static inline const std::string kForfeitText = " 弃权！你赢了！";
    static inline const std::string kOk = "确定";

    // --- given by the scene ---
    MultiplayerDialog* multiplayerDialog = nullptr;
    UIDialog* dialog = nullptr;  // the scene's message dialog for the forfeit; UIDialog::instance() if null
    float headlineSecondsWithoutDisplay = 1.0f;
    // Loads the match again for a rematch; empty loads the match scene with the same parameters.
    std::function<void()> reloadMatch;
    // Raised with each point credited here (the score already counts it).
    std::function<void(PlayerBase* winner, FaultReason reason)> onPointCredited;
    // Raised once when the match ends, whichever way (won, forfeit).
    std::function<void()> onMatchOver;

    // --- state ---
    HumanPlayer* human = nullptr;
    RemotePlayer* remotePlayer = nullptr;
    RVNetwork* net = nullptr;
    StandardDeserializer standardDeserializer;
    RematchStatus myRematchStatus = RematchStatus::Unknown;
    RematchStatus opponentRematchStatus = RematchStatus::Unknown;
    float timeTillSendBallUpdate = 0.0f;
    float lastUpdateTime = 0.0f;
    float updateDivisor = 5.0f;
    bool gameStarted = false;
    bool shownNotConnected = false;
    std::string player1Name, player2Name;
    // The chat texts offered after the last point (good, bad); empty before any point.
    std::array<std::string, 2> chatOffer;
    bool chatButtonsShown = false;
    // The last chat line shown over each player (0 = this device's).
    std::array<std::string, 2> shownChat;

    bool isActiveClient() const;
    bool resultCounted() const { return resultCounted_; }

    void OnVs();
    void StartGame();
    void OnMessageButton(const std::string& msg);
    // The result dialog's buttons.
    void OnRematch();
    void OnLeave();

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

    void Deserialize(RVNetworkMessageType type, RVNetwork& network) override;

    // Chat lines for a point: {good, bad} lists by who won and how.
    static const std::vector<std::string>& ChatTexts(bool humanWon, bool out, bool good);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DoAwardPointTo(PlayerBase* player, FaultReason fault);
    void FinishAwardPoint(const std::string& text, bool isGameWon, PlayerBase* winner);
    void DoRepeatServe(PlayerBase* player);
    void EndOfMatch();
    void CountResult();
    void OnAcceptRematchReceived();
    void OnDeclineRematchReceived();
    void ReloadMatch();
    void Headline(const std::string& text, std::function<void()> then);
    void PollAll();
    void UpdateBallClock(float dt);
    void OnBallTiming(float remoteTime);
    void CheckConnection();
    void OfferChat(PlayerBase* winner, FaultReason fault);
    void UpdatePing(float realDt);

    RVNetwork::HandlerId subscription_ = 0;
    bool subscribed_ = false;
    bool humanThrewServe_ = false;
    bool matchOverRaised_ = false;
    bool reloading_ = false;
    bool resultCounted_ = false;
    engine::ui2d::Label* pingLabel_ = nullptr;
    std::array<engine::ui2d::Button*, 2> chatButtons_{};
    void ShowChatButtons(bool shown);
    float pingRefresh_ = 0.0f;
};
