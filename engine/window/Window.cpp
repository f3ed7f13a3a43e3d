#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/FrameStats.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Overlay2D.h"
#include "engine/Paths.h"
#include "engine/Shell.h"
#include "engine/WindowSettings.h"
#include "engine/World.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderScale.h"
#include "engine/window/GlApi.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/InputPump.h"
#include "engine/window/OverlayDamage.h"
#include "engine/window/WindowIcon.h"

namespace engine {
namespace {
bool& SleepAllowed() {
    static bool allowed = true;
    return allowed;
}
// Does nothing until SDL's video part is running. Open calls it again then, which applies a choice
// made before the window existed.
void ApplyScreenSleep() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SleepAllowed())
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
// "4.5 (Core Profile) Mesa 22.3.6" or "OpenGL ES 3.2 Mesa 22.3.6".
bool VersionAtLeast(const char* version, int major, int minor) {
    if (!version) return false;
    // Skips a text prefix up to the first digit, so "OpenGL ES 3.2 Mesa 22.3.6" is read as 3 and
    // 2. A string without digits fails the sscanf and gives false.
    const char* p = version;
    while (*p && (*p < '0' || *p > '9')) ++p;
    int ma = 0, mi = 0;
    if (std::sscanf(p, "%d.%d", &ma, &mi) != 2) return false;
    // A higher major version wins whatever the minor: 4.0 passes a check for 3.3.
    return ma > major || (ma == major && mi >= minor);
}
}  // namespace

struct Window::Impl : FrameSystem {
    WindowConfig config;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string driver;
    gl::Api api;
    gl::GlRenderer renderer;
    RenderFrame frame;
    DrawList2D overlay;
    InputPump input;
    std::uint64_t registeredGeneration = 0;
    bool registered = false;
    bool quit = false;
    bool fullscreen = false;
    bool capture = false;
    bool offscreen = false;
    std::optional<Image> captured;
    // The frame being measured; Run() completes and records it after its pacing sleep.
    FrameTiming timing;
    Uint64 stepStart = 0;
    bool inRun = false;
    // What a screen of 2D widgets alone last showed, so the next frame draws only what changed
    // (nothing at all when nothing did); a 3D frame is drawn whole every time.
    DrawList2D shown;
    TextureVersions shownTextures;
    bool redrawAll = true;
    bool drawnThisFrame = false;
    std::uint64_t framesDrawn = 0;
    // The swap leaves the screen's picture in place (found out when the window opens), and the
    // screen now shows `shown`.
    bool swapKeepsPicture = false;
    bool widgetsOnScreen = false;
    glm::ivec2 shownScreen{0};

