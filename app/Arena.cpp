#include "app/Arena.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/Crowd.h"
#include "app/HallDressing.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using engine::BlendMode;
using engine::GameObject;
using engine::MakeMaterial;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshRenderer;

namespace arena {
namespace {
GameObject* Part(GameObject* parent, const std::string& name, Mesh mesh, MaterialPtr material, glm::vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalPosition(at);
    go->AddComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), std::move(material));
    return go;
}

MaterialPtr Unlit(glm::vec4 c, BlendMode blend = BlendMode::Opaque) {
    auto m = MakeMaterial(c, blend);
    m->lit = false;
    return m;
}

// The hall's shell encloses everything: drawn after the rest, it is shaded only where it shows.
MaterialPtr Background(MaterialPtr m) {
    m->queueOffset = engine::Material::kBackgroundOffset;
    return m;
}

void BuildTable(Arena& a) {
    GameObject* table = GameObject::Create("Table");
    table->transform().SetParent(&a.root->transform(), false);
    // The stage: a slab standing on the hall floor whose top sits just under the plane of play,
    // so the court laid on it never fights it for the same pixels.
    const float stageTop = -0.004f;
    const float stageHeight = kFloorDepth + stageTop;
    Part(table, "Stage", Mesh::Box({kStageHalfWidth * 2, stageHeight, kStageHalfLength * 2}),
         MakeMaterial({0.17f, 0.21f, 0.30f, 1.0f}), {0, stageTop - stageHeight * 0.5f, 0});
    // A light trim round the stage's top edge marks where the run-off ends.
    auto trim = Unlit({0.80f, 0.82f, 0.86f, 1.0f});
    Mesh edges;
    Mesh longEdge = Mesh::Box({0.08f, 0.05f, kStageHalfLength * 2});
    Mesh shortEdge = Mesh::Box({kStageHalfWidth * 2, 0.05f, 0.08f});
    for (float x : {-kStageHalfWidth, kStageHalfWidth})
        edges.Append(longEdge, glm::translate(glm::mat4(1.0f), {x, stageTop - 0.02f, 0}));
    for (float z : {-kStageHalfLength, kStageHalfLength})
        edges.Append(shortEdge, glm::translate(glm::mat4(1.0f), {0, stageTop - 0.02f, z}));
    Part(table, "StageTrim", std::move(edges), trim, {0, 0, 0});

    // The playing surface: a thin blue court whose upper face is the plane y = 0.
    const float thickness = 0.02f;
    a.courtMaterial = MakeMaterial({0.10f, 0.33f, 0.62f, 1.0f});
    a.tableTop = Part(table, "TableTop", Mesh::Box({kTableWidth, thickness, kTableLength}), a.courtMaterial,
                      {0, -thickness * 0.5f, 0});
    auto lines = Unlit({0.96f, 0.96f, 0.96f, 1.0f});
    Part(table, "TableLines", Mesh::TableLines(kTableWidth, kTableLength, 0.08f), lines, {0, 0.004f, 0});

    // The net: translucent mesh between two posts, a white band on top.
    GameObject* net = GameObject::Create("Net");
    net->transform().SetParent(&table->transform(), false);
    a.net = net;
    const float span = kTableWidth + 0.3f;
    Part(net, "NetMesh", Mesh::Quad(span, kNetHeight - 0.08f),
         MakeMaterial({0.05f, 0.05f, 0.08f, 0.55f}, BlendMode::Alpha), {0, (kNetHeight - 0.08f) * 0.5f, 0});
    Part(net, "NetTop", Mesh::Box({span, 0.08f, 0.03f}), Unlit({0.97f, 0.97f, 0.97f, 1.0f}),
         {0, kNetHeight - 0.04f, 0});
    auto post = MakeMaterial({0.15f, 0.15f, 0.18f, 1.0f});
    for (float x : {-span * 0.5f, span * 0.5f})
        Part(net, "NetPost", Mesh::Cylinder(0.05f, kNetHeight + 0.05f, 10), post,
             {x, (kNetHeight + 0.05f) * 0.5f, 0});
}

