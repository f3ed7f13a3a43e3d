// The players of a single-device match: a person against a computer player, or two people in
// split screen, each with a camera of its own on its half of the screen.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/SwipeCue.h"
#include "players/AiPlayer.h"
#include "players/HumanPlayer.h"
#include "players/data/CharacterLook.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"

namespace {
// The wider lens a tablet's turned halves need; the desktop's upright halves are tall already,
// and the wider lens there left the bottom quarter of each half to empty floor.
constexpr float kTabletSplitFovFactor = 1.4f;
constexpr float kDesktopSplitFovFactor = 1.0f;

HumanPlayer* MakeHuman(const std::function<engine::GameObject*(const std::string&)>& characterTemplate,
                       const std::string& name) {
    engine::GameObject* o = characterTemplate ? characterTemplate(name) : nullptr;
    if (!o) return nullptr;
    auto* human = o->AddComponent<HumanPlayer>();
    // The person plays with what the profile has in use.
    const MyPlayerModel& profile = PlayerSettings::instance().Model();
    human->SetRacket(profile.usedRacket, false);
    human->SetShoe(profile.usedShoe, false);
    // The clothes chosen in the shop are an index into the looks people can wear.
    CharacterLook::SetPlayerLook(ShopItems::instance().GetLook(profile.usedLook).lookIndex, *o);
    return human;
}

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

void GameMatchController::MakePlayers() {
    players.clear();
    if (InitParameters().gameMode == GameMode::SplitScreen) {
        MakeSplitScreenPlayers();
        return;
    }
    HumanPlayer* human = MakeHuman(characterTemplate, "Player1");
    engine::GameObject* o = characterTemplate ? characterTemplate("Player2") : nullptr;
    AiPlayer* computer = o ? o->AddComponent<AiPlayer>() : nullptr;
    if (!human || !computer) return;
    players = {human, computer};
    const MatchParameters& p = InitParameters();
    human->Init(this, 0, -1, cameraController);
    human->showSwipeCue = swipe_cue::ShownFor(p);
    computer->Init(this, 1, +1, PlayerDeffinition::instance().definitionForIndex(p.playerDefIndex()), human,
                   p.player2Flag);
}

void GameMatchController::MakeSplitScreenPlayers() {
    if (!cameraController) {
        engine::Log::Error("GameMatchController: split screen needs the scene camera");
        return;
    }
    HumanPlayer* first = MakeHuman(characterTemplate, "Player1");
    HumanPlayer* second = MakeHuman(characterTemplate, "Player2");
    if (!first || !second) return;
    players = {first, second};
    first->Init(this, 0, -1, cameraController);

    CameraController* other = CopyCamera(*cameraController);
    cameras.push_back(other);
    engine::Camera* left = cameraController->GetComponent<engine::Camera>();
    engine::Camera* right = other->GetComponent<engine::Camera>();
    if (left) left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    if (right) right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    cameraController->up = {-1.0f, 0.0f, 0.0f};
    other->up = {1.0f, 0.0f, 0.0f};
    // Each half draws its own player's helpers and not the other's.
    const std::uint32_t one = engine::Layers::Bit(engine::Layers::kCamera1);
    const std::uint32_t two = engine::Layers::Bit(engine::Layers::kCamera2);
    if (left) left->cullingMask = (left->cullingMask & ~two) | one;
    if (right) right->cullingMask = (right->cullingMask & ~one) | two;

    glm::vec3 mirrored = cameraController->transform().position();
    mirrored.z = -mirrored.z;
    other->transform().SetPosition(mirrored);
    other->transform().LookAt(glm::vec3(0.0f), {0.0f, -1.0f, 0.0f});
    second->Init(this, 1, +1, other);
    for (HumanPlayer* h : {first, second}) h->showSwipeCue = swipe_cue::ShownFor(InitParameters());
    // On a desktop one mouse cannot serve two people: the second plays on the first controller or
    // the keys, the first on the mouse or a second controller. A tablet's halves are both touch.
    if (splitScreenLayout() == SplitScreenLayout::Desktop) {
        first->padFinger->gamepad = 1;
        first->padFinger->keyboard = false;
    } else {
        first->padFinger.reset();
        second->padFinger.reset();
    }

    for (CameraController* c : {cameraController, other}) {
        if (engine::Camera* cam = c->GetComponent<engine::Camera>())
            cam->fieldOfView *= splitScreenLayout() == SplitScreenLayout::Desktop ? kDesktopSplitFovFactor
                                                                                  : kTabletSplitFovFactor;
        c->SetIdle();
    }
}
