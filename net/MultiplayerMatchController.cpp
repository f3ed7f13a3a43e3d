#include "net/MultiplayerMatchController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "ads/Analytics.h"
#include "core/BehaviourExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "match/CameraController.h"
#include "match/MatchUI.h"
#include "net/MatchMessages.h"
#include "net/MultiplayerDialog.h"
#include "net/MultiplayerLobbyLayer.h"
#include "net/RemotePlayer.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/HumanPlayer.h"
#include "progression/PlayerSettings.h"
#include "ui/UIDialog.h"
#include "ui/UITools.h"

namespace {
constexpr int kMaxFramesPerPoll = 64;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ScoreText(int a, int b) {
    return std::to_string(a) + ":" + std::to_string(b);
}

float WinRate(int wins, int loses) {
    const int played = wins + loses;
    return played == 0 ? 0.0f : static_cast<float>(wins) / static_cast<float>(played);
}
}  // namespace

const std::vector<std::string>& MultiplayerMatchController::ChatTexts(bool humanWon, bool out, bool good) {
    static const std::vector<std::string> wonGood = {":)",
                                                     "下次祝你好运！",
                                                     "冠军不是好惹的",
                                                     "你看到了吗 :)",
                                                     "您正在观看的是一位赢家",
                                                     "我就是这样玩的",
                                                     "人群变得疯狂！"};
    static const std::vector<std::string> wonBad = {":p",     ":D",       "Ha Ha... :)",
                                                    "热闹！", "这很容易", "不要放弃 :)"};
    static const std::vector<std::string> wonOutGood = {"下次祝你好运！", "你真倒霉！", "不要放弃 :)",
                                                        "我很幸运"};
    static const std::vector<std::string> wonOutBad = {":p",          ":D",     "那是什么 :)",
                                                       "Ha Ha... :)", "热闹！", "这很容易"};
    static const std::vector<std::string> lostGood = {
        "Wow...", "那是一个很棒的镜头！", "干的好！", "甜", "好", "好战术", "大！"};
    static const std::vector<std::string> lostBad = {"你可以玩！", ":(",       "随便 :)",    "AaaaAAaaA...",
                                                     "又来了 :)",  "不公平！", "你很幸运 :)"};
    static const std::vector<std::string> lostOutGood = {"又来了 :)", "你很幸运 :)", "干的好！", "Oh, 不...",
                                                         "我离得太近了！"};
    static const std::vector<std::string> lostOutBad = {":(", "随便 :)", "AaaaAAaaA...", "不公平！"};
    if (humanWon) return out ? (good ? wonOutGood : wonOutBad) : (good ? wonGood : wonBad);
    return out ? (good ? lostOutGood : lostOutBad) : (good ? lostGood : lostBad);
}

bool MultiplayerMatchController::isActiveClient() const {
    return human && activePlayer() == static_cast<const PlayerBase*>(human);
}

void MultiplayerMatchController::Awake() {
    MatchController::Awake();
    net = &RVNetwork::instance();
    standardDeserializer.onHitBall = [this](const MHitBall& hit) {
        engine::Log::Info("Remote Hit");
        if (!remotePlayer || !human) return;
        remotePlayer->transform().SetPosition(RemotePlayer::Mirror(hit.myPosition));
        human->transform().SetPosition(RemotePlayer::Mirror(hit.opponentPosition));
        remotePlayer->Hit(hit);
        engine::Time::SetTimeScale(timeScale);
    };
    standardDeserializer.onBallTiming = [this](float t) { OnBallTiming(t); };
    standardDeserializer.onAwardPoint = [this](const MAwardPoint& a) {
        engine::Log::Info("Award me " + std::to_string(a.playerTag));
        if (a.fault < 0 || a.fault > 2) {
            engine::Log::Warning("Dropped a point with an unknown fault " + std::to_string(a.fault));
            return;
        }
        if (a.playerTag != 0 && a.playerTag != 1) {
            engine::Log::Warning("Dropped a point for an unknown player " + std::to_string(a.playerTag));
            return;
        }
        // The sender's own player is its tag 0, which is this device's opponent.
        DoAwardPointTo(PlayerForIndex((a.playerTag + 1) % 2), static_cast<FaultReason>(a.fault));
    };
    standardDeserializer.onFaultServe = [this](std::int32_t tag) {
        if (tag != 0 && tag != 1) {
            engine::Log::Warning("Dropped a serve fault for an unknown player " + std::to_string(tag));
            return;
        }
        DoRepeatServe(PlayerForIndex((tag + 1) % 2));
    };
    standardDeserializer.onText = [this](const std::string& text) {
        shownChat[1] = text;
        if (ui) ui->showTextsForPlayers("", text);
    };
    if (!ball) return;

    const MatchParameters& p = InitParameters();
    const MultiplayerParams& mp = p.multiplayerParams;
    PlayerSettings& profile = PlayerSettings::instance();
    const int shoes = std::max(profile.model.usedShoe, mp.shoeIndex);
    const int racket = std::max(profile.model.usedRacket, mp.racketIndex);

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
    profile.model.multiplayerMatchPlayed = true;
    profile.Save();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchStart();
}

