#pragma once
// A session with the game's room server: reserve a seat in a room of the given name and
// application version, then exchange whole byte messages with the other member. The network
// runs on a worker thread; the owner calls Poll() on the main thread to take what arrived.
//
// A session whose link breaks (no word from the server, a connection reset) takes its seat back
// by itself with the reconnection token the server gave at the join, for as long as the
// options allow; messages sent meanwhile wait and go out once it is back.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class RoomConnectionState {
    Idle,          // nothing started
    Connecting,    // reserving a seat or opening the session
    Joined,        // in a room; messages flow
    Reconnecting,  // the link broke; taking the seat back
    Closed,        // left, or the server ended the session on purpose
    Error,         // the server could not be reached, refused the seat, or the seat was lost
};

// What the server says of the other member (our room's PEER message).
enum class PeerStatus {
    Dropped = 1,  // its link broke; its seat is held for `graceSeconds`
    Back = 2,     // it took its seat back
    Left = 3,     // it left for good (on purpose, or its held seat expired)
};

struct RoomEvent {
    enum class Kind { State, Message, Members, Peer, Opponent };
    Kind kind = Kind::State;
    RoomConnectionState state = RoomConnectionState::Idle;  // Kind::State
    std::vector<std::uint8_t> bytes;                        // Kind::Message: one whole message
    int otherMembers = 0;                                   // Kind::Members
    PeerStatus peer = PeerStatus::Back;                     // Kind::Peer
    int graceSeconds = 0;                                   // Kind::Peer, Dropped
    // Kind::Opponent (only for a rated seat): the opponent's rating, when it has an account.
    bool opponentRated = false;
    int opponentRating = 0;
    int opponentDeviation = 0;
    std::string detail;  // why, for State changes
};

struct RoomClientOptions {
    // Messages larger than this are refused before they leave (the server would close the
    // session). A larger cap is only for tests that play a hostile peer.
    std::size_t maxMessageBytes = 1100;
    // How long a broken link keeps trying to take its seat back; 0 never tries.
    double reconnectSeconds = 20.0;
    // The account's token, for a seat beside a player of like strength (and the opponent's
    // rating); empty asks for a seat as a guest. A secret: never logged, never in an address.
    std::string seatToken;
};

class RoomClient {
public:
    virtual ~RoomClient() = default;

    static constexpr std::size_t kMaxMessageBytes = 1100;

    // The Boost.Beast client. `url` is ws://host:port or wss://host:port (http:// and https://
    // are accepted too).
    static std::unique_ptr<RoomClient> Create(const RoomClientOptions& options = {});

    virtual void Connect(const std::string& url, const std::string& roomName, const std::string& app) = 0;
    // Queued for the other member; kept while the session reconnects, dropped while not joined.
    virtual void Send(std::span<const std::uint8_t> message) = 0;
    // Leaves the room on purpose; the other member is told at once.
    virtual void Close() = 0;
    // Everything that happened since the last call, in order.
    virtual std::vector<RoomEvent> Poll() = 0;

    // Round trip of the server's echo, milliseconds; negative until measured.
    virtual float roundTripMs() const = 0;
};

}  // namespace engine
