#pragma once
// The channel over the game's room server: Start() takes a seat in a room of two players of the
// same application version (joined if one is open, created otherwise); each frame sent is one
// message to the other member, and each message that arrives is stored as an arriving frame.
// The session's news is taken on the main thread at the start of every frame. A broken link
// takes its seat back by itself (the room client does); the news says so meanwhile.
#include <memory>
#include <optional>

#include "engine/World.h"
#include "engine/net/RoomClient.h"
#include "net/RVNetworkBuffered.h"
#include "social/account/GameServer.h"

class RVNetworkRoom : public RVNetworkBuffered {
public:
    RVNetworkRoom();
    ~RVNetworkRoom() override;

    // Where Start() connects: the address set here (the command line), else the player's
    // preference kServerPreference, else the configuration's matchServerUrl, else a local server.
    static inline const std::string kServerPreference = game_server::kPreference;
    static void SetServerUrl(const std::string& url);
    static std::string ServerUrl();
    // How long a broken link tries to take its seat back: COURTHERO_RECONNECT_SECONDS (the
    // server reads the same setting for how long it holds a seat), else 20 s.
    static double ReconnectSeconds();

    void Init() override { InitBuffers(); }
    bool Start(const std::string& name) override;
    void StopServer() override;
    int ConnectedPlayers() override;
    bool isInError() override;
    bool isClientServerCapable() override { return true; }
    bool HasData() override;
    void StartClient(const std::string&) override {}
    // The seat taken by Start() is already in a room (joined or created), so these only confirm it.
    bool JoinRandomRoom(const std::string& levelName) override;
    bool CreateRoom(const std::optional<std::string>& name, const std::string& levelName,
                    int maxPlayers) override;
    using RVNetwork::Send;
    void Send() override;
    float RoundTripMs() override;
    RVLinkNews linkNews() override;

    // An event from the room service; only a byte array is a frame.
    void onEvent(int eventCode, std::span<const std::uint8_t> message);

    // Takes what the session reported since the last call; runs at the start of every frame.
    void Pump();

    RVNetworkState state() const { return state_; }
    // Told once per Start(), when the seat is taken (the room service's lobby is joined).
    std::function<void()> onJoinedLobby;

    // What the server says of the opponent's strength (only to a player with an account): its
    // rating and deviation, or rated false for an opponent playing as a guest.
    struct OpponentRating {
        bool rated = false;
        int rating = 0;
        int deviation = 0;
    };
    // The current opponent's; nothing before one is paired with this player, or for a guest.
    std::optional<OpponentRating> opponentRating() const { return opponent_; }

private:
    class FramePump;
    void Attach();

    std::unique_ptr<engine::RoomClient> client_;
    std::unique_ptr<FramePump> pump_;
    std::uint64_t pumpGeneration_ = 0;
    void OnState(const engine::RoomEvent& e);
    void OnMembers(int others);
    void OnPeer(const engine::RoomEvent& e);

    RVNetworkState state_ = RVNetworkState::NotStarted;
    int others_ = 0;
    bool everJoined_ = false;
    RVLinkNews news_;
    std::optional<OpponentRating> opponent_;
};