void MultiplayerMatchController::OnEnable() {
    if (!net || subscribed_) return;
    subscription_ = net->AddOnMessageReceived([this](RVNetwork&) { PollAll(); });
    subscribed_ = true;
}

void MultiplayerMatchController::OnDisable() {
    if (net && subscribed_) net->RemoveOnMessageReceived(subscription_);
    subscribed_ = false;
}

void MultiplayerMatchController::OnDestroy() {
    OnDisable();
    engine::Time::SetTimeScale(1.0f);
    MatchController::OnDestroy();
}

void MultiplayerMatchController::Start() {
    if (players.size() != 2) return;
    const MatchParameters& p = InitParameters();
    player1Name = p.player1Name;
    player2Name = p.player2Name;
    if (Lower(player1Name) == Lower(player2Name)) player1Name += " (You)";
    if (ui) {
        ui->Init(this, player1Name, p.player1Flag, player2Name, p.player2Flag);
        // The round trip to the room server, small in a corner, coloured by how playable it is.
        pingLabel_ = engine::ui2d::Label::Create(ui, "", 22.0f);
        pingLabel_->gameObject().SetName("Ping");
        pingLabel_->size = {200.0f, 30.0f};
        pingLabel_->SetAnchor(engine::ui2d::Anchor::BottomRight, {-110.0f, 20.0f});
        // The two chat lines offered after each point, low on the screen.
        for (int i = 0; i < 2; ++i) {
            chatButtons_[static_cast<std::size_t>(i)] = UITools::MakeTextButton(
                ui, i == 0 ? "ChatGood" : "ChatBad", "", {260.0f, 56.0f}, 24.0f,
                {i == 0 ? -150.0f : 150.0f, -300.0f},
                [this, i] { OnMessageButton(chatOffer[static_cast<std::size_t>(i)]); });
        }
        ShowChatButtons(false);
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
    const MultiplayerParams& mp = p.multiplayerParams;
    const int myRate =
        static_cast<int>(WinRate(profile.model.multiplayerWins, profile.model.multiplayerLoses) * 100.0f);
    std::string vs = "Wins " + std::to_string(profile.model.multiplayerWins) + "  Score " +
                     std::to_string(profile.model.score) + "  Win rate " + std::to_string(myRate) +
                     "%\nvs\nWins " + std::to_string(mp.multiplayerWins) + "  Score " +
                     std::to_string(mp.score);
    if (mp.multiplayerLosesKnown)
        vs += "  Win rate " +
              std::to_string(static_cast<int>(WinRate(mp.multiplayerWins, mp.multiplayerLoses) * 100.0f)) +
              "%";
    ui->ShowVS(vs);
    if (cameraController && tableComponent) {
        const float netHeight = tableComponent->netHeight;
        cameraController->RotateAround({0.0f, 10.0f * netHeight, 0.0f}, {0.0f, netHeight, 0.0f},
                                       3.0f * tableComponent->halphLength, -2.0f * glm::pi<float>() / 3.0f,
                                       -glm::pi<float>() / 3.0f, 16.0f);
    }
}

void MultiplayerMatchController::OnVs() {
    if (InitParameters().serverTag != 0) return;
    StartGame();
    if (net) net->Send(RVNetworkMessageType::HideIntro);
}

void MultiplayerMatchController::StartGame() {
    if (gameStarted || players.size() != 2) return;
    gameStarted = true;
    if (cameraController) {
        cameraController->rotate = false;
        cameraController->MoveTo(cameraController->idlePosition, glm::vec3(0.0f), 2.0f);
        cameraController->rotationSpeed = 50.0f;
    }
    if (ui) ui->HideVS();
    for (PlayerBase* pl : players) pl->OnGameStart();
    static const char* kGo[] = {"游戏开始", "祝你好运！", "开始！"};
    const std::string go = kGo[engine::Random::Range(0, 3)];
    Headline(std::to_string(score.numGamesInSet) + " Games in Set", [this, go] {
        Headline(go, [this] {
            // The follower's headlines end a little after the leader's, whose serve may already
            // have arrived and must not be undone here.
            if (servingPlayer) return;
            showGame = false;
            for (PlayerBase* pl : players) pl->OnPointWon(nullptr);
            if (InitParameters().serverTag == 0) StartServe(human);
        });
    });
}

void MultiplayerMatchController::Headline(const std::string& text, std::function<void()> then) {
    const std::weak_ptr<bool> token = aliveToken();
    auto guarded = [token, then = std::move(then)] {
        if (!token.expired() && then) then();
    };
    if (ui)
        ui->showText(text, std::move(guarded));
    else
        BehaviourExtensions::WaitAndExecute(this, headlineSecondsWithoutDisplay, std::move(guarded));
}

// --- the match operations ---

void MultiplayerMatchController::StartServe(PlayerBase* player) {
    if (!player || isGameDone) return;
    ShowChatButtons(false);
    showGame = false;
    engine::Log::Info("Start serve");
    lastUpdateTime = 0.0f;
    humanThrewServe_ = false;
    if (ui) ui->UpdateServe(player->playerTag);
    MatchController::StartServe(player, true);
    if (isActiveClient() && net) net->Send(RVNetworkMessageType::StartServe);
    engine::Time::SetTimeScale(timeScale);
}

void MultiplayerMatchController::OnRepeatServe(PlayerBase* player) {
    MatchController::OnRepeatServe(player);
    if (isActiveClient()) {
        if (net) net->Send(RVNetworkMessageType::RepeatSeve);
        engine::Time::SetTimeScale(timeScale);
    }
}

void MultiplayerMatchController::OnThrowServeBallInAir(PlayerBase*) {
    if (isActiveClient() && net) net->Send(RVNetworkMessageType::ThrowBallInTheAir);
}

void MultiplayerMatchController::OnCanCompleteSwing(PlayerBase*) {
    if (isActiveClient() && net) net->Send(RVNetworkMessageType::CanCompleteSwing);
}

void MultiplayerMatchController::OnCanCompleteSwing(HumanPlayer* player) {
    OnCanCompleteSwing(static_cast<PlayerBase*>(player));
}

void MultiplayerMatchController::OnPlayerHitBall(PlayerBase* player, const HitParams& p) {
    const bool wasActive = isActiveClient();
    engine::Log::Info(std::string("Player hit ball active ") + (wasActive ? "True" : "False") + " human " +
                      (player == human ? "True" : "False"));
    lastUpdateTime = 0.0f;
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
    engine::Time::SetTimeScale(timeScale);
}

void MultiplayerMatchController::RepeatServe(PlayerBase* player) {
    if (!isActiveClient() || !player) return;
    if (net) MServeFault{player->playerTag}.Send(*net);
    DoRepeatServe(player);
    engine::Time::SetTimeScale(timeScale);
}

void MultiplayerMatchController::AwardPointTo(PlayerBase* player, FaultReason fault) {
    // The other device decides this point; its verdict arrives as a message.
    if (!isActiveClient() || !player) return;
    if (net) MAwardPoint{player->playerTag, static_cast<std::int32_t>(fault)}.Send(*net);
    DoAwardPointTo(player, fault);
}

void MultiplayerMatchController::PlayerWantsToExit() {
    PlayerSettings& profile = PlayerSettings::instance();
    ++profile.model.multiplayerLoses;
    profile.Save();
    LoadNextScene();
}

void MultiplayerMatchController::LoadNextScene() {
    if (net) net->StopServer();
    engine::Time::SetTimeScale(1.0f);
    engine::Scenes::LoadScene("MenuScene");
}

// --- received messages ---

void MultiplayerMatchController::Deserialize(RVNetworkMessageType type, RVNetwork& network) {
    using T = RVNetworkMessageType;
    switch (type) {
        case T::StartServe:
            engine::Log::Info("Remote start serve");
            StartServe(remotePlayer);
            break;
        case T::ThrowBallInTheAir:
            engine::Log::Info("Remote throw in air");
            if (remotePlayer && remotePlayer->ball) remotePlayer->ThrowServeBall();
            break;
        case T::RepeatSeve:
            engine::Log::Info("Remote repeat serve");
            if (remotePlayer) remotePlayer->StartServe(ball);
            break;
        case T::CanCompleteSwing:
            engine::Log::Info("Remote can complete swing");
            break;
        case T::AcceptRematch:
            OnAcceptRematchReceived();
            break;
        case T::DeclineRematch:
            OnDeclineRematchReceived();
            break;
        case T::HideIntro:
            StartGame();
            break;
        case T::HitBall:
        case T::BallTiming:
        case T::AwardPoint:
        case T::FoulServe:
        case T::TextMessage:
            standardDeserializer.Deserialize(type, network);
            break;
        default:
            break;
    }
}

void MultiplayerMatchController::PollAll() {
    if (!net) return;
    for (int i = 0; i < kMaxFramesPerPoll && net->PollMessage(*this); ++i) {
    }
}

// --- points and serve faults ---

void MultiplayerMatchController::DoAwardPointTo(PlayerBase* player, FaultReason fault) {
    if (!player || isGameDone) return;
    SetBallInGame(false);
    if (showGame) return;
    for (PlayerBase* pl : players) pl->OnPointWon(player);
    score.AwardPointTo(player->playerTag);
    const bool gameWon = score.isGameWon();
    if (gameWon) score.AwardGameTo(score.LeaderTag());
    if (ui) ui->UpdateScoreBoard(score);
    if (onPointCredited) onPointCredited(player, fault);
    ChangeCrowdIntensity(normalCrowdLevel, 6.0f);
    PlaySound(player->playerTag == 0 ? cheerGood : cheerBad, 0.15f);
    const int server = servingPlayer ? servingPlayer->playerTag : 0;
    const std::string text = gameWon ? "Games " + ScoreText(score.games[0], score.games[1])
                                     : ScoreText(score.scores[server], score.scores[(server + 1) % 2]);
    OfferChat(player, fault);
    if (score.isMatchWon()) {
        isGameDone = true;
        CountResult();
    }
    if (fault == FaultReason::Out) {
        if (ui) PlaySound(ui->outAudio, 0.17f);
        Headline("Out", [this, text, gameWon, player] { FinishAwardPoint(text, gameWon, player); });
    } else {
        FinishAwardPoint(text, gameWon, player);
    }
}

void MultiplayerMatchController::FinishAwardPoint(const std::string& text, bool isGameWon,
                                                  PlayerBase* winner) {
    const bool matchWon = score.isMatchWon();
    if (ui) PlaySound(matchWon ? ui->matchAudio : (isGameWon ? ui->gameAudio : std::string()), 0.9f);
    std::string event;
    if (score.isMatchPoint(0))
        event = "最后一分 " + player1Name;
    else if (servingPlayer && score.isGamePoint(servingPlayer->playerTag))
        event = "只差一分 " + (servingPlayer->playerTag == 0 ? player1Name : player2Name);
    Headline(text, [this, matchWon, event, winner] {
        // Only the winner's own device starts its serve; the other one follows its StartServe.
        // Starting it here too would race that message: the two devices' headlines differ in
        // length (each announces its own player's match point), and a late local start would
        // undo a serve already in play.
        auto next = [this, winner] {
            if (winner != remotePlayer) StartServe(winner);
        };
        if (matchWon) {
            EndOfMatch();
        } else if (event.empty()) {
            next();
        } else {
            Headline(event, next);
        }
    });
}

void MultiplayerMatchController::DoRepeatServe(PlayerBase* player) {
    if (!player) return;
    SetBallInGame(false);
    PlaySound("foul", 0.5f);
    Headline("故障", [this, player] { MatchController::StartServe(player, false); });
}

void MultiplayerMatchController::OfferChat(PlayerBase* winner, FaultReason fault) {
    const bool humanWon = winner == human;
    const bool out = fault == FaultReason::Out;
    const auto& good = ChatTexts(humanWon, out, true);
    const auto& bad = ChatTexts(humanWon, out, false);
    chatOffer = {good[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(good.size())))],
                 bad[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bad.size())))]};
    ShowChatButtons(true);
}

