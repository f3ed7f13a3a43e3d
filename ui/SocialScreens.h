#pragma once
// The sign-in gate in front of the game service's screens, the rate prompt when the game comes
// back from the background, and the like button with its reward.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Label;
class Sprite;
}  // namespace engine::ui2d

class SocialAuthentication : public engine::Component {
public:
    static inline const std::string kLeaderboardText =
        "See how Good you are and compare Your Score with the World! Sign in with Google to access "
        "Leaderboards and Achivements!";
    static inline const std::string kAchievementsText =
        "Sign in with Google to access Leaderboards and Achivements!";
    // This component signs in at creation on its own platform only; nothing here is that platform.
    static constexpr int platform = 8;

    void Awake() override;
    static void ShowLeaderboard();
    static void ShowAchivements();
};

class RateCaller : public engine::Component {
public:
    // Screens over which the prompt is not shown.
    std::vector<engine::GameObject*> noShowLayers;
    void OnApplicationPause(bool paused) override;
    // True when the rate dialog was shown.
    bool ShowRate();
};

class FBLikeButton : public engine::Component {
public:
    engine::ui2d::Label* label = nullptr;
    engine::ui2d::Sprite* ball = nullptr;
    void Start() override;
    void Update() override;
    void OnClick();
};
