/*
 * Assembles the match scene in one pass: the court, the canvas with its dialogs, navigation,
 * markers, the controllers and at the end the start object. The controllers share one court and
 * one match display, and each gets its own set of audio sources. Activating the start object is
 * the turning point: what it reads must be wired before, and only afterwards can the ball and
 * players be tied to the sound of the controller in play.
 */
#include "app/GameMatchScene.h"

#include <memory>
#include <vector>

#include "app/Arena.h"
#include "app/MatchDressing.h"
#include "app/OutsideServices.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SparkEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui2d/Canvas.h"
#include "match/CameraController.h"
#include "match/Flag.h"
#include "match/GameMatchController.h"
#include "match/GameStartScript.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "match/TutorialMatchController.h"
#include "match/TutorialScene.h"
#include "net/MultiplayerDialog.h"
#include "net/MultiplayerMatchController.h"
#include "physics/Ball.h"
#include "physics/SpinMarker.h"
#include "players/PlayerBase.h"
#include "progression/UIWinDialog.h"
#include "ui/MenuScene.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"

namespace game_match_scene {
namespace {

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Load("Sounds/" + name);
}

// One source for the game's one-shots (strokes, the ball, announcements), one for the crowd's
// (cheers, excitement) and a looping crowd, each under the player's volume of its kind.
void AddSound(MatchController& match) {
    auto* shots = engine::GameObject::Create("MatchAudio")->AddComponent<engine::AudioSource>();
    auto* cheers = engine::GameObject::Create("CrowdReactions")->AddComponent<engine::AudioSource>();
    auto* crowd = engine::GameObject::Create("CrowdAudio")->AddComponent<engine::AudioSource>();
    // The shots source keeps its default kind, so only the cheers and the loop are marked as crowd
    // sound.
    cheers->kind = crowd->kind = engine::SoundKind::Crowd;
    crowd->clip = Clip("crowd-loop");
    crowd->SetLoop(true);
    crowd->playOnAwake = true;
    // The generated sounds' names.
    match.racketHitClip = "stroke";
    match.cheerGood = "cheer-good";
    match.cheerBad = "cheer-bad";
    match.excitement = "excitement";
    const MatchController* m = &match;
    // The clip's name picks the source: the three crowd reactions go to cheers, everything else to
    // shots. The names are read through m when a sound plays, so renaming a clip on the controller
    // later still routes it correctly. A name that loads no clip plays nothing.
    match.ambience = [shots, cheers, m](const std::string& clip, float volume) {
        const bool fromCrowd = clip == m->cheerGood || clip == m->cheerBad || clip == m->excitement;
        if (auto c = Clip(clip)) (fromCrowd ? cheers : shots)->PlayOneShot(c, volume);
    };
    // The loop is held under the reactions: a requested volume of 1 sets 0.35, and 0.5 sets 0.175.
    match.crowd = [crowd](float volume) { crowd->SetVolume(volume * 0.35f); };
}

engine::GameObject* MakeBallMarker() {
    engine::GameObject* o = engine::GameObject::Create("BallMarker");
    auto material = engine::MakeMaterial({1.0f, 0.95f, 0.3f, 0.55f}, engine::BlendMode::Alpha);
    // Unlit, so the translucent disc keeps its colour whatever the light in the hall.
    material->lit = false;
    o->AddComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::Mesh::Disc(0.35f)),
                                          material);
    // Starts hidden; it has to be activated through the display's ballMarker.
    o->SetActive(false);
    return o;
}

// The opponent's country hangs on the far wall, behind the opponent as the person sees the court.
void AddOpponentFlag() {
    engine::GameObject* o = engine::GameObject::Create("OpponentFlag");
    auto material = engine::MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f});
    material->lit = false;
    o->AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::Mesh::Quad(4.5f, 3.0f)), material);
    // The floor lies at -kFloorDepth, so the flag's origin is 6.5 above it. The 0.2 keeps the flag
    // just inside the end of the hall instead of in the same plane.
    o->transform().SetPosition({0.0f, -match_scene::kFloorDepth + 6.5f, arena::kHallHalfLength - 0.2f});
    o->AddComponent<Flag>();
}

}  // namespace

