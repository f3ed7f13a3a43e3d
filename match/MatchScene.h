#pragma once
// The match scene's parts, built in code: the table with its colliders (the top tagged "Table",
// the net "Net") and the floor, the scene camera with its offsets, the ball's trail follower, and
// the ball and character templates the controller creates its ball and players from. The objects
// keep stable names so the renderer can dress them (meshes, materials, the hall) through Dress().
#include <functional>
#include <string>

#include "engine/Component.h"
#include "physics/TrailRendererState.h"

namespace engine {
class GameObject;
}
class CameraController;
class MatchController;
class PositionFollower;
class Table;

namespace match_scene {

inline constexpr const char* kTableName = "Table";
inline constexpr const char* kTableTopName = "TableTop";
inline constexpr const char* kNetName = "Net";
inline constexpr const char* kFloorName = "Floor";
inline constexpr const char* kCameraName = "Main Camera";
inline constexpr const char* kTrailName = "BallTrail";
inline constexpr const char* kBallName = "Ball";
// The hall floor lies below the table top, as a real table stands on the floor.
inline constexpr float kFloorDepth = 2.4f;
inline constexpr float kBallRadius = 0.11f;

// The trail the renderer draws behind the ball; the follower switches it off between rallies.
class BallTrail : public engine::Component {
public:
    TrailRendererState state;
};

struct Court {
    Table* table = nullptr;
    engine::GameObject* tableTop = nullptr;
    engine::GameObject* net = nullptr;
    engine::GameObject* floor = nullptr;
    CameraController* camera = nullptr;
    PositionFollower* trail = nullptr;
};

// The table, its colliders, the floor, the camera and the trail follower.
Court BuildCourt();
// The templates: a fresh ball (body, sphere collider, Ball) and a bare character with its rig.
engine::GameObject* MakeBall();
engine::GameObject* MakeCharacter(const std::string& name);

// Hands a controller (still switched off) the court's table, camera and trail, and the templates
// it makes its ball and players from.
void UseCourt(MatchController& controller, const Court& court);

// Called with every built court, and with every ball and character the templates make; the
// windowed game dresses them here. Headless runs leave it empty.
struct Dresser {
    std::function<void(const Court&)> court;
    std::function<void(engine::GameObject& ball)> ball;
    std::function<void(engine::GameObject& character)> character;
};
void SetDresser(Dresser dresser);

}  // namespace match_scene
