/*
 * Hangs simple meshes on the named bones of a player's rig, then shows, hides and colours the
 * optional ones. BuildView looks up each bone, gives it child objects that pair a mesh shared by
 * all characters with a material made for this player, and ends by applying a default look.
 * ApplyLook finds the parts again by the object names BuildView gave them, so a name changed in
 * one must change in the other. It can run again for each new look, but only after the parts
 * exist.
 */
#include "app/CharacterView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BlobShadow.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using engine::GameObject;
using engine::MakeMaterial;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::MeshRenderer;
using engine::Transform;

namespace characters {
namespace {
// Shapes are shared by every character; only materials differ.
struct Shapes {
    MeshPtr torso = Make(Mesh::Box({0.42f, 0.56f, 0.24f}));
    MeshPtr hips = Make(Mesh::Box({0.36f, 0.22f, 0.22f}));
    MeshPtr head = Make(Mesh::Sphere(0.14f, 14, 9));
    MeshPtr neck = Make(Mesh::Cylinder(0.055f, 0.12f, 8));
    MeshPtr upperArm = Make(Mesh::Capsule(0.06f, 0.38f, 8, 2));
    MeshPtr forearm = Make(Mesh::Capsule(0.05f, 0.33f, 8, 2));
    MeshPtr hand = Make(Mesh::Sphere(0.055f, 8, 5));
    MeshPtr thigh = Make(Mesh::Capsule(0.085f, 0.50f, 8, 2));
    MeshPtr calf = Make(Mesh::Capsule(0.065f, 0.46f, 8, 2));
    MeshPtr foot = Make(Mesh::Box({0.12f, 0.08f, 0.27f}));
    MeshPtr cap = Make(Mesh::Cylinder(0.15f, 0.07f, 14));
    MeshPtr visor = Make(Mesh::Box({0.22f, 0.02f, 0.12f}));
    MeshPtr hair = Make(Mesh::Capsule(0.12f, 0.42f, 10, 3));
    MeshPtr bandana = Make(Mesh::Cylinder(0.148f, 0.05f, 14, false));
    MeshPtr handle = Make(Mesh::Cylinder(0.018f, 0.14f, 8));
    MeshPtr blade = Make(Mesh::Cylinder(0.12f, 0.02f, 18));

