#pragma once
// The lobby screen: the player's flag and online record, the flags of possible opponents
// cycling while the room service looks for one, the status line and the round trip to the
// server. The matchmaking itself is MultiplayerLobby's.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "net/MultiplayerLobby.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Label;
class Sprite;
}  // namespace engine::ui2d

class MultiplayerLobbyLayer : public UILayer {
public:
    // Builds the screen under a canvas, hidden until pushed.
    static MultiplayerLobbyLayer* Build(engine::Component* canvas);
    // The lobby of the current scene (built under its canvas on first use), pushed with FindMatch.
    static void Open();

    engine::ui2d::Label* text = nullptr;
    engine::ui2d::Label* wins = nullptr;
    engine::ui2d::Label* score = nullptr;
    engine::ui2d::Label* winPercent = nullptr;
    engine::ui2d::Label* ping = nullptr;
    // With an account: this player's rating on the server, and the opponent's once paired
    // (kGuest for one without an account).
    engine::ui2d::Label* myRating = nullptr;
    engine::ui2d::Label* opponentRating = nullptr;
    static inline const std::string kRating = "等级分 {1}";
    static inline const std::string kGuest = "对手没有账号";
    engine::ui2d::Sprite* myFlag = nullptr;
    engine::ui2d::Sprite* opponentFlag = nullptr;

    float countryTimer = 0.0f;
    float countryChangeDuration = 0.25f;
    int opponentFlagIndex = 0;

    MultiplayerLobby& lobby();
    void FindMatch();
    void OnBack();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AdvanceFlags(float dt);
    void OnNoAnswer();
    void ShowRatings();
    std::unique_ptr<MultiplayerLobby> lobby_;
};

// The ping figure's colour: good under 100 ms, fair under 200 ms, poor beyond.
enum class PingQuality { Unknown, Good, Fair, Poor };
PingQuality PingQualityFor(float ms);
glm::vec4 PingColour(PingQuality q);
