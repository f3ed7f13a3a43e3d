#pragma once
// The desktop edition plays without the publisher's ads: it runs as the professional edition
// unless the player asks for the sample ads (the setting in 游戏设置, or --ads for one run), which
// bring back the phone build's behaviour, the league's wait between matches included. A build
// whose configuration is already the professional edition stays one.
#include <string>

namespace sample_ads {

inline const std::string kPreference = "Settings.SampleAds";

// At start-up, once the configuration is loaded (its edition is taken as the build's); `forced`
// is --ads.
void Apply(bool forced);
bool On();
// The setting: stored, and in force at once.
void Set(bool on);

}  // namespace sample_ads