    // Whether a swap leaves the picture that was swapped in the buffer drawn next (a copy, as
    // software rasterisers and pbuffers do, rather than an exchange of buffers): then a frame that
    // changed a few widgets redraws just their rectangle on the screen. Two frames of known
    // colours tell; an exchange never gives both back.
    bool ProbeSwapKeepsPicture() {
        const glm::ivec2 screen = DrawableSize();
        const glm::vec4 colours[2] = {{0.25f, 0.5f, 0.75f, 1.0f}, {0.75f, 0.25f, 0.5f, 1.0f}};
        bool kept = true;
        for (const glm::vec4& c : colours) {
            renderer.ClearScreen(screen, c);
            SDL_GL_SwapWindow(window);
            std::uint8_t px[4] = {};
            api.ReadPixels(screen.x / 2, screen.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
            for (int i = 0; i < 3; ++i)
                if (std::abs(px[i] - static_cast<int>(c[i] * 255.0f + 0.5f)) > 2) kept = false;
        }
        renderer.ClearScreen(screen, {0.0f, 0.0f, 0.0f, 1.0f});
        SDL_GL_SwapWindow(window);
        return kept;
    }
    double titleShownAt = -1.0;
    bool titleHasStats = false;

    static double Ms(Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // The readout also goes in the title bar, twice a second so it stays legible.
    void ShowStatsInTitle() {
        if (!FrameStats::shown()) {
            if (titleHasStats) SDL_SetWindowTitle(window, config.title.c_str());
            titleHasStats = false;
            return;
        }
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
        // The first call after the readout is turned on goes through at once; later ones wait half
        // a second.
        if (titleHasStats && now - titleShownAt < 0.5) return;
        titleShownAt = now;
        titleHasStats = true;
        SDL_SetWindowTitle(window, (config.title + "  " + FrameStats::Describe(FrameStats::last())).c_str());
    }

    glm::ivec2 DrawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {std::max(w, 1), std::max(h, 1)};
    }

    // The world may have been reset (a test, a restart) since we joined it.
    void Join() {
        if (registered && registeredGeneration == World::Generation()) return;
        World::Current().AddFrameSystem(this);
        registered = true;
        registeredGeneration = World::Generation();
    }
    void Leave() {
        if (registered && registeredGeneration == World::Generation())
            World::Current().RemoveFrameSystem(this);
        registered = false;
    }

    void BeginFrame() override {
        InputPump::Events ev = input.Poll(window);
        if (ev.redraw) redrawAll = true;
        if (ev.quit) quit = true;
        if (ev.toggleFullscreen) WindowSettings::SetFullscreen(!fullscreen);
        if (ev.toggleStats) FrameStats::SetShown(!FrameStats::shown());
        if (ev.pauseChanged) {
            for (Component* c : World::Current().FindObjectsOfType<Component>())
                if (!c->destroyed()) c->OnApplicationPause(ev.paused);
        }
    }

    void EndFrame() override {
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        if (stepStart) timing.updateMs = Ms(stepStart, drawStart);
        // A picture to be read back is drawn whole, whatever changed.
        drawnThisFrame = Draw(capture);
        if (capture) {
            captured = renderer.ReadPixels(DrawableSize());
            capture = false;
        }
        const Uint64 swapStart = SDL_GetPerformanceCounter();
        if (drawnThisFrame) {
            ++framesDrawn;
            SDL_GL_SwapWindow(window);
            // Nothing paces an offscreen surface: without waiting, frames queue up in the driver
            // faster than it draws them and memory grows without bound. Waiting for the frame
            // before lets this one draw while the next is built.
            if (offscreen) renderer.KeepOneFrameInFlight();
        }
        timing.waitMs = Ms(swapStart, SDL_GetPerformanceCounter());
        ShowStatsInTitle();
    }

    // False when nothing was drawn: a screen of 2D widgets showing what it showed before.
    bool Draw(bool whole) {
        glm::ivec2 screen = DrawableSize();
        Input::SetScreenSize(screen.x, screen.y);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        BuildRenderFrame(frame, screen);
        Overlay2D::BuildAll(overlay, screen);
        const Uint64 t1 = SDL_GetPerformanceCounter();
        renderer.ResetCounts();
        timing.drawListMs = Ms(t0, t1);
        bool drawn = true;
        if (!frame.passes.empty()) {
            renderer.Draw(frame, RenderScale::factor());
            renderer.DrawOverlay(overlay, screen);
            renderer.DropKeptPicture();
            widgetsOnScreen = false;
        } else {
            drawn = DrawWidgetsOnly(screen, whole || redrawAll);
        }
        redrawAll = false;
        renderer.EndFrame();
        timing.submitMs = Ms(t1, SDL_GetPerformanceCounter());
        timing.triangles = renderer.triangles();
        timing.drawCalls = renderer.drawCalls();
        return drawn;
    }

    bool DrawWidgetsOnly(glm::ivec2 screen, bool whole) {
        TextureVersions textures = TexturesOf(overlay);
        std::optional<glm::ivec4> damage;
        const bool kept = !whole && (swapKeepsPicture ? widgetsOnScreen && shownScreen == screen
                                                      : renderer.keptPictureValid(screen));
        if (kept) {
            damage = ChangedRect(shown, shownTextures, overlay, textures, screen);
            if (damage->z <= 0 || damage->w <= 0) return false;
        }
        if (!renderer.DrawKeptOverlay(overlay, screen, damage ? &*damage : nullptr, swapKeepsPicture)) {
            renderer.ClearScreen(screen, {0.0f, 0.0f, 0.0f, 1.0f});
            renderer.DrawOverlay(overlay, screen);
        }
        widgetsOnScreen = true;
        shownScreen = screen;
        shown.quads = overlay.quads;
        shownTextures = std::move(textures);
        return true;
    }

    bool SetFullscreen(bool on) {
        if (!window) return false;
        if (on == fullscreen) return true;
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("[window] Fullscreen switch failed: ") + SDL_GetError());
            return false;
        }
        fullscreen = on;
        return true;
    }

    // The display's DPI as SDL reports it (on X11 the desktop's Xft.dpi when set, else the
    // screen's measured size), unless the environment says otherwise.
    static float MeasureDisplayScale() {
        if (const char* forced = std::getenv("COURTHERO_DISPLAY_SCALE"); forced && *forced) {
            char* end = nullptr;
            const float scale = std::strtof(forced, &end);
            if (end != forced && *end == '\0' && scale >= 1.0f && scale <= 4.0f) return scale;
            Log::Warning(std::string("[window] COURTHERO_DISPLAY_SCALE=") + forced +
                         " is not a scale from 1 to 4; the display's own is used");
        }
        float ddpi = 0.0f, hdpi = 0.0f, vdpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) != 0) return 1.0f;
        return WindowSettings::ScaleForDpi(hdpi);
    }

    // The size asked for, else the game's own size in the display's units, kept on the display.
    glm::ivec2 WindowSize() const {
        if (config.width > 0 && config.height > 0) return {config.width, config.height};
        if (config.remember)
            if (std::optional<glm::ivec2> left = WindowSettings::storedSize()) return *left;
        const float scale = WindowSettings::displayScale();
        glm::ivec2 size{static_cast<int>(WindowConfig::kDefaultWidth * scale),
                        static_cast<int>(WindowConfig::kDefaultHeight * scale)};
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // A screen too small for it gets the largest window of the same shape that fits.
            const float fit = std::min(
                {1.0f, static_cast<float>(usable.w) / size.x, static_cast<float>(usable.h) / size.y});
            size = glm::ivec2(glm::vec2(size) * fit);
        }
        return glm::max(size, glm::ivec2(1));
    }

    bool CreateContext(bool es, std::string& error) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags =
            SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
        const glm::ivec2 size = WindowSize();
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, flags);
        if (!window) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        const char* missing = nullptr;
        if (!gl::Load(api, &missing)) {
            error = std::string("the OpenGL driver lacks ") + missing;
        } else {
            auto version = reinterpret_cast<const char*>(api.GetString(GL_VERSION));
            if (!VersionAtLeast(version, 3, es ? 0 : 3)) {
                error = std::string("OpenGL ") + (es ? "ES 3.0" : "3.3") + " is needed, the driver gives " +
                        (version ? version : "none");
            } else if (renderer.Init(&api, es ? gl::Dialect::Es30 : gl::Dialect::Core33, error)) {
                return true;
            }
        }
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        return false;
    }
};

