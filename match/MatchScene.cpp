#include "match/MatchScene.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/MatchController.h"
#include "physics/Ball.h"
#include "physics/PositionFollower.h"
#include "physics/Table.h"
#include "players/CharacterRig.h"

namespace match_scene {

namespace {
Dresser& CurrentDresser() {
    static Dresser dresser;
    return dresser;
}

engine::GameObject* Child(engine::GameObject* parent, const char* name, const char* tag,
                          const glm::vec3& at) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetTag(tag);
    o->transform().SetParent(&parent->transform(), false);
    // Set after parenting, so the position is relative to the parent.
    o->transform().SetLocalPosition(at);
    return o;
}
}  // namespace

void SetDresser(Dresser dresser) {
    CurrentDresser() = std::move(dresser);
}

Court BuildCourt() {
    Court c;
    engine::GameObject* tableObject = engine::GameObject::Create(kTableName);
    c.table = tableObject->AddComponent<Table>();

    // The top's upper face is the table-top plane y = 0.
    constexpr float thickness = 0.1f;
    c.tableTop = Child(tableObject, kTableTopName, "Table", {0.0f, -thickness * 0.5f, 0.0f});
    auto* top = c.tableTop->AddComponent<engine::BoxCollider>();
    top->SetSize({Table::kWidth, thickness, Table::kLength});
    engine::PhysicsMaterial lively = top->material();
    lively.bounciness = 0.9f;  // a loose ball bounces off the top as off a real table
    top->SetMaterial(lively);
    c.table->tableTop = &c.tableTop->transform();

    // The net overhangs the sides a little, as its posts do.
    c.net = Child(tableObject, kNetName, "Net", {0.0f, Table::kNetHeight * 0.5f, 0.0f});
    c.net->AddComponent<engine::BoxCollider>()->SetSize({Table::kWidth + 0.3f, Table::kNetHeight, 0.02f});
    c.table->net = &c.net->transform();

    c.floor = engine::GameObject::Create(kFloorName);
    c.floor->SetTag("Floor");
    c.floor->transform().SetPosition({0.0f, -kFloorDepth, 0.0f});
    c.floor->AddComponent<engine::PlaneCollider>();

    engine::GameObject* cam = engine::GameObject::Create(kCameraName);
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.0f, 5.4f, -12.6f});
    cam->transform().LookAt({0.0f, 0.7f, 1.6f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 120.0f;
    c.camera = cam->AddComponent<CameraController>();
    // Behind and above the player's own end; a little closer while it serves. Low enough that the
    // camera's move from a rally to the next serve is a short glide, not a swing up to a wide
    // shot over the hall at every point.
    c.camera->offsetFromPlayer = {0.0f, 2.2f, -8.5f};
    c.camera->offsetFromServe = {0.0f, 1.8f, -7.0f};

    engine::GameObject* trailObject = engine::GameObject::Create(kTrailName);
    auto* trailState = trailObject->AddComponent<BallTrail>();
    trailState->state.time = 0.35f;
    c.trail = trailObject->AddComponent<PositionFollower>();
    c.trail->myTrailRenderer = &trailState->state;
    c.trail->disableRenderWhenBallNotInGame = true;

    if (CurrentDresser().court) CurrentDresser().court(c);
    return c;
}

void UseCourt(MatchController& controller, const Court& court) {
    controller.setup.table = court.table;
    controller.setup.camera = court.camera;
    controller.setup.trail = court.trail;
    controller.setup.ballTemplate = [] { return MakeBall(); };
    controller.setup.characterTemplate = [](const std::string& name) { return MakeCharacter(name); };
}

engine::GameObject* MakeBall() {
    engine::GameObject* o = engine::GameObject::Create(kBallName);
    o->transform().SetPosition(Ball::kParkingPosition);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetMass(0.0027f);
    // Kinematic from the start, so gravity does not pull the waiting ball from its parking
    // position.
    body->SetIsKinematic(true);
    auto* sphere = o->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(kBallRadius);
    engine::PhysicsMaterial bouncy = sphere->material();
    bouncy.bounciness = 0.8f;
    sphere->SetMaterial(bouncy);
    // Added last, when the body and the collider are already on the object.
    o->AddComponent<Ball>();
    if (CurrentDresser().ball) CurrentDresser().ball(*o);
    return o;
}

engine::GameObject* MakeCharacter(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    CharacterRig::Attach(*o);
    if (CurrentDresser().character) CurrentDresser().character(*o);
    return o;
}

}  // namespace match_scene