void MultiplayerMatchController::ShowChatButtons(bool shown) {
    chatButtonsShown = shown;
    for (std::size_t i = 0; i < chatButtons_.size(); ++i) {
        engine::ui2d::Button* b = chatButtons_[i];
        if (!b) continue;
        if (shown) {
            if (auto* label = b->gameObject().GetComponentInChildren<engine::ui2d::Label>())
                label->SetText(chatOffer[i]);
        }
        b->gameObject().SetActive(shown);
    }
}

void MultiplayerMatchController::OnMessageButton(const std::string& msg) {
    shownChat[0] = msg;
    if (ui) ui->showTextsForPlayers(msg, "");
    if (net) MText{msg}.Send(*net);
    ShowChatButtons(false);
}

// --- the end of the match and the rematch ---

void MultiplayerMatchController::CountResult() {
    // Counted when the last point is decided, not when the dialog comes up: the opponent may
    // answer the rematch question (or reload the match) before this side's headlines are over,
    // and a quick "Leave" over there must not cost this player the result.
    if (resultCounted_) return;
    resultCounted_ = true;
    const bool won = score.WinnerTag() == human->playerTag;
    PlayerSettings& profile = PlayerSettings::instance();
    profile.model.score += won ? 200 : 50;
    if (won)
        ++profile.model.multiplayerWins;
    else
        ++profile.model.multiplayerLoses;
    profile.Save();
}