namespace {
// Mappings of controllers SDL's own list lacks, one SDL mapping a line, from the settings folder.
void LoadControllerMappings() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    const std::filesystem::path file = Paths::ConfigPath() / "gamecontrollerdb.txt";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0)
        Log::Warning("[window] Controller mappings in " + file.string() + " not read: " + SDL_GetError());
    else
        Log::Info("[window] " + std::to_string(added) + " controller mappings from " + file.string());
}
}  // namespace

std::optional<std::string> Window::DisplayProblem() {
    if (EnvSet("SDL_VIDEODRIVER")) return std::nullopt;  // an explicit choice; SDL reports its own failure
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return std::nullopt;
    return "no display available (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless, or set "
           "SDL_VIDEODRIVER=offscreen to render without a screen";
}

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() {
    Close();
}

bool Window::Open(const WindowConfig& config, std::string& error) {
    Close();
    if (auto problem = DisplayProblem()) {
        error = *problem;
        return false;
    }
    Impl& s = *impl_;
    s.config = config;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Controllers are a nicety: without them the game still runs on touch, mouse and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("[window] No game controllers: ") + SDL_GetError());
    WindowSettings::SetDisplayScale(Impl::MeasureDisplayScale());
    LoadControllerMappings();
    const char* drv = SDL_GetCurrentVideoDriver();
    s.driver = drv ? drv : "";
    s.offscreen = s.driver == "offscreen";
    if (s.driver == "offscreen" && !EnvIs("SDL_VIDEODRIVER", "offscreen")) {
        // SDL fell back to a window nobody can see; say so rather than "run" invisibly.
        error = "no usable display (the video system fell back to an invisible window); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    std::string coreError;
    if (!s.CreateContext(false, coreError)) {
        std::string esError;
        if (!s.CreateContext(true, esError)) {
            error = coreError + "; " + esError;
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        Log::Warning("[window] No OpenGL 3.3 core context (" + coreError + "); using OpenGL ES 3.0");
    }
    SetWindowIcon(s.window, config.icon);
    // Every screen lays out from 480 units on a side (a tall phone-like window) upwards; a window
    // asked for smaller keeps its size.
    const glm::ivec2 opened = s.WindowSize();
    const int least = std::min(
        {static_cast<int>(WindowConfig::kMinimumSide * WindowSettings::displayScale()), opened.x, opened.y});
    SDL_SetWindowMinimumSize(s.window, least, least);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    s.swapKeepsPicture = s.ProbeSwapKeepsPicture();
    s.redrawAll = true;
    s.widgetsOnScreen = false;
    if (config.stats) FrameStats::SetShown(true);
    SDL_StopTextInput();  // only while a text field has focus
    ApplyScreenSleep();
    glm::ivec2 size = s.DrawableSize();
    Input::SetScreenSize(size.x, size.y);
    s.input.Reset();
    s.quit = false;
    s.Join();
    auto renderer = reinterpret_cast<const char*>(s.api.GetString(GL_RENDERER));
    auto version = reinterpret_cast<const char*>(s.api.GetString(GL_VERSION));
    // SDL's opener hands the address to the desktop's own opener and returns; it never waits for
    // the browser.
    Shell::SetClipboardHandler(
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    Shell::SetUrlHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    WindowSettings::SetFullscreenHandler([&s](bool on) { return s.SetFullscreen(on); });
    if (config.remember && WindowSettings::fullscreen()) s.SetFullscreen(true);
    Shell::SetScreenshotHandler([this]() -> std::optional<Image> {
        Image shot = RenderNow();
        if (shot.empty()) return std::nullopt;
        return shot;
    });
    Log::Info("[window] Opened " + std::to_string(size.x) + "x" + std::to_string(size.y) +
              " on video driver '" + s.driver + "', " + (renderer ? renderer : "?") + ", OpenGL " +
              (version ? version : "?") + ", display scale " +
              std::to_string(WindowSettings::displayScale()) +
              (s.swapKeepsPicture ? "; menus redraw what changed" : ""));
    return true;
}

void Window::Close() {
    Impl& s = *impl_;
    if (!s.window) return;
    // The size the player leaves is the next run's (a fullscreen window keeps the one before).
    if (s.config.remember && !s.fullscreen) WindowSettings::StoreSize(size());
    s.Leave();
    Shell::SetClipboardHandler(nullptr);
    Shell::SetUrlHandler(nullptr);
    Shell::SetScreenshotHandler(nullptr);
    WindowSettings::SetFullscreenHandler(nullptr);
    SDL_GL_MakeCurrent(s.window, s.context);
    s.renderer.Shutdown();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    s.input.CloseControllers();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::isOpen() const {
    return impl_->window != nullptr;
}
bool Window::quitRequested() const {
    return impl_->quit;
}
void Window::SetReferenceRendering(bool on) {
    impl_->renderer.SetReferencePath(on);
}
const std::string& Window::videoDriver() const {
    return impl_->driver;
}
void Window::SetFullscreen(bool on) {
    WindowSettings::SetFullscreen(on);
}
bool Window::fullscreen() const {
    return impl_->fullscreen;
}
glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::Step(double realDelta) {
    if (!isOpen()) return;
    Impl& s = *impl_;
    s.Join();
    s.timing = {};
    s.stepStart = SDL_GetPerformanceCounter();
    World::Current().Tick(realDelta);
    // Outside Run no sleep follows, so the frame is complete here.
    if (!s.inRun) {
        s.timing.frameMs = Impl::Ms(s.stepStart, SDL_GetPerformanceCounter());
        FrameStats::Record(s.timing);
    }
    s.stepStart = 0;
}

Image Window::ReadScreen() {
    if (!isOpen()) return {};
    return impl_->renderer.ReadPixels(impl_->DrawableSize());
}
bool Window::redrawsOnlyWhatChanged() const {
    return impl_->swapKeepsPicture;
}
std::uint64_t Window::framesDrawn() const {
    return impl_->framesDrawn;
}

Image Window::RenderNow() {
    if (!isOpen()) return {};
    impl_->Draw(true);
    return impl_->renderer.ReadPixels(impl_->DrawableSize());
}

namespace {
void ChooseRenderScale(std::vector<double> frameMs, double periodMs) {
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2),
                     frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    const int percent = RenderScale::ForFrameTime(median, periodMs);
    RenderScale::Choose(percent);
    char line[200];
    std::snprintf(
        line, sizeof line,
        "[window] The first 3D frames took %.1f ms (median of %zu, at 100 %%, a frame every %.1f ms "
        "on this display): the 3D view is drawn at %d %% from now on (the game settings change it)",
        median, frameMs.size(), periodMs, percent);
    Log::Info(line);
}
}  // namespace

// The longest a resting screen goes without an update (well under the longest frame step, a third
// of a second, so no game time is lost to a rest).
constexpr double kRestPoll = 0.1;

int Window::Run() {
    Impl& s = *impl_;
    if (!isOpen()) return 1;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_DisplayMode mode;
    int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double framePeriod = 1.0 / refresh;
    Uint64 last = SDL_GetPerformanceCounter();
    double delta = framePeriod;  // the first frame has no previous one to measure from
    long long frames = 0;
    s.inRun = true;
    // The first 3D frames after a warm-up (uploads, shader builds), at 100 %, choose the 3D
    // resolution when the player has none yet.
    constexpr int kWarmUp = 60, kMeasured = 120;
    const bool measure = s.config.chooseRenderScale && !RenderScale::chosen();
    std::vector<double> measured;
    int threeDFrames = 0;
    while (!s.quit && !Application::quitRequested() && (s.config.frames <= 0 || frames < s.config.frames)) {
        s.capture = s.config.screenshot && frames + 1 == s.config.frames;
        Step(delta);
        ++frames;
        Uint64 now = SDL_GetPerformanceCounter();
        double spent = (now - last) / frequency;
        if (measure && measured.size() < kMeasured && !s.frame.passes.empty() && ++threeDFrames > kWarmUp) {
            measured.push_back(spent * 1000.0);
            if (measured.size() == kMeasured) ChooseRenderScale(measured, framePeriod * 1000.0);
        }
        // Without a working vsync (virtual displays) the loop would spin; keep to the display's rate.
        if (s.config.frames <= 0 && spent < framePeriod - 0.001) {
            const Uint64 sleepStart = now;
            SDL_Delay(static_cast<Uint32>((framePeriod - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
            spent = (now - last) / frequency;
            s.timing.waitMs += Impl::Ms(sleepStart, now);
        }
        // A screen of widgets that showed nothing new rests: until input comes, or the world's
        // next timed change, looking again within kRestPoll for what only an update can tell (a
        // download arrived, a timer counted in updates ran out).
        if (s.config.frames <= 0 && !s.drawnThisFrame && s.frame.passes.empty()) {
            World& world = World::Current();
            const double due = world.NextFrameDue() - world.clocks().realtime;
            const double until = std::clamp(due, framePeriod, kRestPoll);
            if (spent < until - 0.001) {
                const Uint64 restStart = now;
                SDL_WaitEventTimeout(nullptr, static_cast<int>((until - spent) * 1000.0));
                now = SDL_GetPerformanceCounter();
                spent = (now - last) / frequency;
                s.timing.waitMs += Impl::Ms(restStart, now);
            }
        }
        s.timing.frameMs = spent * 1000.0;
        FrameStats::Record(s.timing);
        delta = spent;
        last = now;
    }
    s.inRun = false;
    if (s.quit || Application::quitRequested()) {
        for (Component* c : World::Current().FindObjectsOfType<Component>())
            if (!c->destroyed()) c->OnApplicationQuit();
    }
    if (s.config.screenshot) {
        if (!s.captured) s.captured = RenderNow();  // quit before the last frame: take what is there
        if (!s.captured->SavePng(*s.config.screenshot)) {
            Log::Error("[window] Cannot write the screenshot " + s.config.screenshot->string());
            return 1;
        }
        Log::Info("[window] Screenshot of frame " + std::to_string(frames) + " written to " +
                  s.config.screenshot->string());
    }
    return 0;
}

void Window::SetScreenSleepAllowed(bool allowed) {
    SleepAllowed() = allowed;
    ApplyScreenSleep();
}
bool Window::screenSleepAllowed() {
    return SleepAllowed();
}

}  // namespace engine
