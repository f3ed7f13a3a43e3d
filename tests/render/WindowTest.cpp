// The windowed backend with SDL's offscreen driver: the showcase as a person would see it, the
// input SDL delivers, focus changes, and the refusal to run without a display.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/Showcase.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Scenes.h"
#include "engine/WindowSettings.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScale.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "engine/window/Window.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class WindowTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // No generated textures: every surface shows its plain material colour, so colours are known.
        Paths::OverrideDataRoots({dataDir() / "no-assets"});
        Textures::Clear();
        ASSERT_TRUE(ui2d::Font::Initialize());
        WindowConfig config;
        config.width = 480;
        config.height = 270;
        config.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(config, error)) << error;
    }
    void TearDown() override {
        World::Reset();
        window.Close();
        Textures::Clear();
        TestWorld::TearDown();
    }
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    Window window;
};

// Keeps the video system and the GL library loaded for the whole run. Each window closing would
// otherwise unload Mesa's driver, and the allocations it keeps for the process would be reported
// from modules that are gone, out of reach of the leak suppressions.
class VideoForTheWholeRun : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};
const auto* const kVideo = ::testing::AddGlobalTestEnvironment(new VideoForTheWholeRun);

struct Region {
    int x0, y0, x1, y1;  // image pixels, top row 0, exclusive ends
};

int CountDifferent(const Image& a, const Image& b, Region r) {
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
            const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
        }
    return n;
}

glm::vec3 MeanColour(const Image& img, Region r) {
    glm::vec3 sum(0.0f);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            sum += glm::vec3(p[0], p[1], p[2]);
        }
    return sum / static_cast<float>((r.x1 - r.x0) * (r.y1 - r.y0));
}

// Renders again with one object hidden and counts what changed in each half of the picture.
struct HalfDiff {
    int top, bottom;
};
HalfDiff WithoutObject(Window& w, GameObject* go, const Image& full) {
    go->SetActive(false);
    Image without = w.RenderNow();
    go->SetActive(true);
    int h = full.height, wd = full.width;
    return {CountDifferent(full, without, {0, 0, wd, h / 2}),
            CountDifferent(full, without, {0, h / 2, wd, h})};
}
}  // namespace

TEST_F(WindowTest, ShowcaseScreenshotShowsTableCharactersAndChineseLabel) {
    scenes::RegisterAll();
    ASSERT_TRUE(Scenes::LoadSceneNow(showcase::kSceneName));
    for (int i = 0; i < 3; ++i) window.Step(1.0 / 60.0);
    auto png = dataDir() / "showcase.png";
    ASSERT_TRUE(window.RenderNow().SavePng(png));
    std::optional<Image> shot = Image::LoadPng(png);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 480);
    ASSERT_EQ(shot->height, 270);
    auto* rally = World::Current().FindObjectOfType<showcase::ShowcaseRally>();
    ASSERT_NE(rally, nullptr);

    // The table's blue fills the middle of the picture.
    Region middle{200, 120, 280, 150};
    int blue = 0, total = 0;
    for (int y = middle.y0; y < middle.y1; ++y)
        for (int x = middle.x0; x < middle.x1; ++x, ++total) {
            const std::uint8_t* p = shot->pixel(x, y);
            if (p[2] > p[0] + 40 && p[2] > p[1] + 20) ++blue;
        }
    EXPECT_GT(blue, total * 7 / 10) << blue << " of " << total;
    EXPECT_GT(WithoutObject(window, rally->tableTop, *shot).bottom, 480 * 135 / 10);

    // The near player is drawn in the lower half, the far one in the upper half.
    HalfDiff nearPlayer = WithoutObject(window, rally->players[0], *shot);
    HalfDiff farPlayer = WithoutObject(window, rally->players[1], *shot);
    EXPECT_GT(nearPlayer.bottom, 300);
    EXPECT_LT(nearPlayer.top, nearPlayer.bottom / 10);
    EXPECT_GT(farPlayer.top, 60);
    EXPECT_LT(farPlayer.bottom, farPlayer.top / 10);

    // The headline's letters put pixels into its rectangle.
    ASSERT_NE(rally->headline, nullptr);
    EXPECT_EQ(rally->headline->text(), "继续保持 你赢了！ 比分 1:0");
    glm::vec4 r = rally->headline->screenRect();  // x, y from the bottom, w, h
    Region label{static_cast<int>(r.x), static_cast<int>(270 - r.y - r.w), static_cast<int>(r.x + r.z),
                 static_cast<int>(270 - r.y)};
    ASSERT_GT(label.x1 - label.x0, 50);
    rally->headline->gameObject().SetActive(false);
    Image noLabel = window.RenderNow();
    rally->headline->gameObject().SetActive(true);
    int inLabel = CountDifferent(*shot, noLabel, label);
    EXPECT_GT(inLabel, 400);
    EXPECT_EQ(CountDifferent(*shot, noLabel, {0, 0, 480, 270}), inLabel);  // and nowhere else
}

