#pragma once
// The desktop's outside services, installed once at start-up: the local game service and its
// screens, sharing, the store and network adapter, the publisher's ads on the ad simulator (with
// the chest game), the house-ad service, and analytics to the log.
#include <optional>
#include <string>

class MatchUI;
class UIWinDialog;

namespace outside_services {

// adServer overrides the build's house-ad address; show names a sample ad or a game-service
// screen to open once the first scene is up; sampleAds (--ads) runs the phone build's ads on the
// ad simulator for this run, whatever the setting says.
void Install(const std::optional<std::string>& adServer = std::nullopt,
             const std::optional<std::string>& show = std::nullopt, bool sampleAds = false);
// The result dialog's ad gate, interstitial, share and store link.
void ConfigureWinDialog(UIWinDialog& dialog);
// The match display's pause interstitial.
void ConfigureMatchUI(MatchUI& ui);
// A match scene starts in this mode.
void OnMatchCreated(int gameMode);

}  // namespace outside_services
