#include "match/SplitScreenView.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "match/CameraController.h"

namespace {
// The wider lens a tablet's turned halves need; the desktop's upright halves are tall already,
// and the wider lens there left the bottom quarter of each half to empty floor.
constexpr float kTabletSplitFovFactor = 1.4f;
constexpr float kDesktopSplitFovFactor = 1.0f;

// A second scene camera for the right half: same lens and framing offsets as the first.
CameraController* CopyCamera(CameraController& source) {
    engine::GameObject* o = engine::GameObject::Create(source.gameObject().name() + " 2");
    o->SetTag(source.gameObject().tag());
    o->transform().SetPosition(source.transform().position());
    o->transform().SetRotation(source.transform().rotation());
    auto* camera = o->AddComponent<engine::Camera>();
    if (const engine::Camera* from = source.GetComponent<engine::Camera>()) {
        camera->fieldOfView = from->fieldOfView;
        camera->nearClipPlane = from->nearClipPlane;
        camera->farClipPlane = from->farClipPlane;
        camera->cullingMask = from->cullingMask;
        camera->depth = from->depth + 1.0f;
        camera->clearFlags = from->clearFlags;
        camera->backgroundColor = from->backgroundColor;
    }
    auto* copy = o->AddComponent<CameraController>();
    copy->offsetFromPlayer = source.offsetFromPlayer;
    copy->offsetFromServe = source.offsetFromServe;
    copy->defaultRotation = source.defaultRotation;
    return copy;
}
}  // namespace

namespace split_screen {

CameraController* MakeHalves(CameraController& scene, bool desktop) {
    CameraController* other = CopyCamera(scene);
    engine::Camera* left = scene.GetComponent<engine::Camera>();
    engine::Camera* right = other->GetComponent<engine::Camera>();
    if (left) left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    if (right) right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    scene.up = {-1.0f, 0.0f, 0.0f};
    other->up = {1.0f, 0.0f, 0.0f};
    // Each half draws its own player's helpers and not the other's.
    const std::uint32_t one = engine::Layers::Bit(engine::Layers::kCamera1);
    const std::uint32_t two = engine::Layers::Bit(engine::Layers::kCamera2);
    if (left) left->cullingMask = (left->cullingMask & ~two) | one;
    if (right) right->cullingMask = (right->cullingMask & ~one) | two;

    glm::vec3 mirrored = scene.transform().position();
    mirrored.z = -mirrored.z;
    other->transform().SetPosition(mirrored);
    other->transform().LookAt(glm::vec3(0.0f), {0.0f, -1.0f, 0.0f});
    for (CameraController* c : {&scene, other}) {
        if (engine::Camera* cam = c->GetComponent<engine::Camera>())
            cam->fieldOfView *= desktop ? kDesktopSplitFovFactor : kTabletSplitFovFactor;
        c->SetIdle();
    }
    return other;
}

}  // namespace split_screen