// Below full scale the 3D view still fills the screen, stretched from a smaller picture, while the
// 2D display over it is drawn at the screen's own resolution.
TEST_F(WindowTest, AScaledThreeDViewFillsTheScreenUnderAFullSizeDisplay) {
    scenes::RegisterAll();
    ASSERT_TRUE(Scenes::LoadSceneNow(showcase::kSceneName));
    auto* canvas = GameObject::Create("Marks")->AddComponent<ui2d::Canvas>();
    canvas->sortOrder = 100;  // over the showcase's own display
    auto* mark = ui2d::CreateWidget<ui2d::Panel>(canvas, "Mark");
    mark->SetAnchor(ui2d::Anchor::BottomLeft, {70, 50});
    mark->size = {330, 210};  // odd sizes: no edge falls on a pixel of a quarter-size picture
    mark->drawBackground = true;
    mark->color = {1.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 3; ++i) window.Step(1.0 / 60.0);
    const Image full = window.RenderNow();
    for (int percent : {75, 50}) {
        RenderScale::Choose(percent);
        const Image shot = window.RenderNow();
        ASSERT_EQ(shot.width, full.width);
        ASSERT_EQ(shot.height, full.height);
        // The display's mark, pixel for pixel.
        const glm::vec4 r = mark->screenRect();  // from the bottom
        const Region onMark{static_cast<int>(r.x) + 1, full.height - static_cast<int>(r.y + r.w) + 1,
                            static_cast<int>(r.x + r.z) - 1, full.height - static_cast<int>(r.y) - 1};
        ASSERT_GT(onMark.x1 - onMark.x0, 50);
        EXPECT_EQ(CountDifferent(full, shot, onMark), 0) << percent;
        for (int y = onMark.y0; y < onMark.y1; ++y)
            for (int x = onMark.x0; x < onMark.x1; ++x)
                ASSERT_EQ(shot.pixel(x, y)[1], 0) << percent << " at " << x << "," << y;
        // The 3D view: the same picture, only softer, edge to edge: each part of a grid over the
        // screen keeps its average colour.
        const int cols = 6, rows = 4;
        for (int gy = 0; gy < rows; ++gy)
            for (int gx = 0; gx < cols; ++gx) {
                const Region cell{gx * full.width / cols, gy * full.height / rows,
                                  (gx + 1) * full.width / cols, (gy + 1) * full.height / rows};
                EXPECT_LT(glm::length(MeanColour(full, cell) - MeanColour(shot, cell)), 12.0f)
                    << percent << " in cell " << gx << "," << gy;
            }
    }
    RenderScale::Choose(100);
    EXPECT_EQ(CountDifferent(full, window.RenderNow(), {0, 0, full.width, full.height}), 0);
}

// A picture that can be made again lets its pixels go once uploaded; when its texture has been
// dropped after going unused, it is made again and draws as before.
TEST_F(WindowTest, ATextureThatGaveUpItsPixelsIsMadeAgainWhenUploadedAnew) {
    GameObject::Create("Eye")->AddComponent<Camera>();  // frames with a view count for keeping textures
    auto image = std::make_shared<Image>(8, 8, 0x20C040FFu);
    int remade = 0;
    image->remake = [&remade](Image& picture) {
        ++remade;
        picture.rgba = Image(picture.width, picture.height, 0x20C040FFu).rgba;
        return true;
    };
    auto* canvas = GameObject::Create("UI")->AddComponent<ui2d::Canvas>();
    auto* sprite = ui2d::CreateWidget<ui2d::Sprite>(canvas, "Picture");
    sprite->SetImage(image);
    sprite->size = {200, 120};
    const Image first = window.RenderNow();
    EXPECT_TRUE(image->rgba.empty());
    EXPECT_EQ(image->width, 8);
    const std::uint8_t* middle = first.pixel(first.width / 2, first.height / 2);
    EXPECT_NEAR(middle[0], 0x20, 2);
    EXPECT_NEAR(middle[1], 0xC0, 2);
    EXPECT_NEAR(middle[2], 0x40, 2);
    sprite->gameObject().SetActive(false);
    for (int i = 0; i < 310; ++i) window.RenderNow();  // longer than an unused texture is kept
    EXPECT_EQ(remade, 0);
    sprite->gameObject().SetActive(true);
    const Image again = window.RenderNow();
    EXPECT_EQ(remade, 1);
    EXPECT_TRUE(image->rgba.empty());
    EXPECT_EQ(CountDifferent(first, again, {0, 0, first.width, first.height}), 0);
}

