#pragma once
// The room server's wire, apart from any socket: server addresses, the ids a seat carries, the
// join confirmation and the byte messages of our match room. Everything here reads outside
// input, so every reader says "nothing" rather than guess.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::room_wire {

// WebSocket protocol codes of the room engine (Colyseus), as its server sends and reads them.
constexpr std::uint8_t kJoinRoom = 10;
constexpr std::uint8_t kError = 11;
constexpr std::uint8_t kLeaveRoom = 12;
constexpr std::uint8_t kRoomDataBytes = 17;
constexpr std::uint8_t kPing = 18;
constexpr std::uint8_t kCodeMask = 31;

// Close codes of the room engine that say the server ended the session on purpose.
constexpr int kCloseConsented = 4000;
constexpr int kCloseServerShutdown = 4001;
constexpr int kCloseWithError = 4002;
constexpr int kCloseFailedToReconnect = 4003;
// Matchmaking answers that say a seat cannot be had back.
constexpr int kRoomGone = 522;
constexpr int kSeatExpired = 524;

// Our match room's byte-message types (server/MatchRoom.js).
constexpr std::uint8_t kRelay = 0;
constexpr std::uint8_t kMembers = 1;
constexpr std::uint8_t kPeer = 2;
constexpr std::uint8_t kOpponent = 3;

struct ServerAddress {
    bool tls = false;  // wss:// or https://
    std::string host;  // a name or an address, without brackets
    std::string port;
};

// ws://, wss://, http://, https:// or a bare host[:port]; the path is ignored. Nothing for an
// unknown scheme, an empty host or a port that is not a number.
std::optional<ServerAddress> ParseServerAddress(const std::string& url);

// Ids from the server go into a request path; only its plain id alphabet is taken.
bool PlainId(const std::string& s);

// The reconnection token a join confirmation carries (its first field), if it is a plain id.
std::optional<std::string> JoinToken(std::span<const std::uint8_t> joinConfirmation);

// The room engine's ERROR message: its code and text (numbers and strings in the engine's own
// encoding: msgpack-like prefixes, little-endian). Nothing when it is cut short.
struct ServerError {
    int code = 0;
    std::string text;
};
std::optional<ServerError> ReadError(std::span<const std::uint8_t> message);

// One byte message of our room, read.
struct RoomMessage {
    enum class Kind { Relay, Members, Peer, Opponent };
    Kind kind = Kind::Relay;
    std::span<const std::uint8_t> relayed;  // Kind::Relay: the game frame
    int members = 0;                        // Kind::Members: other players present
    int peerStatus = 0;                     // Kind::Peer: 1 dropped, 2 back, 3 left for good
    int graceSeconds = 0;                   // Kind::Peer, status 1
    bool rated = false;                     // Kind::Opponent: the opponent has an account
    int rating = 0;                         // Kind::Opponent: its rating and deviation, whole points
    int deviation = 0;
};
// `message` starts with the byte-message code. Nothing for a type or status we do not know.
std::optional<RoomMessage> ReadRoomMessage(std::span<const std::uint8_t> message);

}  // namespace engine::room_wire
