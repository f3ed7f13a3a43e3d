#pragma once
// The game service on the desktop: a local sign-in, one leaderboard of best scores and the
// unlocked achievements, kept in "GameService.json" in the data folder. With the game's server
// (this computer's account, social/account) the scores and unlocks also go there, per account,
// and the leaderboard shows the other players; what the server has not heard yet (offline) is
// sent on the next chance. There is no system overlay, so the display calls open the game's own
// screens through the hooks the program installs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "social/RVSocialGaming.h"

class RVSocialGamingDesktop : public RVSocialGaming {
public:
    static inline const std::string filename = "GameService.json";

    RVSocialGamingDesktop();
    ~RVSocialGamingDesktop() override;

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
    engine::Text shownAccount() const {
        return account_ == kLocalAccount ? engine::tr("本机玩家") : engine::Text::Verbatim(account_);
    }
    // The server's leaderboard as last read.
    struct BoardEntry {
        int rank = 0;
        std::string name;
        int flag = -1;
        std::int64_t score = 0;
        bool me = false;
    };
    enum class BoardState { None, Loading, Loaded, Failed };
    static constexpr std::size_t kMaxBoardEntries = 100;

    const std::string& account() const { return account_; }
    // Asks the server for the best players; the screen follows boardState() and boardChanges().
    void RequestLeaderboard();
    BoardState boardState() const { return boardState_; }
    const std::vector<BoardEntry>& board() const { return board_; }
    // This player's place when the server has a score of it (also when beyond the list).
    std::optional<std::pair<int, std::int64_t>> myPlace() const { return myPlace_; }
    int boardChanges() const { return boardChanges_; }
    // Sends what the server has not heard yet (scores, unlocks), when signed in and reachable.
    void SendToServer();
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
    void ReadBoard(const nlohmann::ordered_json& answer);
    bool signedIn_ = false;
    std::string account_;
    std::map<std::string, std::int64_t> best_;
    std::map<std::string, std::int64_t> achievements_;  // id -> unix seconds of the unlock
    // What the server of this computer's account has heard.
    std::int64_t sentScore_ = -1;
    std::set<std::string> sentUnlocks_;
    std::string sentFor_;  // the account they were sent for
    std::int64_t sendingScore_ = -1;
    std::set<std::string> sendingUnlocks_;

    BoardState boardState_ = BoardState::None;
    std::vector<BoardEntry> board_;
    std::optional<std::pair<int, std::int64_t>> myPlace_;
    int boardChanges_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
