#pragma once
// The player's sound settings: the master volume, one volume per kind of sound and the mute,
// stored in the preferences ("Settings.Volume.<kind>", "Settings.Mute") and applied to the mixer
// at once. Volumes go in steps of a tenth, as the settings screen offers them.
//
// The game has no music; the music volume is kept so a music source plays under the player's
// choice from the day it has one.
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSettings {
public:
    static inline const std::string kMasterPreference = "Settings.Volume.Master";
    static inline const std::string kMutePreference = "Settings.Mute";
    static constexpr float kDefaultVolume = 1.0f;
    static constexpr float kStep = 0.1f;

    static std::string PreferenceFor(SoundKind kind);

    // Reads the stored settings into the mixer (the program does this at start-up).
    static void Apply();

    static float master();
    static void SetMaster(float volume);
    static float volume(SoundKind kind);
    static void SetVolume(SoundKind kind, float volume);
    static bool muted();
    static void SetMuted(bool muted);
};

}  // namespace engine
