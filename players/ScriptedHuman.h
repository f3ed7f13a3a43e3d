#pragma once
// A synthetic person playing a HumanPlayer with one finger: it reads the game state each frame and
// produces the touches a decent club player would make — a tap or a short swipe for the serve, a
// swipe for every return, started around the ideal moment with human-like timing noise and aimed
// mostly deep, sometimes wide. Headless demos and end-to-end match tests drive humans with it.
// The same person can play on the keyboard (the swipe key held for the stroke, the aim keys the
// way the swipe would run) or on a controller (A and the left stick) instead of the finger.
//
// Each frame the driver calls AddTouches of every scripted human into one frame state, hands that
// to engine::Input::SetFrame and runs the frame (RunFrame does exactly that). The script holds
// plain pointers: drop it before its player or camera goes away.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Input.h"

namespace engine {
class Camera;
}
class HumanPlayer;
struct ServeFlight;
struct ShotParameters;

class ScriptedHuman {
public:
    enum class ServeStyle { Tap, Swipe, Mixed };
    enum class Device { Touch, Keyboard, Controller };

    struct Settings {
        // Standard deviation, in seconds, of the moment the swipe registers around the ideal one.
        // The default gives a club player's mix of good, early and late strokes.
        float timingNoise = 0.04f;
        // Seconds the moment comes late on average (early when negative), on the same clocks as
        // the noise. People are rarely centred: many swipe when they see the ball arrive.
        float timingBias = 0.0f;
        // Chance of letting an incoming ball go by without any swipe.
        float missChance = 0.06f;
        // Chance of aiming at a side of the table instead of deep down the middle.
        float wideChance = 0.25f;
        // How far out a wide aim goes, as a fraction of the table's half width.
        float wideAim = 0.8f;
        ServeStyle serveStyle = ServeStyle::Mixed;
        // The serve touch waits for a middle crossing of the timing bar at least this far away
        // (real seconds), as a person watches the bar before tapping.
        float serveReaction = 0.25f;
        // Middle crossings the person lets pass first, reading the bar's pace before timing it.
        int serveWatchedCrossings = 1;
        // Seed of the noise; 0 draws one from engine::Random, so a seeded run replays.
        std::uint64_t seed = 0;
        Device device = Device::Touch;
    };

    // `camera` gives the screen rectangle the finger stays in; null means the whole screen.
    ScriptedHuman(HumanPlayer* human, const engine::Camera* camera);
    ScriptedHuman(HumanPlayer* human, const engine::Camera* camera, const Settings& settings);

    // Appends this player's finger (or keys, or controller), if it touches the screen this frame.
    void AddTouches(engine::Input::FrameState& frame);
    // One frame of play: every script's touches into one frame state, then the frame.
    static void RunFrame(const std::vector<ScriptedHuman*>& humans);

    HumanPlayer* human() const { return human_; }
    const Settings& settings() const { return settings_; }
    bool fingerDown() const { return finger_.down; }
    // The landing x the latest stroke was aimed at (before the stroke rules reshape it).
    float lastAimX() const { return lastAimX_; }

    // What the script has done so far.
    struct Stats {
        int serves = 0;
        int swipes = 0;        // return swipes started
        int chosenMisses = 0;  // balls let go on purpose
    };
    const Stats& stats() const { return stats_; }

private:
    // The one finger: down at `start`, along the swipe to `end`, lifted after `liftFrame` frames.
    struct Finger {
        bool down = false;
        int id = 0;
        int frame = 0;
        int moveFrames = 0;
        int liftFrame = 0;
        glm::vec2 start{0.0f}, end{0.0f}, last{0.0f};
    };

    void TrackReturn(float dt);
    void TrackServe();
    void Press(const glm::vec2& start, const glm::vec2& end, int moveFrames, int liftFrame);
    void EmitFinger(engine::Input::FrameState& frame);
    // The keys or the controller that make the finger's stroke: held from its touch to its lift,
    // aimed the way it moves.
    void EmitPress(engine::Input::FrameState& frame);
    // A swipe on screen whose course over the table aims at `targetX` from the ball at `ballPos`.
    void SwipeFor(float targetX, const glm::vec3& ballPos, glm::vec2& start, glm::vec2& end);
    // Sideways per lengthwise movement over the table that the player turns into `targetX`.
    float SlantTo(float targetX, const glm::vec3& ballPos) const;
    // The unit screen direction from `start` whose course over the table runs along `onTable` (x, z).
    glm::vec2 ScreenDirectionFor(const glm::vec2& start, const glm::vec2& onTable) const;
    // The landing x the swipe should ask for: near the ball's line, or out to one side.
    float ChooseTargetX(const glm::vec3& ballPos);
    glm::vec4 viewportPixels() const;
    bool paused() const;
    float Gauss();
    float Uniform();

    HumanPlayer* human_;
    const engine::Camera* camera_;
    Settings settings_;
    std::mt19937_64 rng_;
    Finger finger_;
    Finger liftAfterPause_;  // down while it still has to be shown lifted
    int fingerCount_ = 0;
    Stats stats_;
    float lastAimX_ = 0.0f;

    // The return being played: its plan, the wanted moment of the swipe, and what was decided.
    const ShotParameters* plan_ = nullptr;
    float lastPossession_ = 0.0f;
    bool planSwiped_ = false;
    bool planMiss_ = false;
    float planTarget_ = 0.0f;

    // The serve being played: when to touch (real seconds after scheduling) and how.
    const ServeFlight* serve_ = nullptr;
    bool serveScheduled_ = false;
    bool serveTouched_ = false;
    float serveWait_ = 0.0f;
    float serveElapsed_ = 0.0f;
};
