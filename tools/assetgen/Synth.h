#pragma once
// The game's sounds, synthesized: the stroke, the crowd loop, cheers, the excitement swell and
// the out, foul, game and match stingers. Mono 16-bit at 22050 Hz, each a second or two.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace assetgen {

constexpr int kSoundRate = 22050;
// Resource names without the folder: "stroke", "crowd-loop", ...
const std::vector<std::string>& SoundNames();
engine::AudioClip SynthesizeSound(const std::string& name);
bool WriteSounds(const std::filesystem::path& dataDir);

}  // namespace assetgen
