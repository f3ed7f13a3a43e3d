#pragma once
// A sound emitter on a scene object: its clip plays with its volume, pitch and loop flag (a
// looping crowd whose volume follows the match); one-shots play any clip over it at the source's
// volume times a scale and the source's pitch. Everything it plays stops with it.
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = false;
    // Whose volume it plays under; set before it plays.
    SoundKind kind = SoundKind::Effects;

    float volume() const { return volume_; }
    void SetVolume(float v);  // also changes the sound already playing
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // The clip started by Play is still sounding (one-shots do not count).
    bool isPlaying() const;

    void Start() override;
    void Update() override { AudioMixer::TickSilent(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    float volume_ = 1.0f, pitch_ = 1.0f;
    bool loop_ = false;
    VoiceId voice_ = 0;
};

}  // namespace engine
