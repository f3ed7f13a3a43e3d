/*
 * Passes finished frames to a shared manager and stores those its event delivers. The manager
 * queues outgoing frames when a delay is set, and its connection callbacks set the state that
 * isInError reads.
 */
#include "net/RVNetworkLegacy.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

const std::string RVNetworkLegacyManager::gameType = "com.quillstone.spinrally";

void RVNetworkLegacyManager::Send(const std::vector<std::uint8_t>& b) {
    if (delay > 0.0f) {
        DelaySendMsg m;
        m.bytes = b;
        m.time_ = engine::Time::realtimeSinceStartup();
        // Spreads the delay around its set value: 2 seconds with a range of 0.25 gives between 1.5
        // and 2.5.
        m.delay = delay * (1.0f + engine::Random::Range(-delayRangePercent, delayRangePercent));
        delayList.push_back(std::move(m));
        return;
    }
    engine::Log::Error("调用 RPC");
}

void RVNetworkLegacyManager::OnConnectedToServer() {
    engine::Log::Info("OnConnected to server");
    state = RVNetworkState::ClientConnected;
}

void RVNetworkLegacyManager::OnFailedToConnect() {
    engine::Log::Info("OnFailedToConnect");
    state = RVNetworkState::Error;
}

void RVNetworkLegacyManager::OnDisconnectedFromServer() {
    engine::Log::Info("OnDisconected");
    state = RVNetworkState::NotStarted;
}

void RVNetworkLegacy::Init() {
    InitBuffers();
    manager = RVNetworkLegacyManager::Instance();
    // Without a manager nothing is subscribed, and isInError reports true from then on.
    if (manager)
        manager->onMessage.Add([this](const std::vector<std::uint8_t>& b) { StoreArrivingFrame(b); });
}

bool RVNetworkLegacy::isInError() {
    if (!manager) return true;
    return manager->state == RVNetworkState::Error ||
           manager->state == RVNetworkState::ServerErrorNameExists ||
           manager->state == RVNetworkState::ErrorFindingHosts;
}

void RVNetworkLegacy::Send() {
    auto frame = WrittenFrame();
    // An empty frame means its writing failed, so it is not handed on.
    if (manager && !frame.empty()) manager->Send(frame);
}