// A screen of widgets alone draws only when something on it changed, and then only where: the
// picture left on the screen is the one a whole redraw gives. A 3D view draws every frame.
TEST_F(WindowTest, AScreenOfWidgetsDrawsOnlyWhatChanged) {
    auto* canvas = GameObject::Create("UI")->AddComponent<ui2d::Canvas>();
    auto* back = ui2d::CreateWidget<ui2d::Panel>(canvas, "Back");
    back->SetAnchor(ui2d::Anchor::Stretch);
    back->drawBackground = true;
    back->color = {0.2f, 0.3f, 0.5f, 1.0f};
    auto* card = ui2d::CreateWidget<ui2d::Panel>(canvas, "Card");
    card->drawBackground = true;
    card->size = {200, 120};
    card->color = {0.9f, 0.6f, 0.1f, 0.8f};  // blended over the back
    auto* label = ui2d::Label::Create(canvas, "开始", 40.0f, {0, -200});
    window.Step(1.0 / 60.0);
    const std::uint64_t first = window.framesDrawn();
    for (int i = 0; i < 5; ++i) window.Step(1.0 / 60.0);
    EXPECT_EQ(window.framesDrawn(), first);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved",
         [card] {
             card->SetPosition({130, 40});
         }},
        {"faded", [card] { card->alpha = 0.4f; }},
        {"new text", [label] { label->SetText("再来一局"); }},
        {"hidden", [card] { card->gameObject().SetActive(false); }},
        {"back", [card] { card->gameObject().SetActive(true); }},
    };
    for (const Change& c : changes) {
        c.apply();
        const std::uint64_t before = window.framesDrawn();
        window.Step(1.0 / 60.0);
        EXPECT_EQ(window.framesDrawn(), before + 1) << c.what;
        if (!window.redrawsOnlyWhatChanged()) continue;
        const Image left = window.ReadScreen();
        EXPECT_EQ(CountDifferent(left, window.RenderNow(), {0, 0, left.width, left.height}), 0) << c.what;
        window.Step(1.0 / 60.0);
        EXPECT_EQ(window.framesDrawn(), before + 1) << c.what << ": nothing more to draw";
    }

    World::Reset();
    scenes::RegisterAll();
    ASSERT_TRUE(Scenes::LoadSceneNow(showcase::kSceneName));
    window.Step(1.0 / 60.0);
    const std::uint64_t drawn = window.framesDrawn();
    for (int i = 0; i < 3; ++i) window.Step(1.0 / 60.0);
    EXPECT_EQ(window.framesDrawn(), drawn + 3);
}

TEST_F(WindowTest, TouchesMouseAndKeysBecomeEngineInput) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f);
    window.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::touches()[0];
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_NEAR(t.position.x, 240.0f, 0.5f);
    EXPECT_NEAR(t.position.y, 270.0f * 0.75f, 0.5f);  // origin at the bottom

    finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    finger(SDL_FINGERMOTION, 777, 0.6f, 0.25f);
    window.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::touches()[0].deltaPosition.x, 48.0f, 0.5f);
    EXPECT_EQ(Input::touches()[1].fingerId, 1);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Began);

    // A finger lifted in the frame it touched still begins before it ends.
    finger(SDL_FINGERUP, 777, 0.6f, 0.25f);
    finger(SDL_FINGERDOWN, 9, 0.3f, 0.3f);
    finger(SDL_FINGERUP, 9, 0.3f, 0.3f);
    window.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::touches()[2].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[2].fingerId, 2);  // id 0 is still reported, as Ended
    finger(SDL_FINGERDOWN, 10, 0.3f, 0.3f);
    window.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touches()[2].fingerId, 0);  // freed once its end was reported

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 10;
    button.button.y = 20;
    push(button);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "你");
    push(text);
    window.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 250));
    EXPECT_EQ(Input::textInput(), "你");
    window.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::textInput(), "");
}

