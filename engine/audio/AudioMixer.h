#pragma once
// The mixer behind every audio source: voices (a clip playing at a volume and pitch, once or in
// a loop) summed under the volume of their kind (effects, the crowd, music), a master volume and
// the mute. With the SDL device open the device's thread pulls the mix; without one (headless
// runs, tests) nothing is heard but voices still run their length on the frame clock, and every
// play is recorded so tests can check what the game played. The loudest sample of the last mix
// is kept as the output level.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

// What a sound is, for the player's volume of each: the game's own sounds (strokes, the ball,
// announcements), the crowd (its murmur and its cheers), and music.
enum class SoundKind { Effects, Crowd, Music, Count };

struct PlayRecord {
    std::string clip;
    float volume = 1.0f;  // before the kind's and the master volume
    float pitch = 1.0f;
    SoundKind kind = SoundKind::Effects;
    bool loop = false;
    double time = 0.0;      // game time of the play
    double realtime = 0.0;  // real time since start
};

class AudioMixer {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    static float masterVolume();
    static void SetMasterVolume(float volume);
    // 0..1 each; a kind at 0 is silent, as the mute makes everything.
    static float kindVolume(SoundKind kind);
    static void SetKindVolume(SoundKind kind, float volume);
    static bool muted();
    static void SetMuted(bool muted);
    // What a voice of this kind at volume 1 is multiplied by now.
    static float Gain(SoundKind kind);
    // The loudest sample (0..1, beyond when it clips) of the last Mix: what the player hears.
    static float outputLevel();

    static VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                        const void* owner = nullptr, SoundKind kind = SoundKind::Effects);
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
