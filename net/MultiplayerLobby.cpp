#include "net/MultiplayerLobby.h"

#include <random>

#include "ads/analytics/Analytics.h"
#include "core/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "net/RVNetworkRoom.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/ScreenNavigation.h"

namespace {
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

std::string AppVersion() {
    const ConfigBase* c = ConfigBase::instance();
    return c ? c->matchServerApp : std::string();
}

void Report(const char* e) {
    if (Analytics* a = Analytics::instance()) a->ReportMultiplayerEvent(e);
}
}  // namespace

MultiplayerLobby::MultiplayerLobby(RVNetwork& network) : net_(network) {
    introTimeStamp = engine::Time::time() + engine::Random::Range(0.0f, 10.0f);
    deserializer_.onIntro = [this](const MIntro& m) { OnIntro(m); };
    serverName = "com.rv.spr" + NewGuid();
}

MultiplayerLobby::~MultiplayerLobby() {
    OnDisable();
}

void MultiplayerLobby::OnEnable() {
    state = MyState{};
    const bool online = hasNetwork ? hasNetwork() : true;
    if (!online) {
        text = kOffline;
        return;
    }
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
    text = kLooking;
    Report("OpenLobby");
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
    net_.StopServer();
}

void MultiplayerLobby::Update() {
    if (net_.isInError()) {
        text = kError;
        return;
    }
    if (state.isHandShakeReceived) return;
    if (net_.ConnectedPlayers() > 0 && !state.isHandShakeSent) {
        text = kFound;
        SendIntro();
    }
    net_.PollMessage(deserializer_);
}

void MultiplayerLobby::OnNotification() {
    engine::Log::Info("Message in lobby layer");
    if (!state.isHandShakeReceived) net_.PollMessage(deserializer_);
}

void MultiplayerLobby::SendIntro() {
    state.isHandShakeSent = true;
    const PlayerSettings& profile = PlayerSettings::instance();
    CareerBackend& career = CareerBackend::instance();
    MIntro m;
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
    state.isHandShakeReceived = true;
    MultiplayerParams mp;
    mp.opponentName = intro.myName;
    mp.opponentFlag = intro.myFlag;
    mp.serverTag = introTimeStamp <= intro.timeStamp ? 1 : 0;
    mp.shoeIndex = intro.shoeIndex;
    mp.racketIndex = intro.racketIndex;
    mp.score = intro.score;
    mp.multiplayerWins = intro.multiplayerWins;
    mp.multiplayerLoses = intro.multiplayerLoses;
    mp.lookIndex = intro.playerLook;
    mp.multiplayerLosesKnown = intro.knowsLoses();
    matched = mp;
    if (loadMatch)
        loadMatch(mp);
    else if (ScreenNavigation* nav = ScreenNavigation::instance())
        nav->LoadMultiplayerMatch(mp);
    Report("Matched");
}
