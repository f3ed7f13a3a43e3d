#pragma once
// The game service on the desktop: a local account, one leaderboard of best scores and the
// unlocked achievements, kept in "GameService.json" in the data folder. There is no system overlay,
// so the display calls open the game's own screens through the hooks the program installs.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "social/RVSocialGaming.h"

class RVSocialGamingDesktop : public RVSocialGaming {
public:
    static inline const std::string filename = "GameService.json";

    RVSocialGamingDesktop();

    bool isSignedIn() override { return signedIn_; }
    void unlockAchievement(const std::string& id) override;
    void displayAchivements() override;
    void signIn() override;
    void signOut() override;
    bool isAvailable() override { return true; }
    void submitScore(const std::string& leaderboard, std::int64_t score) override;
    void displayAllLeaderboards() override;
    void displayLeaderboards(const std::string& id) override;

    // The account signed in with; this computer's own one unless another was stored.
    static inline const std::string kLocalAccount = "本机玩家";
    const std::string& account() const { return account_; }
    engine::Text shownAccount() const {
        return account_ == kLocalAccount ? engine::tr("本机玩家") : engine::Text::Verbatim(account_);
    }
    // The best score on a leaderboard, 0 when none was submitted.
    std::int64_t bestScore(const std::string& leaderboard) const;
    bool isUnlocked(const std::string& id) const { return achievements_.count(id) > 0; }
    std::vector<std::string> unlocked() const;

    // The program's screens; unset, a display call only logs.
    static std::function<void(const std::string& leaderboard)>& ShowLeaderboardScreen();
    static std::function<void()>& ShowAchievementsScreen();
    // Re-reads the file (a restart in tests).
    void Load();

private:
    void Save() const;
    bool signedIn_ = false;
    std::string account_;
    std::map<std::string, std::int64_t> best_;
    std::map<std::string, std::int64_t> achievements_;  // id -> unix seconds of the unlock
};
