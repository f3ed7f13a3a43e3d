#pragma once
// The channel through which the lobby and the online match write, send, receive and read
// frames. This base carries nothing; the transports override what they support.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "net/RVNetworkMessageType.h"

class RVNetwork;

// How this device's link to the room service stands.
enum class RVLinkStatus {
    Up,            // connected (or a channel with no link to lose)
    Reconnecting,  // the link broke; the seat is being taken back
    Lost,          // the link ended and will not come back
};

// What the room service says of the other player.
enum class RVPeerStatus {
    Absent,   // nobody there (yet)
    Present,  // in the room
    Dropped,  // its link broke; its seat is held for a while
    Left,     // gone for good: it left on purpose, or its held seat expired
};

// The channel's news for the lobby and the match. The counters only grow, so a reader that
// compares them with what it saw last misses nothing, even a drop and return within one frame.
struct RVLinkNews {
    RVLinkStatus link = RVLinkStatus::Up;
    RVPeerStatus peer = RVPeerStatus::Absent;
    int peerGraceSeconds = 0;          // while Dropped: how long its seat is held, 0 when unknown
    std::uint32_t linkReturns = 0;     // times this device's link came back
    std::uint32_t peerDrops = 0;       // times the other player's link broke
    std::uint32_t peerReturns = 0;     // times it came back
    std::uint32_t memberArrivals = 0;  // times somebody arrived in a room empty of others
};

// A frame that cannot be written or read as asked (too long to write, a read past its end).
class RVNetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RVNetworkDeserializer {
public:
    virtual ~RVNetworkDeserializer() = default;
    // Reads the payload of the current frame of this type from `network` and acts on it.
    virtual void Deserialize(RVNetworkMessageType type, RVNetwork& network) = 0;
};

class RVNetwork {
public:
    using NetworkEvent = std::function<void(RVNetwork&)>;
    using HandlerId = std::uint64_t;

    virtual ~RVNetwork() = default;

    // The run's channel: a room-service transport, created and initialised on first use.
    static RVNetwork& instance();
    // Replaces the run's channel (tests, the headless online demo); null goes back to lazy creation.
    static void SetInstance(std::unique_ptr<RVNetwork> network);

    virtual void Init() {}
    virtual int ConnectedPlayers() { return 0; }
    virtual bool isInError() { return false; }
    virtual bool Start(const std::string& /*name*/) { return true; }
    virtual bool isReady() { return true; }
    virtual bool isClientServerCapable() { return false; }
    virtual void StartServer(const std::string& /*name*/) {}
    virtual void StartClient(const std::string& /*name*/) {}
    virtual void StopServer() {}
    virtual void BeginWrite(RVNetworkMessageType /*messageType*/) {}
    virtual void AddInt(std::int32_t /*i*/) {}
    virtual void AddFloat(float /*f*/) {}
    virtual void AddString(const std::string& /*s*/) {}
    virtual void AddBool(bool /*b*/) {}
    virtual bool CreateRoom(const std::optional<std::string>& /*name*/, const std::string& /*levelName*/,
                            int /*maxPlayers*/) {
        return false;
    }
    virtual bool JoinRandomRoom(const std::string& /*levelName*/) { return false; }
    virtual void AddVector3(const glm::vec3& v) {
        AddFloat(v.x);
        AddFloat(v.y);
        AddFloat(v.z);
    }
    virtual void EndWrite() {}
    virtual void BeginRead() {}
    virtual std::int32_t GetInt() { return 0; }
    virtual float GetFloat() { return 0.0f; }
    // Empty for "no string": the base channel has nothing to read.
    virtual std::optional<std::string> GetString() { return std::nullopt; }
    virtual bool GetBool() { return false; }
    virtual glm::vec3 GetVector3() { return glm::vec3(0.0f); }
    virtual void EndRead() {}
    virtual void ClearBuffers() {}
    virtual void SetOnOverflow(bool /*o*/) {}
    virtual bool HasData() { return false; }
    // A frame without payload.
    virtual void Send(RVNetworkMessageType type) {
        BeginWrite(type);
        EndWrite();
        Send();
    }
    virtual void Send() {}
    // Reads and dispatches one waiting frame; true when more frames are waiting.
    virtual bool PollMessage(RVNetworkDeserializer& deserializer);

    // Round trip to the room service in milliseconds, or a negative value while unknown.
    virtual float RoundTripMs() { return -1.0f; }
    // A channel without a room service has a link that never breaks and a player there while
    // ConnectedPlayers() says so.
    virtual RVLinkNews linkNews();

    std::int32_t protocolVersion() const { return 1; }
    std::int32_t NextIndex() { return index_++; }
    std::int32_t curMessageProtocolVersion() const { return curMessageProtocolVersion_; }

    // Handlers are kept by value; adding one twice calls it twice. The id removes one occurrence.
    HandlerId AddOnMessageReceived(NetworkEvent handler);
    void RemoveOnMessageReceived(HandlerId id);
    std::size_t onMessageReceivedCount() const { return handlers_.size(); }
    void CallOnMessageReceived();

    RVNetworkMessageType curMessageType = RVNetworkMessageType::StartServe;

protected:
    std::int32_t index_ = 0;
    std::int32_t curMessageProtocolVersion_ = 0;

private:
    std::vector<std::pair<HandlerId, NetworkEvent>> handlers_;
    HandlerId nextHandler_ = 0;
};
