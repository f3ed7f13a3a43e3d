#pragma once
// The desktop's outside services, installed once at start-up: the local game service and its
// screens, sharing, the store and network adapter, the publisher's ads on the ad simulator (with
// the chest game), the house-ad service, and analytics to the log.
class UIWinDialog;

namespace outside_services {

void Install();
// The result dialog's ad gate, interstitial, share and store link.
void ConfigureWinDialog(UIWinDialog& dialog);
// A match scene starts in this mode.
void OnMatchCreated(int gameMode);

}  // namespace outside_services
