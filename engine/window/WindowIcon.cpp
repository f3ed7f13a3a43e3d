/*
 * Finds a PNG among the data assets, decodes it and hands it to SDL as the window's icon; a
 * failure at any step leaves the icon as it was and the caller isn't told.
 */
#include "engine/window/WindowIcon.h"

#include <SDL.h>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

void SetWindowIcon(SDL_Window* window, const std::string& resource) {
    if (!window || resource.empty()) return;
    auto path = Resources::Locate(resource);
    if (!path) {
        Log::Warning("[window] No window icon: " + resource + " is not among the data assets");
        return;
    }
    auto image = Image::LoadPng(*path);
    if (!image) return;  // LoadPng said why
    // The surface borrows the pixels rather than copying them, so `image` must outlive it. The
    // pitch is bytes per row: 128 pixels wide gives 512.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height,
                                                              32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("[window] No window icon: ") + SDL_GetError());
        return;
    }
    // SDL copies the pixels into the window system's own icon.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
