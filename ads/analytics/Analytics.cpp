/*
 * Passes each report to an event-name composer and sends the result through Send to the current
 * sink. Composers that return an optional decide whether there is an event at all; an empty result
 * sends nothing. No state is kept here between reports.
 */
#include "ads/analytics/Analytics.h"

#include "ads/analytics/AnalyticsSink.h"

// The sink is looked up on each call, so a newly set sink receives the next event.
void Analytics::Send(const std::string& event) {
    AnalyticsSink::current().NewEvent(event);
}

void Analytics::ReportTutorial(std::string_view text) {
    Send(analytics_events::Tutorial(text));
}

void Analytics::ReportCareerMatchStart(std::string_view groupName, int playerDef) {
    Send(analytics_events::CareerMatchStart(groupName, playerDef));
}

// Passing the last opponent of a group sends two events, the player's first: for group "A" and
// player 3, "GameEnd:Career:A:3:Dominate", then "PassedGroup:A".
void Analytics::ReportCareerPlayerPassed(std::string_view groupName, int playerDef, bool isPlayerPassed,
                                         bool isGroupPassed) {
    Send(analytics_events::CareerPlayerPassed(groupName, playerDef, isPlayerPassed));
    if (isGroupPassed) Send(analytics_events::CareerGroupPassed(groupName));
}

void Analytics::ReportTournamentGameEnd(int tournamentType, bool isComplete, int ranking) {
    if (auto e = analytics_events::TournamentGameEnd(tournamentType, isComplete, ranking)) Send(*e);
}

void Analytics::ReportMultiplayerEvent(std::string_view e) {
    Send(analytics_events::MultiplayerEvent(e));
}

void Analytics::ReportMultiplayerMatchEnd(bool rematch) {
    Send(analytics_events::MultiplayerMatchEnd(rematch));
}

void Analytics::ReportAdShow(bool hasBundle, std::string_view campaignName) {
    if (auto e = analytics_events::AdShow(hasBundle, campaignName)) Send(*e);
}

void Analytics::ReportPanelAdClick(std::string_view badgeImage) {
    Send(analytics_events::PanelAdClick(badgeImage));
}

void Analytics::ReportMessageAdClick(std::string_view iconImage) {
    Send(analytics_events::MessageAdClick(iconImage));
}

void Analytics::loginToLeaderboard(bool success) {
    Send(analytics_events::LoginToLeaderboard(success));
}

void Analytics::reportBuyItem(std::string_view itemTypeName, std::string_view itemName) {
    Send(analytics_events::BuyItem(itemTypeName, itemName));
}

// The rank matters only for a League share and isGroupWon only for a Career share; mode Other
// sends nothing.
void Analytics::shareFromWinDialog(analytics_events::ShareMode mode, bool isGroupWon, int leagueRank) {
    if (auto e = analytics_events::ShareFromWinDialog(mode, isGroupWon, leagueRank)) Send(*e);
}
