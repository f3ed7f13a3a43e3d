#include "net/RVNetworkRoom.h"

#include "core/ConfigBase.h"
#include "engine/Log.h"

namespace {
std::string& urlOverride() {
    static std::string url;
    return url;
}
// Colyseus' name for the match room type (server/index.js).
constexpr const char* kRoomName = "match";
// Our event code for a frame; nothing looks at it on arrival.
constexpr int kFrameEvent = 0;
}  // namespace

class RVNetworkRoom::FramePump : public engine::FrameSystem {
public:
    explicit FramePump(RVNetworkRoom& room) : room_(room) {}
    void BeginFrame() override { room_.Pump(); }

private:
    RVNetworkRoom& room_;
};

RVNetworkRoom::RVNetworkRoom() : pump_(std::make_unique<FramePump>(*this)) {}

RVNetworkRoom::~RVNetworkRoom() {
    if (pumpGeneration_ == engine::World::Generation())
        engine::World::Current().RemoveFrameSystem(pump_.get());
}

void RVNetworkRoom::SetServerUrl(const std::string& url) {
    urlOverride() = url;
}

std::string RVNetworkRoom::ServerUrl() {
    if (!urlOverride().empty()) return urlOverride();
    if (auto* c = ConfigBase::instance(); c && !c->matchServerUrl.empty()) return c->matchServerUrl;
    return "ws://127.0.0.1:2567";
}

void RVNetworkRoom::Attach() {
    // The channel outlives worlds (tests start fresh ones); it joins the frame of the current one.
    const auto generation = engine::World::Generation();
    if (pumpGeneration_ == generation) return;
    engine::World::Current().AddFrameSystem(pump_.get());
    pumpGeneration_ = generation;
}

bool RVNetworkRoom::Start(const std::string& name) {
    Attach();
    client_.reset();  // a session still open is left first
    // Frames of an earlier room are of no use in the next one and must not be read there.
    readBuffer.Clear();
    others_ = 0;
    state_ = RVNetworkState::ClientConnecting;
    client_ = engine::RoomClient::Create();
    client_->Connect(ServerUrl(), kRoomName, name);
    engine::Log::Info("Connecting to the room server " + ServerUrl() + " as " + name);
    return true;
}

void RVNetworkRoom::StopServer() {
    if (client_) {
        client_->Close();
        client_.reset();
    }
    others_ = 0;
    state_ = RVNetworkState::NotStarted;
}

// The per-frame questions of the lobby and the match also make sure the session is pumped in
// the current world, which a scene built from scratch (a rematch in the headless game) replaces.
int RVNetworkRoom::ConnectedPlayers() {
    if (client_) Attach();
    return others_;
}
bool RVNetworkRoom::isInError() {
    if (client_) Attach();
    return state_ == RVNetworkState::Error;
}
bool RVNetworkRoom::HasData() {
    if (client_) Attach();
    return RVNetworkBuffered::HasData();
}
bool RVNetworkRoom::JoinRandomRoom(const std::string&) {
    return state_ == RVNetworkState::ClientConnected;
}
bool RVNetworkRoom::CreateRoom(const std::optional<std::string>&, const std::string&, int) {
    return state_ == RVNetworkState::ClientConnected;
}

float RVNetworkRoom::RoundTripMs() {
    return client_ ? client_->roundTripMs() : -1.0f;
}

void RVNetworkRoom::Send() {
    auto frame = WrittenFrame();
    if (frame.empty()) {
        engine::Log::Error("Room: the frame could not be written, nothing sent");
        return;
    }
    if (!client_ || state_ != RVNetworkState::ClientConnected) {
        engine::Log::Warning("Room: not in a room, frame of type " +
                             std::to_string(static_cast<int>(frame.size() >= 12 ? frame[8] : -1)) +
                             " not sent");
        return;
    }
    client_->Send(frame);
}

void RVNetworkRoom::onEvent(int /*eventCode*/, std::span<const std::uint8_t> message) {
    engine::Log::Info("On Event Received");
    StoreArrivingFrame(message);
}

void RVNetworkRoom::Pump() {
    if (!client_) return;
    for (auto& e : client_->Poll()) {
        switch (e.kind) {
            case engine::RoomEvent::Kind::Message:
                onEvent(kFrameEvent, e.bytes);
                break;
            case engine::RoomEvent::Kind::Members:
                others_ = e.otherMembers;
                break;
            case engine::RoomEvent::Kind::State:
                if (e.state == engine::RoomConnectionState::Joined) {
                    state_ = RVNetworkState::ClientConnected;
                    engine::Log::Info("OnConnected to server");
                    if (onJoinedLobby) onJoinedLobby();
                } else if (e.state == engine::RoomConnectionState::Error) {
                    state_ = RVNetworkState::Error;
                    engine::Log::Warning("OnFailedToConnect: " + e.detail);
                } else if (e.state == engine::RoomConnectionState::Closed) {
                    state_ = RVNetworkState::NotStarted;
                    engine::Log::Info("OnDisconected");
                }
                break;
        }
        if (!client_) return;  // a handler stopped the session
    }
}
