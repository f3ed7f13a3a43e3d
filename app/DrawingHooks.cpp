/*
 * Fills the two hooks through which game data reaches the renderer: a look goes to the character
 * view, a racket texture to the paddle's material.
 */
#include "app/DrawingHooks.h"

#include "app/CharacterView.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "players/data/CharacterLook.h"
#include "shop/catalogue/RacketItem.h"

namespace drawing_hooks {

void Install() {
    CharacterLook::paintLook() = [](engine::GameObject& player, const CharacterLook::LookDescriptor& look) {
        characters::ApplyLook(player, look);
    };
    RacketItem::paddlePainter() = [](engine::GameObject& paddle, const std::string& texture) {
        auto* renderer = paddle.GetComponent<engine::MeshRenderer>();
        // A paddle without a renderer or material stays as it is.
        if (renderer && renderer->material) renderer->material->SetMainTexture(texture);
    };
}

}  // namespace drawing_hooks