void MultiplayerMatchController::EndOfMatch() {
    if (!matchOverRaised_) {
        matchOverRaised_ = true;
        if (onMatchOver) onMatchOver();
    }
    const bool won = score.WinnerTag() == human->playerTag;
    if (opponentRematchStatus != RematchStatus::Unknown) return;
    const MatchParameters& p = InitParameters();
    const std::string body =
        std::to_string(p.player1Score) + " - " + std::to_string(p.player2Score) + "\n" +
        (won ? "You did great in this round, continue with a Rematch?" : "Settle the score with a Rematch?");
    if (multiplayerDialog)
        multiplayerDialog->Show(
            won ? "You Win" : "You Lose", body, "Rematch", "Leave", [this] { OnRematch(); },
            [this] { OnLeave(); }, won ? 200 : 50);
}

void MultiplayerMatchController::OnRematch() {
    myRematchStatus = RematchStatus::Accepted;
    if (net) net->Send(RVNetworkMessageType::AcceptRematch);
    if (opponentRematchStatus == RematchStatus::Accepted) {
        if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(true);
        ReloadMatch();
    } else if (opponentRematchStatus == RematchStatus::Unknown && multiplayerDialog) {
        multiplayerDialog->Show("Rematch Request Sent!", "Waiting for " + player2Name + " to Accept Rematch!",
                                "", "Leave", nullptr, [this] { OnLeave(); });
    }
}

