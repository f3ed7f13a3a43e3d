#pragma once
// A session with the game's room server: reserve a seat in a room of the given name and
// application version, then exchange whole byte messages with the other member. The network
// runs on a worker thread; the owner calls Poll() on the main thread to take what arrived.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class RoomConnectionState {
    Idle,        // nothing started
    Connecting,  // reserving a seat or opening the session
    Joined,      // in a room; messages flow
    Closed,      // left, or the server closed the session
    Error,       // the server could not be reached or refused the seat
};

struct RoomEvent {
    enum class Kind { State, Message, Members };
    Kind kind = Kind::State;
    RoomConnectionState state = RoomConnectionState::Idle;  // Kind::State
    std::vector<std::uint8_t> bytes;                        // Kind::Message: one whole message
    int otherMembers = 0;                                   // Kind::Members
    std::string detail;                                     // why, for State changes to Error/Closed
};

class RoomClient {
public:
    virtual ~RoomClient() = default;

    // Messages larger than this are refused before they leave (the server would close the session).
    static constexpr std::size_t kMaxMessageBytes = 1100;

    // The Boost.Beast client. `url` is ws://host:port (http:// is accepted too). A larger cap is
    // only for tests that play a hostile peer.
    static std::unique_ptr<RoomClient> Create(std::size_t maxMessageBytes = kMaxMessageBytes);

    virtual void Connect(const std::string& url, const std::string& roomName, const std::string& app) = 0;
    // Queued for the other member; dropped while not joined.
    virtual void Send(std::span<const std::uint8_t> message) = 0;
    // Leaves the room; the other member is told by the server.
    virtual void Close() = 0;
    // Everything that happened since the last call, in order.
    virtual std::vector<RoomEvent> Poll() = 0;

    // Round trip of the server's echo, milliseconds; negative until measured.
    virtual float roundTripMs() const = 0;
};

}  // namespace engine
