#include "net/RVNetwork.h"

#include "engine/Log.h"
#include "net/RVNetworkRoom.h"

namespace {
std::unique_ptr<RVNetwork>& channelSlot() {
    static std::unique_ptr<RVNetwork> slot;
    return slot;
}
}  // namespace

RVNetwork& RVNetwork::instance() {
    auto& slot = channelSlot();
    if (!slot) {
        slot = std::make_unique<RVNetworkRoom>();
        slot->Init();
    }
    return *slot;
}

void RVNetwork::SetInstance(std::unique_ptr<RVNetwork> network) {
    channelSlot() = std::move(network);
}

RVLinkNews RVNetwork::linkNews() {
    RVLinkNews news;
    news.peer = ConnectedPlayers() > 0 ? RVPeerStatus::Present : RVPeerStatus::Absent;
    return news;
}

bool RVNetwork::PollMessage(RVNetworkDeserializer& deserializer) {
    if (HasData()) {
        BeginRead();
        try {
            deserializer.Deserialize(curMessageType, *this);
        } catch (const RVNetworkError& e) {
            // A frame from the other device that does not hold what its type promises is that
            // device's fault, not ours: it is skipped (EndRead moves past it) and the channel goes on.
            engine::Log::Warning(std::string("Dropped a bad frame of type ") +
                                 std::to_string(static_cast<int>(curMessageType)) + ": " + e.what());
        }
        EndRead();
    }
    return HasData();
}

RVNetwork::HandlerId RVNetwork::AddOnMessageReceived(NetworkEvent handler) {
    handlers_.emplace_back(++nextHandler_, std::move(handler));
    return nextHandler_;
}

void RVNetwork::RemoveOnMessageReceived(HandlerId id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (it->first == id) {
            handlers_.erase(it);
            return;
        }
    }
}

void RVNetwork::CallOnMessageReceived() {
    // A handler may subscribe or unsubscribe while being called; the list as it was is used.
    auto snapshot = handlers_;
    for (auto& [id, fn] : snapshot) fn(*this);
}
