#pragma once
// The 声音 section of the game settings: the mute and the volumes (all sound, the game's own
// sounds, the crowd), each press stored and heard at once (engine/audio/AudioSettings.h). The
// game has no music, and the page says so rather than offer a volume that changes nothing.
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioMixer.h"
#include "ui/SettingsRows.h"

class SoundSettingsPage : public engine::Component {
public:
    static inline const std::string kTab = "声音";
    static inline const std::string kMute = "静音";
    static inline const std::string kMuteHint = "静音时什么声音都没有，音量保持不变";
    static inline const std::string kMaster = "总音量";
    static inline const std::string kEffects = "音效";
    static inline const std::string kEffectsHint = "击球、出界和比分的声音";
    static inline const std::string kCrowd = "观众";
    static inline const std::string kCrowdHint = "观众的嘈杂声和欢呼声；游戏没有背景音乐";

    settings_rows::Toggle mute;
    settings_rows::Volume master, effects, crowd;

    // The page, hidden, in the settings screen.
    static SoundSettingsPage* Create(engine::Component* screen);

    void ToggleMute();
    // One step of a tenth up (+1) or down (-1).
    void StepMaster(int direction);
    void Step(engine::SoundKind kind, int direction);
    void Refresh();
    void OnEnable() override { Refresh(); }
};
