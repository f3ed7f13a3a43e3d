/*
 * Carries the player's volumes and mute between the preferences and the mixer. Apply loads what is
 * stored into the mixer; each setter changes the mixer first and then saves the preference. The
 * getters read the preferences again rather than ask the mixer, so they also fall back to the
 * default for a bad stored volume.
 */
#include "engine/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace engine {
namespace {

// A stored volume is outside input: anything but a number from 0 to 1 is the default again.
float Read(const std::string& key) {
    if (!Preferences::HasKey(key)) return AudioSettings::kDefaultVolume;
    // The fallback of -1 lies outside the range, so the check below turns it into the default.
    const float v = Preferences::GetFloat(key, -1.0f);
    // NaN fails both comparisons, so it needs the finite test.
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
        Log::Warning("[audio] The stored " + key + " is not a volume from 0 to 1; using the default");
        return AudioSettings::kDefaultVolume;
    }
    return v;
}

// Rounds to the nearest tenth, then clamps: 0.37 gives 0.4, and 1.26 rounds to 1.3 and ends at 1.
// NaN and either infinity become 0, which is silence.
float Step(float v) {
    return std::clamp(std::round((std::isfinite(v) ? v : 0.0f) / AudioSettings::kStep) * AudioSettings::kStep,
                      0.0f, 1.0f);
}

void Store(const std::string& key, float v) {
    Preferences::SetFloat(key, v);
    Preferences::Save();
}

}  // namespace

std::string AudioSettings::PreferenceFor(SoundKind kind) {
    switch (kind) {
        case SoundKind::Crowd:
            return "Settings.Volume.Crowd";
        case SoundKind::Music:
            return "Settings.Volume.Music";
        default:
            return "Settings.Volume.Effects";
    }
}

void AudioSettings::Apply() {
    AudioMixer::SetMasterVolume(Read(kMasterPreference));
    for (SoundKind k : {SoundKind::Effects, SoundKind::Crowd, SoundKind::Music})
        AudioMixer::SetKindVolume(k, Read(PreferenceFor(k)));
    // Only a stored 1 mutes; a missing key or another number leaves the sound on.
    AudioMixer::SetMuted(Preferences::GetInt(kMutePreference, 0) == 1);
}

float AudioSettings::master() {
    return Read(kMasterPreference);
}

void AudioSettings::SetMaster(float v) {
    v = Step(v);
    AudioMixer::SetMasterVolume(v);
    Store(kMasterPreference, v);
}

float AudioSettings::volume(SoundKind kind) {
    return Read(PreferenceFor(kind));
}

void AudioSettings::SetVolume(SoundKind kind, float v) {
    v = Step(v);
    AudioMixer::SetKindVolume(kind, v);
    Store(PreferenceFor(kind), v);
}

bool AudioSettings::muted() {
    return Preferences::GetInt(kMutePreference, 0) == 1;
}

void AudioSettings::SetMuted(bool m) {
    AudioMixer::SetMuted(m);
    Preferences::SetInt(kMutePreference, m ? 1 : 0);
    Preferences::Save();
    Log::Info(std::string("[audio] Sound ") + (m ? "muted" : "on"));
}

}  // namespace engine