    // The meshes are const because one copy serves every character: a change for one player would
    // show on all.
    static MeshPtr Make(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }
};
const Shapes& S() {
    // Made on the first call and kept until the program ends, so later players reuse the same
    // meshes.
    static Shapes shapes;
    return shapes;
}

// `at` and `euler` are in the bone's own frame, so the part moves with the bone. The bone must not
// be null; callers test it first.
GameObject* Attach(Transform* bone, const std::string& name, MeshPtr mesh, MaterialPtr material, glm::vec3 at,
                   glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(bone, false);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

MeshRenderer* RendererOf(engine::GameObject& player, const char* name) {
    Transform* t = player.transform().FindDeep(name);
    return t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

// A part being hidden keeps its old colour. The colour goes on the material, so whatever shares
// that material changes too: tinting the cap tints the visor.
void ShowTinted(engine::GameObject& player, const char* name, bool show, const glm::vec4* tint) {
    Transform* t = player.transform().FindDeep(name);
    if (!t) return;
    t->gameObject().SetActive(show);
    if (show && tint)
        if (auto* r = t->gameObject().GetComponent<MeshRenderer>(); r && r->material)
            r->material->SetColor(*tint);
}
}  // namespace

// Counts bones, not parts: a rig with every name gives 4 for trunk and head, 6 for each side and 1
// for the racket, 17 in all. Each call adds a new set of parts, so call it once per player.
int BuildView(GameObject& player, glm::vec4 shirtColor) {
    const Shapes& s = S();
    Transform& root = player.transform();
    // One body material for the shirt, arms and legs: the body texture goes on it.
    MaterialPtr body = MakeMaterial(shirtColor);
    MaterialPtr skin = MakeMaterial({0.93f, 0.76f, 0.60f, 1.0f});
    MaterialPtr shorts = MakeMaterial({0.12f, 0.13f, 0.20f, 1.0f});
    MaterialPtr shoes = MakeMaterial({0.95f, 0.95f, 0.95f, 1.0f});
    int found = 0;
    auto bone = [&](const char* name) {
        Transform* t = root.FindDeep(name);
        if (t) ++found;
        return t;
    };
    if (Transform* b = bone("Bip001")) Attach(b, "Hips", s.hips, shorts, {0, 0.0f, 0});
    // The sleeves share this material, so the texture and colour that ApplyLook sets through the
    // torso's renderer reach them as well.
    if (Transform* b = bone("Bip001 Spine")) Attach(b, "Player", s.torso, body, {0, 0.30f, 0});
    if (Transform* b = bone("Bip001 Neck")) Attach(b, "NeckPart", s.neck, skin, {0, 0.04f, 0});
    if (Transform* b = bone("Bip001 Head")) {
        Attach(b, "Head", s.head, skin, {0, 0.11f, 0});
        Attach(b, "Cap", s.cap, MakeMaterial({0.9f, 0.9f, 0.9f, 1}), {0, 0.21f, 0});
        Attach(b, "Hair", s.hair, MakeMaterial({0.1f, 0.07f, 0.05f, 1}), {0, 0.06f, -0.06f});
        Attach(b, "Bandana", s.bandana, MakeMaterial({0.9f, 0.1f, 0.1f, 1}), {0, 0.16f, 0}, {-12.0f, 0, 0});
        Attach(b, "Bandana001", s.bandana, MakeMaterial({0.9f, 0.1f, 0.1f, 1}), {0, 0.15f, 0});
        // The visor belongs to the cap and shows with it.
        if (Transform* cap = b->Find("Cap"))
            Attach(cap, "Visor", s.visor, cap->gameObject().GetComponent<MeshRenderer>()->material,
                   {0, -0.02f, 0.14f});
    }
    for (const char* side : {"L", "R"}) {
        std::string p = std::string("Bip001 ") + side + " ";
        if (Transform* b = bone((p + "UpperArm").c_str()))
            Attach(b, "Sleeve", s.upperArm, body, {0, -0.17f, 0});
        if (Transform* b = bone((p + "Forearm").c_str()))
            Attach(b, "ForearmPart", s.forearm, skin, {0, -0.15f, 0});
        if (Transform* b = bone((p + "Hand").c_str())) Attach(b, "HandPart", s.hand, skin, {0, -0.05f, 0});
        if (Transform* b = bone((p + "Thigh").c_str()))
            Attach(b, "ThighPart", s.thigh, shorts, {0, -0.22f, 0});
        if (Transform* b = bone((p + "Calf").c_str())) Attach(b, "CalfPart", s.calf, skin, {0, -0.21f, 0});
        if (Transform* b = bone((p + "Foot").c_str())) Attach(b, "Shoe", s.foot, shoes, {0, -0.04f, 0.06f});
    }
    if (Transform* racket = bone("Racket")) {
        // Racket frame: +y from the grip to the centre, +z out of the hitting face.
        Attach(racket, "Handle", s.handle, MakeMaterial({0.55f, 0.36f, 0.18f, 1}), {0, 0.03f, 0});
        // With a RacketCenter the blade sits exactly on it; without one it goes 0.16 up the
        // racket's own y axis. The 90 degree turn about x brings the cylinder's axis from y to z,
        // so its flat side looks out of the hitting face.
        Transform* centre = racket->Find("RacketCenter");
        Attach(centre ? centre : racket, "Blade", s.blade, MakeMaterial({0.80f, 0.08f, 0.08f, 1}),
               centre ? glm::vec3(0.0f) : glm::vec3(0, 0.16f, 0), {90.0f, 0, 0});
    }
    auto* shadow = player.AddComponent<engine::BlobShadow>();
    shadow->radius = 0.55f;
    // Has to come after the parts, which it finds by name; it hides at least one of the two
    // bandanas.
    ApplyLook(player, {});
    return found;
}

// An empty texture name leaves the body as it is: the shirt colour from BuildView, or the texture
// of an earlier look.
void ApplyLook(GameObject& player, const CharacterLook::LookDescriptor& look) {
    if (!look.bodyTexture.empty())
        if (MeshRenderer* r = RendererOf(player, "Player"); r && r->material) {
            r->material->SetMainTexture("Characters/" + look.bodyTexture);
            // The kit as painted, as the shop shows it: an end's shirt colour over it would turn
            // every kit into that colour.
            r->material->SetColor(glm::vec4(1.0f));
        }
    ShowTinted(player, "Cap", look.usesCap, &look.capColor);
    ShowTinted(player, "Hair", look.longHair, &look.hairColor);
    if (player.transform().FindDeep("Bandana001")) {
        // Both are set on each call, so a change of hair length hides the bandana that was showing
        // before.
        const char* inUse = look.longHair ? "Bandana" : "Bandana001";
        const char* other = look.longHair ? "Bandana001" : "Bandana";
        ShowTinted(player, inUse, look.usesBandana, &look.bandanaColor);
        ShowTinted(player, other, false, nullptr);
    }
}

}  // namespace characters
