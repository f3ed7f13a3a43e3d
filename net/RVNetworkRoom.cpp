#include "net/RVNetworkRoom.h"

#include <cstdlib>

#include "core/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "social/account/Account.h"
#include "social/account/GameServer.h"

namespace {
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
    game_server::SetUrl(url);
}

std::string RVNetworkRoom::ServerUrl() {
    return game_server::RoomUrl();
}

double RVNetworkRoom::ReconnectSeconds() {
    constexpr double kDefault = 20.0;
    const char* v = std::getenv("COURTHERO_RECONNECT_SECONDS");
    if (!v || !*v) return kDefault;
    char* end = nullptr;
    const double s = std::strtod(v, &end);
    if (*end != '\0' || !(s >= 0.0 && s <= 3600.0)) {
        engine::Log::Warning(std::string("COURTHERO_RECONNECT_SECONDS is not a number of seconds: ") + v);
        return kDefault;
    }
    return s;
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
    everJoined_ = false;
    news_ = RVLinkNews{};
    state_ = RVNetworkState::ClientConnecting;
    engine::RoomClientOptions options;
    options.reconnectSeconds = ReconnectSeconds();
    // With an account the seat is beside a player of like strength, and the opponent's rating
    // comes with the pair; without one the player is seated as a guest.
    options.seatToken = Account::instance().SeatTokenFor(ServerUrl());
    opponent_.reset();
    client_ = engine::RoomClient::Create(options);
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
    everJoined_ = false;
    news_ = RVLinkNews{};  // nothing started: no link to lose, nobody there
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

RVLinkNews RVNetworkRoom::linkNews() {
    if (client_) Attach();
    return news_;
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
                OnMembers(e.otherMembers);
                break;
            case engine::RoomEvent::Kind::Peer:
                OnPeer(e);
                break;
            case engine::RoomEvent::Kind::State:
                OnState(e);
                break;
            case engine::RoomEvent::Kind::Opponent:
                opponent_ = OpponentRating{e.opponentRated, e.opponentRating, e.opponentDeviation};
                break;
        }
        if (!client_) return;  // a handler stopped the session
    }
}

void RVNetworkRoom::OnState(const engine::RoomEvent& e) {
    using S = engine::RoomConnectionState;
    switch (e.state) {
        case S::Joined:
            state_ = RVNetworkState::ClientConnected;
            if (news_.link == RVLinkStatus::Reconnecting) {
                ++news_.linkReturns;
                news_.link = RVLinkStatus::Up;
                engine::Log::Info("Back in the room");
                return;
            }
            everJoined_ = true;
            engine::Log::Info("OnConnected to server");
            if (onJoinedLobby) onJoinedLobby();
            break;
        case S::Reconnecting:
            news_.link = RVLinkStatus::Reconnecting;
            engine::Log::Warning("The link to the room server broke (" + e.detail + "); reconnecting");
            break;
        case S::Error:
            state_ = RVNetworkState::Error;
            others_ = 0;
            if (everJoined_) news_.link = RVLinkStatus::Lost;
            engine::Log::Warning("OnFailedToConnect: " + e.detail);
            break;
        case S::Closed:
            state_ = RVNetworkState::NotStarted;
            others_ = 0;
            if (everJoined_) news_.link = RVLinkStatus::Lost;
            engine::Log::Info("OnDisconected");
            break;
        case S::Idle:
        case S::Connecting:
            break;
    }
}

void RVNetworkRoom::OnMembers(int others) {
    if (others > 0 && others_ == 0) {
        ++news_.memberArrivals;
        // Somebody new in a room left empty: whatever the last one did is behind us.
        if (news_.peer == RVPeerStatus::Absent || news_.peer == RVPeerStatus::Left)
            news_.peer = RVPeerStatus::Present;
    } else if (others == 0 && news_.peer == RVPeerStatus::Present) {
        news_.peer = RVPeerStatus::Absent;
    }
    others_ = others;
}

void RVNetworkRoom::OnPeer(const engine::RoomEvent& e) {
    switch (e.peer) {
        case engine::PeerStatus::Dropped:
            news_.peer = RVPeerStatus::Dropped;
            news_.peerGraceSeconds = e.graceSeconds;
            ++news_.peerDrops;
            engine::Log::Info("The opponent's link broke; its seat is held for " +
                              std::to_string(e.graceSeconds) + " s");
            break;
        case engine::PeerStatus::Back:
            if (news_.peer == RVPeerStatus::Dropped) ++news_.peerReturns;
            news_.peer = RVPeerStatus::Present;
            news_.peerGraceSeconds = 0;
            engine::Log::Info("The opponent is back");
            break;
        case engine::PeerStatus::Left:
            news_.peer = RVPeerStatus::Left;
            news_.peerGraceSeconds = 0;
            // The next one to arrive is told of with its own rating.
            opponent_.reset();
            engine::Log::Info("The opponent left the room");
            break;
    }
}
