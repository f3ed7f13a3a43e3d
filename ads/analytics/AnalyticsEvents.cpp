/*
 * Composes event names as plain strings, with no state and no sending. Most functions pass their
 * words to Join, which puts the colons between them. Those returning an optional give nullopt when
 * the situation has no event, and the caller must check for it.
 */
#include "ads/analytics/AnalyticsEvents.h"

namespace analytics_events {

namespace {
// The colon is skipped while the result is empty, so a leading empty word vanishes, but a later
// one leaves an empty field: "Shop", "Buy", "", "X" gives "Shop:Buy::X".
std::string Join(std::initializer_list<std::string_view> words) {
    std::string out;
    for (std::string_view w : words) {
        if (!out.empty()) out += ':';
        out += w;
    }
    return out;
}
}  // namespace

std::string Tutorial(std::string_view text) {
    return Join({"GameStart", "Career", "Tutorial", text});
}

std::string CareerMatchStart(std::string_view groupName, int playerDef) {
    // The temporary from to_string lives until the full expression ends, so the view of it stays
    // valid while Join copies the text.
    return Join({"GameStart", "Career", groupName, std::to_string(playerDef)});
}

std::string CareerPlayerPassed(std::string_view groupName, int playerDef, bool isPlayerPassed) {
    return Join({"GameEnd", "Career", groupName, std::to_string(playerDef),
                 isPlayerPassed ? "Dominate" : "NotPassed"});
}

std::string CareerGroupPassed(std::string_view groupName) {
    return Join({"PassedGroup", groupName});
}

std::optional<std::string> TournamentGameEnd(int tournamentType, bool isComplete, int ranking) {
    if (!isComplete) return std::nullopt;
    return Join({"GameEnd", "Tournament", std::to_string(tournamentType), std::to_string(ranking)});
}

std::string MultiplayerEvent(std::string_view e) {
    return Join({"Multiplayer", e});
}

std::string MultiplayerMatchEnd(bool rematch) {
    return Join({"GameEnd", "OnlineMultiplayer", rematch ? "Rematch" : "Last"});
}

std::optional<std::string> AdShow(bool hasBundle, std::string_view campaignName) {
    // With a bundle, campaign "ad" gives "GameStart:Version:Adsad", and an empty name leaves just
    // "GameStart:Version:Ads".
    if (!hasBundle) return std::nullopt;
    // The campaign name follows "Ads" directly, without a separator.
    return "GameStart:Version:Ads" + std::string(campaignName);
}

std::string PanelAdClick(std::string_view badgeImage) {
    return Join({"GameStart", "Ads", badgeImage, "Click"});
}

std::string MessageAdClick(std::string_view iconImage) {
    return Join({"GameStart", "InterstitialAds", iconImage, "Click"});
}

std::string LoginToLeaderboard(bool success) {
    return Join({"User", "Leaderboard", "Login", success ? "Success" : "Fail"});
}

std::string BuyItem(std::string_view itemTypeName, std::string_view itemName) {
    return Join({"Shop", "Buy", itemTypeName, itemName});
}

std::optional<std::string> ShareFromWinDialog(ShareMode mode, bool isGroupWon, int leagueRank) {
    switch (mode) {
        case ShareMode::League:
            // Concatenated by hand because Join would put a colon between "P" and the rank; rank 2
            // gives "User:Share:League:P2".
            return "User:Share:League:P" + std::to_string(leagueRank);
        case ShareMode::Career:
            return Join({"User", "Share", "Career", isGroupWon ? "GroupWon" : "Win"});
        default:
            return std::nullopt;
    }
}

}  // namespace analytics_events