void MultiplayerMatchController::OnLeave() {
    myRematchStatus = RematchStatus::Declined;
    if (net) net->Send(RVNetworkMessageType::DeclineRematch);
    if (multiplayerDialog) multiplayerDialog->Hide();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(false);
    LoadNextScene();
}

void MultiplayerMatchController::OnAcceptRematchReceived() {
    opponentRematchStatus = RematchStatus::Accepted;
    if (myRematchStatus == RematchStatus::Unknown) {
        if (multiplayerDialog)
            multiplayerDialog->Show(
                "Rematch!", player2Name + " asked you for a Rematch!", "Accept", "Refuse",
                [this] { OnRematch(); }, [this] { OnLeave(); });
    } else if (myRematchStatus == RematchStatus::Accepted) {
        if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(true);
        ReloadMatch();
    }
}

void MultiplayerMatchController::OnDeclineRematchReceived() {
    opponentRematchStatus = RematchStatus::Declined;
    if (multiplayerDialog)
        multiplayerDialog->Show("No Rematch!", player2Name + " refused a Rematch!", "", "Leave", nullptr,
                                [this] { OnLeave(); });
}

void MultiplayerMatchController::ReloadMatch() {
    if (reloading_) return;  // both answers may arrive in one frame; the match loads once
    reloading_ = true;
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
    PollAll();
    // The person's serve throw happens inside the player; it is announced from here.
    if (human->serveFlight && human->serveFlight->thrownServeBall && !humanThrewServe_) {
        humanThrewServe_ = true;
        OnThrowServeBallInAir(human);
    }
    UpdateBallClock(engine::Time::deltaTime());
    CheckConnection();
    UpdatePing(engine::Time::unscaledDeltaTime());
}

