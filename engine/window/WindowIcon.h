#pragma once
// The picture the desktop shows for the window (task bar, window switcher), from the data assets.
#include <string>

struct SDL_Window;

namespace engine {

// Missing or unreadable, the window keeps the desktop's default icon and the log says why.
void SetWindowIcon(SDL_Window* window, const std::string& resource);

}  // namespace engine