void Build() {
    std::vector<engine::MaterialPtr> courtMaterials;
    engine::GameObject* crowd = nullptr;
    // The callback writes into Build's locals by reference, so it may only run while Build is
    // running. It must be installed before the court is built; what it collects goes to the start
    // script and the tutorial further down. Without a crowd in the arena the pointer stays null.
    match_dressing::Install([&courtMaterials, &crowd](const arena::Arena& a) {
        if (a.courtMaterial) courtMaterials.push_back(a.courtMaterial);
        if (a.crowd) crowd = a.crowd;
    });
    match_scene::Court court = match_scene::BuildCourt();

    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    MatchUI* ui = MatchUI::Build(canvas);
    UIWinDialog* winDialog = UIWinDialog::Build(canvas);
    outside_services::ConfigureWinDialog(*winDialog);
    outside_services::ConfigureMatchUI(*ui);
    outside_services::OnMatchCreated(static_cast<int>(MatchController::InitParameters().gameMode));
    UIDialog* dialog = UIDialog::Create(canvas);

    engine::GameObject* nav = engine::GameObject::Create("Navigation");
    // Inactive while its components are added, so that they start with the curtain template
    // already set.
    nav->SetActive(false);
    nav->AddComponent<NavigationManager>()->curtainTemplate = first_scenes::MakeCurtain;
    nav->AddComponent<ScreenNavigation>();
    nav->SetActive(true);

    ui->ballMarker = MakeBallMarker();
    ui->sparkParticle = engine::GameObject::Create("Sparks")->AddComponent<engine::SparkEmitter>();
    auto* spin = engine::GameObject::Create("SpinMarker")->AddComponent<SpinMarker>();
    ui->spinMarker = spin;
    // A court without a camera gives the marker a null camera.
    spin->camera = court.camera ? &court.camera->transform() : nullptr;

    engine::GameObject* matchObject = engine::GameObject::Create("GameMatch");
    // Left inactive here: the object is only handed to the start script, after its court, display
    // and dialogs are set.
    matchObject->SetActive(false);
    auto* match = matchObject->AddComponent<GameMatchController>();
    match_scene::UseCourt(*match, court);
    match->ui = ui;
    match->winDialog = winDialog;
    match->dialog = dialog;
    AddSound(*match);
    AddOpponentFlag();

    // The tutorial shares the display and the dialog with the ordinary match, so the two are not
    // meant to run side by side.
    TutorialMatchController* tutorial = tutorial_scene::Build(court, canvas, ui, dialog);
    tutorial->crowdObject = crowd;
    AddSound(*tutorial);

    // The online controller exists only for online matches: it opens the channel as it starts.
    engine::GameObject* onlineObject = nullptr;
    MultiplayerMatchController* online = nullptr;
    if (MatchController::InitParameters().gameMode == GameMode::Multiplayer) {
        onlineObject = engine::GameObject::Create("MultiplayerMatch");
        onlineObject->SetActive(false);
        online = onlineObject->AddComponent<MultiplayerMatchController>();
        match_scene::UseCourt(*online, court);
        online->ui = ui;
        auto* resultDialog =
            engine::GameObject::Create("MultiplayerDialog")->AddComponent<MultiplayerDialog>();
        // The online result gets a dialog view of its own, apart from the one the other two
        // controllers share.
        resultDialog->view = UIDialog::Create(canvas);
        online->multiplayerDialog = resultDialog;
        AddSound(*online);
    }

    engine::GameObject* startObject = engine::GameObject::Create("GameStart");
    startObject->SetActive(false);
    auto* start = startObject->AddComponent<GameStartScript>();
    start->gameMatch = matchObject;
    start->tutorialMatch = &tutorial->gameObject();
    // Null in every mode but multiplayer.
    start->multiplayerMatch = onlineObject;
    start->courtMaterials = courtMaterials;
    // Set all of the start script's fields above this line; the code below already looks for the
    // chosen controller's ball and players.
    startObject->SetActive(true);

    // The controller switched on made its ball and players; they speak through the scene's sound
    // and the ball's trail takes the timing colour.
    MatchController* active = match;
    // An online controller exists only in multiplayer, so its presence decides. Otherwise an
    // active tutorial object means the tutorial was chosen, and the ordinary match is what
    // remains.
    if (online)
        active = online;
    else if (tutorial->gameObject().activeSelf())
        active = tutorial;
    if (active->ball) {
        ui->trail = active->ball->GetComponent<engine::TrailRenderer>();
        active->ball->hitHard = "stroke";
        // The third argument is dropped; only clip and volume reach the controller. The lambda
        // holds a plain pointer, so the controller must outlive every sound the ball or the
        // players ask for.
        active->ball->myAudio = [active](const std::string& clip, float volume, float) {
            active->PlaySound(clip, volume);
        };
    }
    for (PlayerBase* p : active->players)
        p->audio = [active](const std::string& clip, float volume) { active->PlaySound(clip, volume); };
}

}  // namespace game_match_scene