void MultiplayerMatchController::UpdatePing(float realDt) {
    if (!pingLabel_ || !net) return;
    pingRefresh_ -= realDt;
    if (pingRefresh_ > 0.0f) return;
    pingRefresh_ = 0.5f;
    const float ms = net->RoundTripMs();
    const PingQuality q = PingQualityFor(ms);
    pingLabel_->SetText(q == PingQuality::Unknown ? "" : "Ping " + std::to_string(std::lround(ms)) + " ms");
    pingLabel_->color = q == PingQuality::Good   ? glm::vec4(0.35f, 0.85f, 0.35f, 1.0f)
                        : q == PingQuality::Fair ? glm::vec4(0.95f, 0.8f, 0.2f, 1.0f)
                                                 : glm::vec4(0.95f, 0.3f, 0.25f, 1.0f);
}

void MultiplayerMatchController::UpdateBallClock(float dt) {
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
    if (activePlayer() != remotePlayer || !remotePlayer->shotParams || isActiveClient()) return;
    const float local = remotePlayer->shotParams->ballPossesionTime;
    const float a = remotePlayer->shotParams->contactTime / updateDivisor;
    const float d = remoteTime - local;
    const float ts = timeScale * std::clamp(a / std::max(1e-6f, a - d), 0.001f, 10.0f);
    engine::Time::SetTimeScale(ts);
    lastUpdateTime = local;
    engine::Log::Info("REMOTE BALL " + std::to_string(local) + "  " + std::to_string(remoteTime) + " ts  " +
                      std::to_string(ts));
}

void MultiplayerMatchController::CheckConnection() {
    if (!net || net->ConnectedPlayers() >= 1 || score.isMatchWon() || shownNotConnected) return;
    shownNotConnected = true;
    isGameDone = true;
    SetBallInGame(false);
    PlayerSettings& profile = PlayerSettings::instance();
    ++profile.model.multiplayerWins;
    profile.Save();
    engine::Log::Info(player2Name + kForfeitText);
    if (!matchOverRaised_) {
        matchOverRaised_ = true;
        if (onMatchOver) onMatchOver();
    }
    UIDialog* d = dialog ? dialog : UIDialog::instance();
    if (d) d->ShowOk(kForfeitTitle, player2Name + kForfeitText, kOk, [this](bool) { LoadNextScene(); });
}