// The hall floor round the stage: under it the floor is never seen (the stage stands on it in
// every scene), and a software rasteriser tests every pixel a surface covers, hidden or not. The
// floor under the stands stays: the lesson takes the crowd away.
Mesh FloorAroundTheStage() {
    Mesh floor;
    auto piece = [&floor](float x0, float x1, float z0, float z1) {
        floor.Append(Mesh::Plane(x1 - x0, z1 - z0),
                     glm::translate(glm::mat4(1.0f), {(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f}));
    };
    for (float side : {-1.0f, 1.0f}) {
        // Along each side wall, end to end.
        piece(side > 0 ? kStageHalfWidth : -kHallHalfWidth, side > 0 ? kHallHalfWidth : -kStageHalfWidth,
              -kHallHalfLength, kHallHalfLength);
        // Past either end of the stage.
        const float z0 = side > 0 ? kStageHalfLength : -kHallHalfLength;
        piece(-kStageHalfWidth, kStageHalfWidth, z0, z0 + kHallHalfLength - kStageHalfLength);
    }
    floor.RecalculateBounds();
    return floor;
}

void BuildHall(Arena& a) {
    GameObject* hall = GameObject::Create("Hall");
    hall->transform().SetParent(&a.root->transform(), false);
    // The ceiling keeps its height over the court whatever the floor does (see kCeilingHeight).
    const float floorY = -kFloorDepth, ceilingY = kCeilingHeight, wallHeight = ceilingY - floorY;
    Part(hall, "Floor", FloorAroundTheStage(), Background(MakeMaterial({0.55f, 0.27f, 0.16f, 1.0f})),
         {0, floorY, 0});
    auto wall = Background(MakeMaterial({0.30f, 0.34f, 0.42f, 1.0f}));
    Mesh walls;
    Mesh side = Mesh::Box({0.3f, wallHeight, kHallHalfLength * 2});
    Mesh end = Mesh::Box({kHallHalfWidth * 2, wallHeight, 0.3f});
    float wy = floorY + wallHeight * 0.5f;
    walls.Append(side, glm::translate(glm::mat4(1.0f), {-kHallHalfWidth - 0.15f, wy, 0}));
    walls.Append(side, glm::translate(glm::mat4(1.0f), {kHallHalfWidth + 0.15f, wy, 0}));
    walls.Append(end, glm::translate(glm::mat4(1.0f), {0, wy, -kHallHalfLength - 0.15f}));
    walls.Append(end, glm::translate(glm::mat4(1.0f), {0, wy, kHallHalfLength + 0.15f}));
    // A closed roof: a camera looking up the hall meets the ceiling, never the clear colour.
    // It is darker than the walls: the lamps under it light downwards.
    walls.Append(Mesh::Box({kHallHalfWidth * 2 + 0.6f, 0.3f, kHallHalfLength * 2 + 0.6f}),
                 glm::translate(glm::mat4(1.0f), {0, ceilingY + 0.15f, 0}), {0.6f, 0.6f, 0.62f, 1.0f});
    // Pillars, window boxes, trusses and lamp rails share the shell's mesh and material.
    DressShell(walls, floorY);
    Part(hall, "Walls", std::move(walls), wall, {0, 0, 0});
    // Advertising boards, banners and the big screens: one unlit mesh over the walls.
    Part(hall, "Signs", BuildSigns(floorY), SignMaterial(), {0, 0, 0});
    // Ceiling lamps: bright unlit panels the light seems to come from. The other plain unlit
    // pieces (the red bands along the walls at the height of the stands' top row, light strips,
    // window glass) share their mesh.
    const glm::vec4 lampColour{1.0f, 0.98f, 0.88f, 1.0f};
    auto lamp = Unlit(lampColour);
    Mesh lamps;
    const float lampThickness = 0.1f;
    Mesh panel = Mesh::Box({1.6f, lampThickness, 0.6f});
    for (float x : {-4.5f, 0.0f, 4.5f})
        for (float z : {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f})
            lamps.Append(
                panel, glm::translate(glm::mat4(1.0f), {x, ceilingY - kLampDrop + lampThickness * 0.5f, z}));
    AddGlowingPieces(lamps, lampColour, floorY);
    Part(hall, "Lamps", std::move(lamps), lamp, {0, 0, 0});

    a.crowd = BuildCrowd(hall, floorY);

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetParent(&a.root->transform(), false);
    sun->transform().SetEulerAngles({55.0f, 30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 0.85f;
    engine::RenderSettings::ambientLight = {0.42f, 0.43f, 0.48f};
}
}  // namespace

Arena Build(const std::string& courtTexture) {
    Arena a;
    a.root = GameObject::Create("Arena");
    BuildTable(a);
    BuildHall(a);
    SetCourtTexture(a, courtTexture);
    return a;
}

void SetCourtTexture(const Arena& a, const std::string& courtTexture) {
    if (a.courtMaterial && !courtTexture.empty()) a.courtMaterial->SetMainTexture("Court/" + courtTexture);
}

}  // namespace arena
