#pragma once
// Builders of the menu scene's screens that are laid out apart from their logic.
namespace engine {
class Component;
}
class MainMenuLayer;
class MultiplayerSelectLayer;

namespace menu_layouts {
MainMenuLayer* BuildMainMenu(engine::Component* canvas);
MultiplayerSelectLayer* BuildMultiplayerSelect(engine::Component* canvas);
}  // namespace menu_layouts
