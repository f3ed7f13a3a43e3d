#pragma once
// The other side of an online match played by the test itself over the real room server,
// speaking the game's frame format: it introduces itself and then does only what the test says
// (claim points it never won, go silent, never introduce itself at all).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/RoomClient.h"

class RVNetwork;

namespace online_test {

class FakePeer {
public:
    explicit FakePeer(const std::string& url);

    // Waits (at most `seconds`) until another player shares its room.
    bool WaitForOpponent(double seconds);
    // Waits until the opponent's introduction came.
    bool WaitForIntroduction(double seconds);
    // Sends its own introduction; the larger stamp serves first.
    void Introduce(float stamp, const std::string& name = "Mallory");
    // Sends one frame written by `write` (the game's message records write through it).
    void Send(const std::function<void(RVNetwork&)>& write);
    // Takes what arrived; true while the session is joined.
    bool Pump();
    std::size_t framesReceived() const { return received_.size(); }

private:
    std::unique_ptr<engine::RoomClient> client_;
    engine::RoomConnectionState state_ = engine::RoomConnectionState::Idle;
    int others_ = 0;
    std::vector<std::vector<std::uint8_t>> received_;
};

}  // namespace online_test
