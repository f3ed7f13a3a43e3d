#include "net/RVNetworkRoom.h"

#include "engine/Log.h"

void RVNetworkRoom::onEvent(int /*eventCode*/, std::span<const std::uint8_t> message) {
    engine::Log::Info("On Event Received");
    StoreArrivingFrame(message);
}
