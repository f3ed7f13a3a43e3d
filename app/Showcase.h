#pragma once
// The showcase scene: the arena, two characters in the middle of a rally, the ball with its
// trail and sparks, and a few widgets with Chinese text. The windowed start shows it until the
// game's own first scene has something to draw, and the screenshot test renders it.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Camera;
class TrailRenderer;
class SparkEmitter;
namespace ui2d {
class Label;
}
}  // namespace engine

namespace showcase {

inline const std::string kSceneName = "Showcase";
inline const std::string kHeadline = "继续保持 你赢了！ 比分 1:0";

// Keeps the rally going: the ball flies from one racket to the other, the receiver swings so
// the racket meets it, sparks fly on every hit.
class ShowcaseRally : public engine::Component {
public:
    engine::GameObject* players[2] = {nullptr, nullptr};
    engine::GameObject* ball = nullptr;
    engine::GameObject* tableTop = nullptr;
    engine::Camera* camera = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::SparkEmitter* sparks = nullptr;
    engine::ui2d::Label* headline = nullptr;

    float flightTime = 1.1f;
    float apexHeight = 1.3f;

    void Start() override;
    void Update() override;
    // Where the ball is at a fraction of the flight from `from` to the other player.
    glm::vec3 BallAt(int from, float fraction) const;

private:
    glm::vec3 Contact(int player) const;
    int hitter_ = 0;
    float flightStart_ = 0.0f;
    bool swung_ = false;
};

// The scene builder registered as "Showcase".
void Build();

}  // namespace showcase
