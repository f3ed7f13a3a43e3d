#pragma once
// The analytics event names: colon-separated words, numbers in decimal. Kept as plain functions of
// plain values so every reporting point composes the same name and tests can read it.
#include <optional>
#include <string>
#include <string_view>

namespace analytics_events {

// text is "Start", "Skip" or "End".
std::string Tutorial(std::string_view text);
std::string CareerMatchStart(std::string_view groupName, int playerDef);
// The opponent's name, and for a group passed by this match the group's name as well.
std::string CareerPlayerPassed(std::string_view groupName, int playerDef, bool isPlayerPassed);
std::string CareerGroupPassed(std::string_view groupName);
// Only a finished tournament has an event.
std::optional<std::string> TournamentGameEnd(int tournamentType, bool isComplete, int ranking);
std::string MultiplayerEvent(std::string_view e);
std::string MultiplayerMatchEnd(bool rematch);
// Only when a house-ad bundle is loaded.
std::optional<std::string> AdShow(bool hasBundle, std::string_view campaignName);
std::string PanelAdClick(std::string_view badgeImage);
std::string MessageAdClick(std::string_view iconImage);
std::string LoginToLeaderboard(bool success);
// itemTypeName is "Shoe", "Racket", "Court" or "Clothes".
std::string BuyItem(std::string_view itemTypeName, std::string_view itemName);

enum class ShareMode { League, Career, Other };
std::optional<std::string> ShareFromWinDialog(ShareMode mode, bool isGroupWon, int leagueRank);

}  // namespace analytics_events
