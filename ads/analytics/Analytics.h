#pragma once
// The one point through which the game reports gameplay events: each report composes its event
// name (analytics_events) and hands it to the current sink. Reached through instance(), a scene
// object named "Analytics" kept across scene changes. Reports take plain values so this layer
// needs none of the stores that call it.
#include <string>
#include <string_view>

#include "ads/analytics/AnalyticsEvents.h"
#include "core/BehaviourSingleton.h"

class Analytics : public BehaviourSingleton<Analytics> {
public:
    void ReportTutorial(std::string_view text);
    void ReportCareerMatchStart(std::string_view groupName, int playerDef);
    void ReportCareerPlayerPassed(std::string_view groupName, int playerDef, bool isPlayerPassed,
                                  bool isGroupPassed);
    void ReportTournamentGameEnd(int tournamentType, bool isComplete, int ranking);
    void ReportMultiplayerEvent(std::string_view e);
    void ReportMultiplayerMatchEnd(bool rematch);
    void ReportAdShow(bool hasBundle, std::string_view campaignName);
    void ReportPanelAdClick(std::string_view badgeImage);
    void ReportMessageAdClick(std::string_view iconImage);
    void loginToLeaderboard(bool success);
    void reportBuyItem(std::string_view itemTypeName, std::string_view itemName);
    void shareFromWinDialog(analytics_events::ShareMode mode, bool isGroupWon, int leagueRank);
    // Kept as reporting points; they have no event.
    void ReportMultiplayerMatchStart() {}
    void ReportSplitScreen() {}
    void likedFacebookPage() {}
    void rateAppSuccess() {}
    void rateAppRateShow() {}

    // Reports from code that may run while the program quits, when instance() is null.
    static void Send(const std::string& event);
};
