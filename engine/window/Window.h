#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. As a frame system of the
// world it reads SDL's events into engine::Input before each frame and draws the render list and
// the 2D overlay after it. Run() is the frame loop at the display's pace.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace engine {

struct WindowConfig {
    std::string title = "Court Hero 3D";
    // Resource path of the window's icon among the data assets.
    std::string icon = "Icons/courthero-128.png";
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
    static constexpr int kMinimumSide = 480;
    // Pixels; 0 opens at the size the player left (with `remember`), else at the default size in
    // the display's units (engine/WindowSettings.h).
    int width = 0, height = 0;
    // A player's own run: the window opens as it was left (its size, fullscreen) and stores its
    // size when it closes. Measured runs (screenshots, frame counts) leave both alone.
    bool remember = false;
    bool vsync = true;
    bool resizable = true;
    // Shows the frame-time readout from the start (F3 toggles it at any time).
    bool stats = false;
    // Frames to run before Run() returns; 0 runs until the player quits.
    long long frames = 0;
    // Written after the last frame when set.
    std::optional<std::filesystem::path> screenshot;
    // Without a stored 3D resolution, the first 3D frames are measured at 100 % and the scale
    // they call for is stored (RenderScale); the game's own runs ask for it, measured runs do not.
    bool chooseRenderScale = false;
};

class Window {
public:
    // Why no window can be opened here, or nothing when a display is usable. No DISPLAY or
    // WAYLAND_DISPLAY and no explicit SDL_VIDEODRIVER=offscreen means there is nowhere to show
    // a window; SDL would fall back to an invisible one, so we refuse instead.
    static std::optional<std::string> DisplayProblem();

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and the GL context and joins the world's frame systems; false with a
    // one-line reason in `error`.
    bool Open(const WindowConfig& config, std::string& error);
    void Close();
    bool isOpen() const;

    // Frames at the display's pace until quit (or the configured frame count), then the
    // screenshot; returns the process exit code (non-zero when the screenshot failed).
    int Run();
    // Ticks the world one frame with the given real frame time (tests, benchmarks).
    void Step(double realDelta);
    // Draws the world as it is now, without advancing it, and returns the picture.
    Image RenderNow();
    // The picture on the screen as the frames left it, without drawing (tests). Meaningful where
    // a swap leaves the picture in place, which redrawsOnlyWhatChanged() tells.
    Image ReadScreen();
    bool redrawsOnlyWhatChanged() const;
    // Frames that drew something; a screen of widgets that showed nothing new draws nothing.
    std::uint64_t framesDrawn() const;
    // Draws with the renderer's plain path (one general program, no face culling): the picture
    // the fast path must match.
    void SetReferenceRendering(bool on);
    bool quitRequested() const;
    const std::string& videoDriver() const;

    // Switches and stores the choice (engine::WindowSettings), as F11 does.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // The window's size on the desktop (not the drawable's pixels), as it was opened or resized.
    glm::ivec2 size() const;

    // Screen sleep: the match keeps the screen awake; menus let it sleep. Works before the
    // window opens (applied when it does).
    static void SetScreenSleepAllowed(bool allowed);
    static bool screenSleepAllowed();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
