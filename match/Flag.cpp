/*
 * Finds the opponent's flag picture from the country number in the match parameters and puts it on
 * a material; when either is lacking, the object is shrunk to nothing and moved far down. The
 * parameters must be filled in before Awake runs.
 */
#include "match/Flag.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "match/MatchController.h"
#include "players/data/GameConstants.h"

std::string Flag::PictureFor(int flag) {
    const GameConstants* constants = GameConstants::Instance();
    // Without constants the name is empty, and Awake then skips the load.
    if (!constants) return {};
    return "Flags/" + constants->CountryForFlag(static_cast<GameConstants::Flags>(flag)).spriteName;
}

void Flag::Awake() {
    // A material given beforehand wins over the renderer's.
    if (!material)
        if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = renderer->material;
    const std::string picture = PictureFor(MatchController::InitParameters().player2Flag);
    std::shared_ptr<const engine::Image> image = picture.empty() ? nullptr : engine::Textures::Load(picture);
    if (!image || !material) {
        // Out of every camera's sight: an empty frame would look like a missing asset.
        if (!image) engine::Log::Warning("No flag picture " + picture + " for the opponent");
        transform().SetPosition({0.0f, -100.0f, 0.0f});
        transform().SetLocalScale(glm::vec3(0.0f));
        shown_ = false;
        return;
    }
    material->SetMainTexture(image);
    shown_ = true;
}
