// The players of a single-device match: a person against a computer player, or two people in
// split screen, each with a camera of its own on its half of the screen (SplitScreenView).
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/SplitScreenView.h"
#include "match/SwipeCue.h"
#include "players/AiPlayer.h"
#include "players/HumanPlayer.h"
#include "players/data/CharacterLook.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"

namespace {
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

}  // namespace

void GameMatchController::MakePlayers() {
    players_.clear();
    person_ = nullptr;
    if (InitParameters().gameMode == GameMode::SplitScreen) {
        MakeSplitScreenPlayers();
        return;
    }
    HumanPlayer* human = MakeHuman(setup.characterTemplate, "Player1");
    engine::GameObject* o = setup.characterTemplate ? setup.characterTemplate("Player2") : nullptr;
    AiPlayer* computer = o ? o->AddComponent<AiPlayer>() : nullptr;
    if (!human || !computer) return;
    players_ = {human, computer};
    person_ = human;
    const MatchParameters& p = InitParameters();
    human->Init(this, 0, -1, setup.camera, playerDisplay());
    human->showSwipeCue = swipe_cue::ShownFor(p);
    computer->Init(this, 1, +1, PlayerDeffinition::instance().definitionForIndex(p.playerDefIndex()), human,
                   p.player2Flag);
    computer->display = playerDisplay();
}

void GameMatchController::MakeSplitScreenPlayers() {
    if (!setup.camera) {
        engine::Log::Error("GameMatchController: split screen needs the scene camera");
        return;
    }
    HumanPlayer* first = MakeHuman(setup.characterTemplate, "Player1");
    HumanPlayer* second = MakeHuman(setup.characterTemplate, "Player2");
    if (!first || !second) return;
    players_ = {first, second};
    person_ = first;
    first->Init(this, 0, -1, setup.camera, playerDisplay());

    CameraController* other =
        split_screen::MakeHalves(*setup.camera, splitScreenLayout() == SplitScreenLayout::Desktop);
    AddCamera(other);
    second->Init(this, 1, +1, other, playerDisplay());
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
}
