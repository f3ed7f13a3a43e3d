// The stored profile after a history of rewards, purchases, results and flags, compared with the
// text it must be, step by step: saves written by an older build stay readable, and a change in
// how the profile is kept shows up here as a changed record before any player sees it.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RVNotificationCenter.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "progression/profile/PlayerSettings.h"
#include "social/OnlineRankings.h"
#include "social/Social.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

ShopItem HistoryItem(ItemType type, int index, int price) {
    ShopItem item(type);
    item.index = index;
    item.price = price;
    item.id = "history" + std::to_string(index);
    return item;
}

// The profile's entry in a generation of the preferences file as it stands on disk.
std::string StoredProfileText(const std::filesystem::path& file) {
    auto text = engine::Files::Read(file);
    if (!text) return "(none)";
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto entry = j.is_object() ? j.find(PlayerSettings::PlayerFilename) : j.end();
    return entry != j.end() && entry->is_string() ? entry->get<std::string>() : "(none)";
}

std::filesystem::path GoldenPath() {
    const char* source = std::getenv("COURTHERO_TEST_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/progression/golden/profile-history.txt";
}

}  // namespace

TEST_F(ProgressionTest, TheStoredProfileAfterEachStepOfAHistoryIsTheKnownText) {
    PlayerSettings& profile = PlayerSettings::instance();
    auto broadcast = [](const char* message) { RVNotificationCenter::instance()->Broadcast(message); };
    const std::vector<std::pair<std::string, std::function<void()>>> history = {
        {"created", [] {}},
        {"liked the page", [&] { broadcast("Like.Success"); }},
        {"liked again", [&] { broadcast("Like.Success"); }},
        {"rated the game", [&] { broadcast("Rate.Success"); }},
        {"career experience", [] { Social::SubmitScore(1234); }},
        {"lower experience total", [] { Social::SubmitScore(1000); }},
        {"entry fee", [&] { profile.BuyItem(10); }},
        {"too dear", [&] { profile.BuyItem(HistoryItem(ItemType::Racket, 2, 1000)); }},
        {"bought a racket", [&] { profile.BuyItem(HistoryItem(ItemType::Racket, 2, 5)); }},
        {"used the racket", [&] { profile.UseItem(HistoryItem(ItemType::Racket, 2, 5)); }},
        {"used a court", [&] { profile.UseItem(HistoryItem(ItemType::Court, 1, 0)); }},
        {"online match started", [&] { profile.MarkOnlineMatchPlayed(); }},
        {"online win", [&] { profile.RecordOnlineResult(true); }},
        {"online loss", [&] { profile.RecordOnlineResult(false); }},
        {"left an online match", [&] { profile.RecordUnfinishedOnlineMatch(false); }},
        {"opponent left", [&] { profile.RecordUnfinishedOnlineMatch(true); }},
        {"match started", [&] { profile.CountGameStarted(); }},
        {"tutorial done", [&] { profile.MarkTutorialShown(); }},
        {"main menu tutorial", [&] { profile.MarkMainMenuTutorialShown(); }},
        {"rankings points", [] { OnlineRankings::instance()->ReportGameDone(935); }},
        {"country points sent", [] { OnlineRankings::instance()->RequestRankings(true); }},
    };

    std::ostringstream seen;
    std::string last = StoredProfileText(engine::Preferences::FilePath());
    for (const auto& [name, step] : history) {
        step();
        const std::string now = StoredProfileText(engine::Preferences::FilePath());
        const std::string previous = StoredProfileText(engine::Preferences::PreviousFilePath());
        // What the save before the last one held tells one save from two.
        const char* before = previous == last ? "the step before" : previous == now ? "this step" : "other";
        seen << name << ": " << now << "\n  previous generation: " << before << "\n";
        last = now;
    }

    if (std::getenv("COURTHERO_WRITE_GOLDEN")) std::ofstream(GoldenPath()) << seen.str();
    std::ifstream in(GoldenPath());
    ASSERT_TRUE(in) << GoldenPath();
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(seen.str(), want.str());
}
