#include "app/MatchDressing.h"

#include <memory>

#include "app/CharacterView.h"
#include "engine/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "match/MatchScene.h"

namespace match_dressing {
namespace {
// Shirt colours of the two ends, so the players are told apart at a glance.
const glm::vec4 kShirts[2] = {{0.86f, 0.16f, 0.14f, 1.0f}, {0.12f, 0.45f, 0.88f, 1.0f}};

// The ball as drawn: in proportion to the players (about a third of a head across, where the
// physics' ball of 0.11 read as big as one), kept easy to follow by its bright colour, its trail
// and its shadow. The physics keeps its own size.
constexpr float kDrawnBallRadius = 0.055f;

void DressBall(engine::GameObject& ball) {
    auto material = engine::MakeMaterial({1.0f, 0.62f, 0.12f, 1.0f});
    ball.AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(kDrawnBallRadius, 16, 10)), material);
    auto* trail = ball.AddComponent<engine::TrailRenderer>();
    trail->time = 0.3f;
    trail->startWidth = 0.12f;
    trail->endWidth = 0.02f;
    trail->startColor = {1, 1, 1, 0.8f};
    trail->endColor = {1, 1, 1, 0.0f};
    auto* shadow = ball.AddComponent<engine::BlobShadow>();
    shadow->radius = 0.14f;
    shadow->maxHeight = 5.0f;
}

int charactersDressed = 0;
}  // namespace

void Install(std::function<void(const arena::Arena&)> onArena) {
    match_scene::Dresser dresser;
    // The arena brings its own table, net and hall; the court's colliders stay invisible.
    dresser.court = [onArena = std::move(onArena)](const match_scene::Court&) {
        const arena::Arena a = arena::Build("court0");
        charactersDressed = 0;
        if (onArena) onArena(a);
    };
    dresser.ball = DressBall;
    dresser.character = [](engine::GameObject& character) {
        characters::BuildView(character, kShirts[charactersDressed++ % 2]);
    };
    match_scene::SetDresser(std::move(dresser));
}

}  // namespace match_dressing
