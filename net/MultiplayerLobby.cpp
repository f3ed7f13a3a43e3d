/*
 * Pairs this device with one opponent over an RVNetwork and turns the opponent's introduction into
 * MultiplayerParams. OnEnable() subscribes to messages and starts a session; Update() then watches
 * the link, introduces this side to new arrivals and polls; OnIntro() settles who serves and hands
 * the match on. Once state.isHandShakeReceived is set, neither Update() nor the message handler
 * polls, so frames after the introduction are left unread here. The handlers hold this, so
 * OnDisable() must run before the lobby goes, which the destructor sees to.
 */
#include "net/MultiplayerLobby.h"

#include <chrono>
#include <random>

#include "ads/analytics/Analytics.h"
#include "core/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "net/PeerText.h"
#include "net/RVNetworkRoom.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/ScreenNavigation.h"

namespace {
// Gives 32 random hex digits with dashes in the 8-4-4-4-12 layout of a GUID, but without setting
// its version bits.
std::string NewGuid() {
    std::random_device rd;
    std::mt19937_64 g((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) s += '-';
        s += hex[g() & 15];
    }
    return s;
}

// Start(), JoinRandomRoom() and CreateRoom() all get this value, so a room made here is asked for
// by the same key.
std::string AppVersion() {
    const ConfigBase* c = ConfigBase::instance();
    return c ? c->matchServerApp : std::string();
}

void Report(const char* e) {
    if (Analytics* a = Analytics::instance()) a->ReportMultiplayerEvent(e);
}

// A steady clock does not jump when the system time is changed, so deadlines hold. Only
// differences between two readings mean anything.
double LobbyWallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// An opponent's name as the screens may show it; one made only of what cannot be shown is
// still somebody.
std::string ShownName(const std::string& name) {
    std::string clean = CleanPeerText(name, kMaxPeerNameCodePoints);
    return clean.empty() ? "?" : clean;
}
}  // namespace

MultiplayerLobby::MultiplayerLobby(RVNetwork& network) : wallClock(LobbyWallSeconds), net_(network) {
    // The random part keeps two devices that open the lobby equally long after launch from drawing
    // the same stamp.
    introTimeStamp = engine::Time::time() + engine::Random::Range(0.0f, 10.0f);
    deserializer_.onIntro = [this](const MIntro& m) { OnIntro(m); };
    serverName = "com.rv.spr" + NewGuid();
}

MultiplayerLobby::~MultiplayerLobby() {
    OnDisable();
}

void MultiplayerLobby::OnEnable() {
    // A handshake left from an earlier visit would make Update() return at once.
    state = MyState{};
    started_ = false;
    const bool online = hasNetwork ? hasNetwork() : true;
    if (!online) {
        text = kOffline;
        return;
    }
    // Enabling twice without a disable in between must not leave two handlers on the channel.
    if (subscribed_) net_.RemoveOnMessageReceived(subscription_);
    subscription_ = net_.AddOnMessageReceived([this](RVNetwork&) { OnNotification(); });
    subscribed_ = true;
    if (auto* room = dynamic_cast<RVNetworkRoom*>(&net_)) {
        room->onJoinedLobby = [this] {
            engine::Log::Info("Joined Lobby");
            if (!net_.JoinRandomRoom(AppVersion())) {
                engine::Log::Info("Creating room");
                net_.CreateRoom(std::nullopt, AppVersion(), 2);
            }
        };
    }
    StartSession();
    text = kLooking;
    Report("OpenLobby");
}

void MultiplayerLobby::StartSession() {
    switch (gameType) {
        case GameType::Server:
            net_.StartServer(serverName);
            engine::Log::Info("START_SERVER");
            break;
        case GameType::FindMatch:
            net_.Start(AppVersion());
            break;
        case GameType::Client:
            net_.StartClient(serverName);
            engine::Log::Info("START_CLIENT");
            break;
    }
    started_ = true;
    lastStart_ = wallClock();
    // A new session counts its arrivals afresh.
    arrivalsSeen_ = net_.linkNews().memberArrivals;
    introDeadline_ = 0.0;
    state.isHandShakeSent = false;
}

void MultiplayerLobby::OnDisable() {
    if (subscribed_) {
        engine::Log::Info("Disable Lobby Layer");
        net_.RemoveOnMessageReceived(subscription_);
        subscribed_ = false;
    }
    if (auto* room = dynamic_cast<RVNetworkRoom*>(&net_)) room->onJoinedLobby = nullptr;
}

void MultiplayerLobby::OnBack() {
    // Cleared first, so that a link reported lost afterwards does not make Update() take a new
    // seat.
    started_ = false;
    net_.StopServer();
}

