#pragma once
// The matchmaking of the lobby screen, free of widgets so the headless game uses it too: start
// the channel, wait for a second player in the room, exchange introductions (the larger time
// stamp serves first) and hand the match parameters on.
//
// Every player who arrives in the room gets this side's introduction, and one who arrives but
// never introduces itself is given up after kIntroSeconds. A lone player waits as long as it
// likes: when the server ends its session, the lobby takes a seat again by itself.
#include <functional>
#include <memory>
#include <string>

#include "match/MatchParameters.h"
#include "net/RVNetwork.h"
#include "net/StandardDeserializer.h"

enum class GameType { Server = 0, Client = 1, FindMatch = 2 };

class MultiplayerLobby {
public:
    static inline const engine::Text kLooking = engine::tr("正在寻找对手…");
    static inline const engine::Text kOffline = engine::tr("需要连接网络…");
    static inline const engine::Text kError = engine::tr("连接出错，请稍后再试…");
    static inline const engine::Text kFound = engine::tr("找到对手了！");

    // An arrived player's introduction must come within this (wall clock).
    static constexpr double kIntroSeconds = 10.0;
    // A session the server ended is taken again at most this often.
    static constexpr double kRejoinSeconds = 2.0;

    struct MyState {
        bool isHandShakeSent = false;
        bool isHandShakeReceived = false;
    };

    explicit MultiplayerLobby(RVNetwork& network);
    ~MultiplayerLobby();
    MultiplayerLobby(const MultiplayerLobby&) = delete;
    MultiplayerLobby& operator=(const MultiplayerLobby&) = delete;

    // --- given by the owner ---
    // The platform's network check; without one the lobby assumes a connection.
    std::function<bool()> hasNetwork;
    // Loads the online match; empty uses the screen navigation.
    std::function<void(const MultiplayerParams&)> loadMatch;
    // The player who arrived never introduced itself; the lobby has stopped.
    std::function<void()> onNoAnswer;
    // The wall clock in seconds; tests give their own.
    std::function<double()> wallClock;

    GameType gameType = GameType::Server;
    std::string serverName;
    float introTimeStamp = 0.0f;
    MyState state;
    engine::Text text;
    MultiplayerParams matched;

    // Starts one session for this visit of the lobby.
    void OnEnable();
    void OnDisable();
    // Once per frame after the back key and the flag animation.
    void Update();
    void OnBack();
    void SendIntro();
    void OnIntro(const MIntro& intro);

    bool started() const { return started_; }
    RVNetwork& net() { return net_; }

private:
    void OnNotification();
    void StartSession();

    RVNetwork& net_;
    StandardDeserializer deserializer_;
    RVNetwork::HandlerId subscription_ = 0;
    bool subscribed_ = false;
    bool started_ = false;
    std::uint32_t arrivalsSeen_ = 0;
    double introDeadline_ = 0.0;  // 0 while nobody is expected to introduce itself
    double lastStart_ = 0.0;
};
