#pragma once
// The channel over the game's room server: the buffered frames of every online match go through
// it, each frame sent as one message to the other member of the room.
#include "net/RVNetworkBuffered.h"

class RVNetworkRoom : public RVNetworkBuffered {
public:
    void Init() override { InitBuffers(); }
    bool isInError() override { return false; }
    bool isClientServerCapable() override { return true; }
    void StartClient(const std::string&) override {}
    using RVNetwork::Send;
    void Send() override {}

    // An event from the room service; only a byte array is a frame.
    void onEvent(int eventCode, std::span<const std::uint8_t> message);
};