void MultiplayerLobby::Update() {
    if (!started_ || state.isHandShakeReceived) return;
    const double now = wallClock();
    const RVLinkNews news = net_.linkNews();
    // Tested before isInError(), so an ended session is renewed rather than shown as an error. One
    // started at 100.0 and lost at 100.5 is renewed from 102.0 on; one lost after minutes is
    // renewed at once.
    if (news.link == RVLinkStatus::Lost) {
        // A session that was in a room ended (the server closed the room, gave the seat to
        // another, or the link broke before any match held it): the wait goes on in a new seat.
        if (now - lastStart_ >= kRejoinSeconds) {
            engine::Log::Info("The room was left while waiting; taking a seat again");
            StartSession();
        }
        return;
    }
    if (net_.isInError()) {
        text = kError;
        return;
    }
    if (news.memberArrivals != arrivalsSeen_) {
        // Somebody new: it gets this side's introduction, whoever had it before.
        arrivalsSeen_ = news.memberArrivals;
        state.isHandShakeSent = false;
        introDeadline_ = 0.0;
    }
    if (net_.ConnectedPlayers() > 0) {
        if (!state.isHandShakeSent) {
            text = kFound;
            SendIntro();
        }
        // Set once per arrival; renewed each frame, the deadline would move along with the clock
        // and never pass.
        if (introDeadline_ == 0.0) introDeadline_ = now + kIntroSeconds;
    } else {
        // It left before introducing itself: back to waiting.
        introDeadline_ = 0.0;
        if (text == kFound) text = kLooking;
    }
    if (introDeadline_ != 0.0 && now > introDeadline_) {
        engine::Log::Warning("The player who arrived never introduced itself; the lobby gives up");
        started_ = false;
        net_.StopServer();
        if (onNoAnswer) onNoAnswer();
        return;
    }
    net_.PollMessage(deserializer_);
}

void MultiplayerLobby::OnNotification() {
    engine::Log::Info("Message in lobby layer");
    if (!state.isHandShakeReceived) net_.PollMessage(deserializer_);
}

void MultiplayerLobby::SendIntro() {
    // Set before sending, so a failed send is logged once and not tried again every frame.
    state.isHandShakeSent = true;
    const PlayerSettings& profile = PlayerSettings::instance();
    CareerBackend& career = CareerBackend::instance();
    MIntro m;
    // A version above 1 tells the receiver that multiplayerLoses is filled in (see knowsLoses()).
    m.version = 2;
    m.timeStamp = introTimeStamp;
    m.myFlag = career.Flag();
    m.myName = career.Name();
    m.shoeIndex = profile.Model().usedShoe;
    m.racketIndex = profile.Model().usedRacket;
    m.score = profile.Model().score;
    m.multiplayerWins = profile.Model().multiplayerWins;
    m.multiplayerLoses = profile.Model().multiplayerLoses;
    m.playerLook = 0;
    try {
        m.Send(net_);
    } catch (const RVNetworkError& e) {
        engine::Log::Error(std::string("The introduction could not be sent: ") + e.what());
    }
}

void MultiplayerLobby::OnIntro(const MIntro& intro) {
    engine::Log::Info("OnIntro");
    if (state.isHandShakeReceived) return;
    // Equal stamps would give both sides serverTag 1, and each would wait for the other to start.
    // A new stamp is drawn and sent instead, and this introduction is dropped.
    if (intro.timeStamp == introTimeStamp) {
        introTimeStamp = engine::Time::time() + engine::Random::Range(0.0f, 20.0f);
        engine::Log::Info("Resend Intro");
        SendIntro();
        return;
    }
    if (!state.isHandShakeSent) {
        engine::Log::Info("Send Hand shake");
        SendIntro();
    }
    // Set before the match is loaded, because the lobby screen's OnDisable() reads it to leave the
    // session running for the match.
    state.isHandShakeReceived = true;
    MultiplayerParams mp;
    mp.opponentName = ShownName(intro.myName);
    mp.opponentFlag = intro.myFlag;
    // With stamp 7.5 here and 3.2 there, this side gets 0 and serves first, while the other side
    // works out 1.
    mp.serverTag = introTimeStamp <= intro.timeStamp ? 1 : 0;
    mp.shoeIndex = intro.shoeIndex;
    mp.racketIndex = intro.racketIndex;
    mp.score = intro.score;
    mp.multiplayerWins = intro.multiplayerWins;
    mp.multiplayerLoses = intro.multiplayerLoses;
    mp.lookIndex = intro.playerLook;
    mp.multiplayerLosesKnown = intro.knowsLoses();
    // The server's word, not the opponent's: its intro cannot claim a rating.
    if (auto* room = dynamic_cast<RVNetworkRoom*>(&net_))
        if (auto rating = room->opponentRating(); rating && rating->rated) mp.rating = rating->rating;
    matched = mp;
    if (loadMatch)
        loadMatch(mp);
    else if (ScreenNavigation* nav = ScreenNavigation::instance())
        nav->LoadMultiplayerMatch(mp);
    Report("Matched");
}
