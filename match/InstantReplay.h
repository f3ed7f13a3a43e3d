#pragma once
// The instant replay: records every point as it is played (see ReplayRecording) and plays the
// last one back in slow motion from a camera beside the court, with "回放" on screen. While it
// plays the match stands still (time scale 0, animators and camera movers off, the match counted
// as paused so no press reaches a player); a tap, a click or a key skips it. Afterwards every
// recorded object is put back where it was and the time scale is the one before, so the match
// goes on exactly as if nothing had been shown.
#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "match/ReplayRecording.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MatchController;

class InstantReplay : public engine::Component {
public:
    static constexpr float kSpeed = 0.35f;         // of the match's pace (its playing time scale)
    static constexpr float kSampleRate = 60.0f;    // recorded moments per game second
    static constexpr float kLongestPoint = 60.0f;  // game seconds kept of one point
    static constexpr float kTail = 0.5f;           // game seconds kept after the point was decided
    static constexpr int kStrokesForAutomaticReplay = 8;

    MatchController* match = nullptr;
    // Shown while a replay plays ("回放" on the display); may be null.
    engine::GameObject* mark = nullptr;

    // The point the serve starts is recorded from here on, when a replay of it could be shown
    // (someone watches, and the match allows replays); the last point stays replayable.
    void BeginPoint();
    bool Watched() const;
    // The point was decided after `strokes` strokes; a short tail is recorded, then it is the last.
    void EndPoint(int strokes);
    // The point decided last, also while its tail is still being recorded.
    const ReplayRecording& lastPoint() const { return closing() ? *current_ : *last_; }
    int lastPointStrokes() const { return closing() ? currentStrokes_ : lastStrokes_; }
    bool hasReplay() const { return !lastPoint().empty(); }
    bool playing() const { return playing_; }

    // Plays the last point back; `then` runs once it has ended or was skipped. False (and `then`
    // not called) when there is nothing to play or a replay is already playing.
    bool Play(std::function<void()> then);
    void Skip();
    // Poses the court as in the last point's moment `time` (game seconds since its start).
    void ShowMoment(float time);
    float playbackTime() const { return time_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool closing() const { return recording_ && tailLeft_ >= 0.0f; }
    struct Saved {
        engine::Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void Record();
    void CloseRecording();
    void Capture(ReplayFrame& frame) const;
    void SaveScene();
    void RestoreScene();
    void Finish();
    bool SkipPressed() const;
    float playPace() const;
    engine::Transform* Bone(int player, int bone) const;

    ReplayRecording a_, b_;
    ReplayRecording* current_ = &a_;
    ReplayRecording* last_ = &b_;
    bool recording_ = false;
    float pointTime_ = 0.0f;
    float sinceSample_ = 0.0f;
    float tailLeft_ = -1.0f;
    int currentStrokes_ = 0;
    int lastStrokes_ = 0;

    bool playing_ = false;
    bool finishing_ = false;  // the match stays still for one more frame, so a skipping press is spent
    float time_ = 0.0f;
    long long startFrame_ = -1;  // the press that asked for the replay does not skip it
    std::function<void()> then_;
    std::vector<Saved> saved_;
    float savedTimeScale_ = 1.0f;
    bool savedPaused_ = false;
    std::vector<engine::Component*> stopped_;
};
