/*
 * Plays a clip through the mixer and keeps its voice id, 0 meaning none, so later volume and pitch
 * changes reach it. One-shots leave no id behind; they carry this source as owner, which is how
 * disabling or destroying it stops them too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) AudioMixer::SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float p) {
    pitch_ = p;
    if (voice_) AudioMixer::SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
    if (voice_) AudioMixer::Stop(voice_);
    voice_ = clip ? AudioMixer::Play(clip, volume_, pitch_, loop_, this, kind) : 0;
}

void AudioSource::Stop() {
    if (voice_) AudioMixer::Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    // A negative scale counts as 0, but nothing caps it above: volume 0.5 at scale 3 asks for 1.5.
    AudioMixer::Play(std::move(oneShot), volume_ * std::max(volumeScale, 0.0f), pitch_, false, this, kind);
}

bool AudioSource::isPlaying() const {
    return AudioMixer::IsPlaying(voice_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    AudioMixer::StopOwner(this);
    voice_ = 0;
}

void AudioSource::OnDestroy() {
    AudioMixer::StopOwner(this);
    voice_ = 0;
}

}  // namespace engine
