#pragma once
// The matchmaking of the lobby screen, free of widgets so the headless game uses it too: start
// the channel, wait for a second player in the room, exchange introductions (the larger time
// stamp serves first) and hand the match parameters on.
#include <functional>
#include <memory>
#include <string>

#include "match/MatchParameters.h"
#include "net/RVNetwork.h"
#include "net/StandardDeserializer.h"

enum class GameType { Server = 0, Client = 1, FindMatch = 2 };

class MultiplayerLobby {
public:
    static inline const std::string kLooking = "Looking for a match...";
    static inline const std::string kOffline = "You need to be connected to a network...";
    static inline const std::string kError = "Error with the connection, retry later...";
    static inline const std::string kFound = "Found an opponent!";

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

    GameType gameType = GameType::Server;
    std::string serverName;
    float introTimeStamp = 0.0f;
    MyState state;
    std::string text;
    MultiplayerParams matched;

    void OnEnable();
    void OnDisable();
    // Once per frame after the back key and the flag animation.
    void Update();
    void OnBack();
    void SendIntro();
    void OnIntro(const MIntro& intro);

    RVNetwork& net() { return net_; }

private:
    void OnNotification();

    RVNetwork& net_;
    StandardDeserializer deserializer_;
    RVNetwork::HandlerId subscription_ = 0;
    bool subscribed_ = false;
};
