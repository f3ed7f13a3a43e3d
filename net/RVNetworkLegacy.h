#pragma once
// The transport over the engine's older peer networking. That networking does not exist here,
// so nothing selects this transport; it keeps the shared frame handling and the manager's
// delayed send so the types stay complete.
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "core/Singleton.h"
#include "engine/Event.h"
#include "net/RVNetworkBuffered.h"

struct DelaySendMsg {
    std::vector<std::uint8_t> bytes;
    float time_ = 0.0f;  // real time since start-up when queued
    float delay = 0.0f;  // seconds
};

class RVNetworkLegacyManager : public BehaviourSingleton<RVNetworkLegacyManager> {
public:
    static const std::string gameType;

    float delay = 0.0f;
    float delayRangePercent = 0.25f;
    std::vector<DelaySendMsg> delayList;
    RVNetworkState state = RVNetworkState::NotStarted;
    engine::Event<const std::vector<std::uint8_t>&> onMessage;

    // Queued with a spread delay when one is set; without one there is no peer call to make.
    void Send(const std::vector<std::uint8_t>& b);

    void OnConnectedToServer();
    void OnFailedToConnect();
    void OnDisconnectedFromServer();
};

class RVNetworkLegacy : public RVNetworkBuffered {
public:
    void Init() override;
    int ConnectedPlayers() override { return 0; }
    bool isInError() override;
    bool isClientServerCapable() override { return true; }
    using RVNetwork::Send;
    void Send() override;

    RVNetworkLegacyManager* manager = nullptr;
};

class RVNetworkLegacyConnectionTester : public Singleton<RVNetworkLegacyConnectionTester> {
public:
    std::string testMessage;
    bool doneTesting = false;
    bool probingPublicIP = false;
    float timer = 0.0f;
    bool useNat = false;

    bool isDoneTesting() const { return doneTesting; }
};
