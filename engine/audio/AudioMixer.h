#pragma once
// The mixer behind every audio source: voices (a clip playing at a volume and pitch, once or in
// a loop) summed under a master volume. With the SDL device open the device's thread pulls the
// mix; without one (headless runs, tests) nothing is heard but voices still run their length on
// the frame clock, and every play is recorded so tests can check what the game played.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct PlayRecord {
    std::string clip;
    float volume = 1.0f;  // before the master volume
    float pitch = 1.0f;
    bool loop = false;
    double time = 0.0;      // game time of the play
    double realtime = 0.0;  // real time since start
};

class AudioMixer {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    static float masterVolume();
    static void SetMasterVolume(float volume);

    static VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                        const void* owner = nullptr);
    static void Stop(VoiceId id);
    static void StopOwner(const void* owner);
    static void StopAll();
    static void SetVolume(VoiceId id, float volume);
    static void SetPitch(VoiceId id, float pitch);
    static bool IsPlaying(VoiceId id);
    static int voiceCount();

    // Advances voices by this frame's real time when no device pulls them; once per frame,
    // whoever calls it (every audio source does).
    static void TickSilent();
    // Called by the device: adds `frames` frames of `channels` interleaved samples at `rate`.
    static void Mix(float* out, int frames, int channels, int rate);
    static void SetDeviceActive(bool active);
    static bool deviceActive();

    static const std::vector<PlayRecord>& played();
    static void ClearRecords();
    // Plays of a clip since the records were last cleared.
    static int PlayCount(const std::string& clipName);
};

}  // namespace engine