namespace {
struct PauseProbe : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};
}  // namespace

TEST_F(WindowTest, AControllerPluggedInWhileRunningIsReadAndForgottenWhenPulled) {
    // SDL's virtual controller comes and goes through the same device events as a real one. The
    // offscreen window never has the focus, without which SDL holds back a controller's input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    window.Step(1.0 / 60.0);
    ASSERT_EQ(Input::gamepads().size(), 1u);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    window.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::AnyPadDown(PadButton::A));
    EXPECT_TRUE(Input::gamepads()[0].Held(PadButton::DPadDown));
    EXPECT_GT(Input::gamepads()[0].leftStick.x, 0.9f);
    window.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::AnyPadDown(PadButton::A)) << "down only in the frame it went down";
    EXPECT_TRUE(Input::gamepads()[0].Held(PadButton::A));
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    window.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::gamepads().empty());
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(WindowTest, FocusLossPausesEveryComponentOnceAndCancelsTouches) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 5;
    SDL_PushEvent(&down);
    window.Step(1.0 / 60.0);
    auto focus = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    focus(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
    window.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Canceled);
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.Step(1.0 / 60.0);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(Input::touchCount(), 0);
}

// A player's own run opens the window as the last one was left; measured runs (screenshots, frame
// counts) neither take nor leave a size, so they compare like with like.
class RememberedWindow : public testing_support::TestWorld {
protected:
    static WindowConfig Config(bool remember) {
        WindowConfig config;
        config.vsync = false;
        config.remember = remember;
        return config;
    }
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv scale{"COURTHERO_DISPLAY_SCALE", "1"};
};

TEST_F(RememberedWindow, SizeAndFullscreenComeBackAfterARestart) {
    std::string error;
    glm::ivec2 standard{0};  // the default, fitted to the display
    {
        Window w;
        ASSERT_TRUE(w.Open(Config(true), error)) << error;
        standard = w.size();
        ASSERT_NE(standard, glm::ivec2(900, 640));
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 900, 640);
        w.Step(1.0 / 60.0);
        ASSERT_EQ(w.size(), glm::ivec2(900, 640));
        w.Close();
    }
    Restart();
    {
        Window measured;
        ASSERT_TRUE(measured.Open(Config(false), error)) << error;
        EXPECT_EQ(measured.size(), standard);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 700, 500);
        measured.Step(1.0 / 60.0);
        measured.Close();
    }
    {
        Window w;
        ASSERT_TRUE(w.Open(Config(true), error)) << error;
        EXPECT_EQ(w.size(), glm::ivec2(900, 640));
        EXPECT_FALSE(w.fullscreen());
        WindowSettings::SetFullscreen(true);  // as the settings page and the fullscreen key do
        if (!w.fullscreen()) GTEST_SKIP() << "this video driver has no fullscreen";
        EXPECT_TRUE(WindowSettings::fullscreen());
        w.Close();
    }
    // The screen's size a fullscreen window had is not the window's own.
    EXPECT_EQ(WindowSettings::storedSize(), glm::ivec2(900, 640));
    Restart();
    Window w;
    ASSERT_TRUE(w.Open(Config(true), error)) << error;
    EXPECT_TRUE(w.fullscreen());
    w.Close();
}

TEST(WindowlessTest, NoDisplayIsRefusedUnlessOffscreenIsAsked) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), display("DISPLAY", nullptr),
        wayland("WAYLAND_DISPLAY", nullptr);
    std::string problem;
    ASSERT_FALSE(Window::DisplayAvailable(problem));
    EXPECT_NE(problem.find("--headless"), std::string::npos);
    Window w;
    std::string error;
    EXPECT_FALSE(w.Open({}, error));
    EXPECT_EQ(error, problem);
    {
        ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
        std::string none;
        EXPECT_TRUE(Window::DisplayAvailable(none));
        EXPECT_EQ(none, "");
    }
#ifdef COURTHERO_BINARY
    // The program says so in one line and fails.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                      COURTHERO_BINARY + " --data-dir " + testing_support::MakeTempDir().string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int status = pclose(p);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("courthero: no display available"), std::string::npos) << out;
#endif
}
