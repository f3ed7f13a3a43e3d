#pragma once
// Connects the game data that changes how things look (character looks, racket textures) to the
// renderer's objects. The data libraries do not draw; the program installs these once at start.
namespace drawing_hooks {
void Install();
}
