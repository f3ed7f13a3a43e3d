/*
 * Keeps sign-in, best scores and unlocks in one local file and passes them on to the server when
 * it can be reached. A change is saved locally first and then offered to SendToServer, which
 * compares it with what the current account is recorded as having sent and requests only the
 * difference. Answers arrive in callbacks that update that record and save again. The leaderboard
 * takes a separate path: RequestLeaderboard asks, ReadBoard checks the answer, and a change
 * counter tells the screen to look again.
 */
#include "social/RVSocialGamingDesktop.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/OutsideText.h"
#include "core/RVNotificationCenter.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "social/Social.h"
#include "social/account/Account.h"

namespace {
std::filesystem::path ServicePath() {
    return engine::Paths::PersistentDataPath() / RVSocialGamingDesktop::filename;
}

// Achievement keys go into a request path: only their own alphabet is taken.
bool PlainKey(const std::string& id) {
    // The unsigned char parameter matters: isalnum is undefined for negative values, which bytes
    // above 127 could give as plain char.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

RVSocialGamingDesktop::RVSocialGamingDesktop() {
    Load();
}

// Requests may still be answered after this object is gone. Their callbacks share this flag and
// read it before touching any member.
RVSocialGamingDesktop::~RVSocialGamingDesktop() {
    *alive_ = false;
}

std::function<void(const std::string&)>& RVSocialGamingDesktop::ShowLeaderboardScreen() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void()>& RVSocialGamingDesktop::ShowAchievementsScreen() {
    static std::function<void()> hook;
    return hook;
}

// Everything the file holds is reset first, so a missing file leaves a signed-out, empty service.
// The sending marks and the board are not in the file and stay as they are.
void RVSocialGamingDesktop::Load() {
    signedIn_ = false;
    account_.clear();
    best_.clear();
    achievements_.clear();
    // -1 means no score was sent. The best is at least 0, so even a best of 0 is sent once.
    sentScore_ = -1;
    sentUnlocks_.clear();
    sentFor_.clear();
    auto text = engine::Files::Read(ServicePath());
    if (!text) return;
    auto parsed = engine::json::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("[game service] " + filename + " is unreadable; starting signed out");
        engine::Files::KeepAside(ServicePath());
        return;
    }
    const auto& json = *parsed;
    signedIn_ = json.value("signedIn", false);
    account_ = json.value("account", std::string());
    // Entries are checked one by one: a value that is not an integer is left out and the others
    // are kept.
    if (auto it = json.find("leaderboards"); it != json.end() && it->is_object())
        for (auto& [id, score] : it->items())
            if (score.is_number_integer()) best_[id] = score.get<std::int64_t>();
    if (auto it = json.find("achievements"); it != json.end() && it->is_object())
        for (auto& [id, when] : it->items())
            if (when.is_number_integer()) achievements_[id] = when.get<std::int64_t>();
    if (auto it = json.find("server"); it != json.end() && it->is_object()) {
        sentFor_ = it->value("account", std::string());
        if (auto score = it->find("score"); score != it->end())
            sentScore_ = engine::json::ToInt64(*score).value_or(-1);
        if (auto ids = it->find("unlocks"); ids != it->end() && ids->is_array())
            for (auto& id : *ids)
                if (id.is_string()) sentUnlocks_.insert(id.get<std::string>());
    }
}

// Writes the whole state each time. Requests still under way are not recorded, so after a restart
// they count as unsent and go out again.
void RVSocialGamingDesktop::Save() const {
    nlohmann::json json = {
        {"signedIn", signedIn_},
        {"account", account_},
        {"leaderboards", best_},
        {"achievements", achievements_},
        {"server", {{"account", sentFor_}, {"score", sentScore_}, {"unlocks", sentUnlocks_}}}};
    engine::Files::WriteAtomically(ServicePath(), json.dump(1));
}

// An account name already stored is kept. The state is saved before the broadcast, so listeners
// find the sign-in complete and on disk.
void RVSocialGamingDesktop::signIn() {
    signedIn_ = true;
    if (account_.empty()) account_ = kLocalAccount;
    Save();
    engine::Log::Info("[game service] Signed in as " + account_);
    if (auto* center = RVNotificationCenter::instance()) center->Broadcast(Social::SignInSucceededMessage);
    SendToServer();
}

// Scores and unlocks already gathered stay, but new ones are ignored until the next signIn.
void RVSocialGamingDesktop::signOut() {
    signedIn_ = false;
    Save();
    engine::Log::Info("[game service] Signed out");
}

void RVSocialGamingDesktop::unlockAchievement(const std::string& id) {
    // A repeated unlock ends here, which keeps the time of the first one and avoids another write.
    if (!signedIn_ || id.empty() || achievements_.count(id)) return;
    achievements_[id] = static_cast<std::int64_t>(std::time(nullptr));
    Save();
    engine::Log::Info("[game service] Unlocked " + id);
    SendToServer();
}

void RVSocialGamingDesktop::submitScore(const std::string& leaderboard, std::int64_t score) {
    if (!signedIn_) return;
    // A board not seen before starts at 0, so only scores above 0 are ever stored. With a best of
    // 300, another 300 is ignored and 301 is saved and sent.
    auto& best = best_[leaderboard];
    if (score <= best) return;
    best = score;
    Save();
    SendToServer();
}

// May be called at any time: it works out what is missing from the stored state, so whatever
// cannot go now is picked up by a later call. When the account is not ready, this call only makes
// contact and sends nothing.
void RVSocialGamingDesktop::SendToServer() {
    Account& account = Account::instance();
    if (!signedIn_ || !account.reachable()) return;
    if (!account.ready()) return account.Contact();
    if (sentFor_ != account.accountId()) {
        // Another account (a link): it has heard nothing of this computer yet.
        sentFor_ = account.accountId();
        sentScore_ = -1;
        sentUnlocks_.clear();
    }
    // The server's one leaderboard is the game's; its best is the best of any board here.
    std::int64_t best = 0;
    for (const auto& [id, score] : best_) best = std::max(best, score);
    // Capped to the 32-bit range: a best of 3000000000 is sent as 2147483647, and once that is
    // recorded no higher score is sent.
    best = std::min<std::int64_t>(best, INT32_MAX);
    // Compared with the score under way too, so repeated calls don't send it twice. With 500 sent
    // and 700 under way, another 700 is held back, while 800 goes out at once.
    if (best > sentScore_ && best > sendingScore_) {
        sendingScore_ = best;
        account.Call(engine::WebMethod::Put, "/api/v1/leaderboard/score",
                     nlohmann::ordered_json{{"score", best}},
                     [this, alive = alive_, best, forAccount = sentFor_](const ServiceAnswer& a) {
                         if (!*alive) return;
                         // Cleared whatever the answer, so that a failed score can be tried again
                         // by the next call.
                         sendingScore_ = -1;
                         // An answer for an account that has since changed says nothing about the
                         // current one.
                         if (forAccount != sentFor_ || !a.ok()) return;
                         // Answers may come out of order: if 800 is confirmed before 700, the
                         // record stays at 800.
                         sentScore_ = std::max(sentScore_, best);
                         Save();
                     });
    }
    for (const auto& [id, when] : achievements_) {
        // Keys that fail PlainKey remain unlocked locally and are never requested.
        if (sentUnlocks_.count(id) || sendingUnlocks_.count(id) || !PlainKey(id)) continue;
        sendingUnlocks_.insert(id);
        account.Call(engine::WebMethod::Put, "/api/v1/achievements/" + id, std::nullopt,
                     [this, alive = alive_, id = id, forAccount = sentFor_](const ServiceAnswer& a) {
                         if (!*alive) return;
                         // Released before the checks below, so a failed unlock, or one sent for
                         // another account, can be requested again.
                         sendingUnlocks_.erase(id);
                         if (forAccount != sentFor_) return;
                         // One the server does not know is not one of this game's: never again.
                         if (!a.ok() && a.status != 404) return;
                         sentUnlocks_.insert(id);
                         Save();
                     });
    }
}

// Each change of state also raises boardChanges_, so a screen can compare counts to notice it.
// When the server can't be reached, the entries read last stay in board_ beside the Failed state.
void RVSocialGamingDesktop::RequestLeaderboard() {
    Account& account = Account::instance();
    if (!account.reachable()) {
        boardState_ = BoardState::Failed;
        ++boardChanges_;
        return;
    }
    // Unsent scores are requested before the list is.
    SendToServer();
    // Set before the call, so that the answer's state is the one that lasts.
    boardState_ = BoardState::Loading;
    ++boardChanges_;
    account.Call(engine::WebMethod::Get, "/api/v1/leaderboard?limit=25", std::nullopt,
                 [this, alive = alive_](const ServiceAnswer& a) {
                     if (!*alive) return;
                     if (a.ok()) {
                         ReadBoard(a.body);
                     } else {
                         boardState_ = BoardState::Failed;
                     }
                     // Raised last, when the board and its state are both in place.
                     ++boardChanges_;
                 });
}

// Replaces the board with the usable part of the answer. A bad entry is skipped and counted
// without losing the rest, and an answer with no usable entry still ends as Loaded, with an empty
// board.
void RVSocialGamingDesktop::ReadBoard(const nlohmann::ordered_json& answer) {
    board_.clear();
    myPlace_.reset();
    const std::string& me = Account::instance().accountId();
    int dropped = 0;
    if (auto list = answer.find("entries"); list != answer.end() && list->is_array()) {
        for (const auto& e : *list) {
            // Counts only the entries kept; those past the limit are not reported as dropped.
            if (board_.size() >= kMaxBoardEntries) break;
            // Looking up a missing key in a constant JSON object is undefined, so contains comes
            // before each lookup.
            auto rank = e.is_object() && e.contains("rank") ? engine::json::ToInt32(e["rank"]) : std::nullopt;
            auto score =
                e.is_object() && e.contains("score") ? engine::json::ToInt64(e["score"]) : std::nullopt;
            // Rank and score are only set when e is an object, so the name lookups after them can
            // rely on that.
            if (!rank || *rank < 1 || !score || *score < 0 || !e.contains("name") || !e["name"].is_string()) {
                ++dropped;
                continue;
            }
            BoardEntry entry;
            entry.rank = *rank;
            entry.score = *score;
            entry.name = CleanOutsideText(e["name"].get<std::string>(), 24);
            auto flag = e.contains("flag") ? engine::json::ToInt32(e["flag"]) : std::nullopt;
            // A flag outside 0 to 24 does not cost the entry its place: 25 becomes -1, as does a
            // missing one.
            entry.flag = flag && *flag >= 0 && *flag < 25 ? *flag : -1;
            // Without the check for an empty id, an entry with an empty accountId would be marked
            // as this player.
            entry.me = !me.empty() && e.contains("accountId") && e["accountId"] == me;
            board_.push_back(std::move(entry));
        }
    }
    // Read apart from the list, so a place beyond the listed entries is still known. If either
    // number is missing or out of range, myPlace_ stays unset.
    if (auto mine = answer.find("me"); mine != answer.end() && mine->is_object()) {
        auto rank = mine->contains("rank") ? engine::json::ToInt32((*mine)["rank"]) : std::nullopt;
        auto score = mine->contains("score") ? engine::json::ToInt64((*mine)["score"]) : std::nullopt;
        if (rank && *rank >= 1 && score && *score >= 0) myPlace_ = std::make_pair(*rank, *score);
    }
    if (dropped > 0)
        engine::Log::Warning("[game service] " + std::to_string(dropped) +
                             " leaderboard entries were left out");
    boardState_ = BoardState::Loaded;
}

std::int64_t RVSocialGamingDesktop::bestScore(const std::string& leaderboard) const {
    // Uses find because indexing would add an entry, which a const method can't do.
    auto it = best_.find(leaderboard);
    return it == best_.end() ? 0 : it->second;
}

std::vector<std::string> RVSocialGamingDesktop::unlocked() const {
    std::vector<std::string> out;
    // The map is ordered by key, so the ids come out in key order and not by time of unlock.
    for (const auto& [id, when] : achievements_) out.push_back(id);
    return out;
}

void RVSocialGamingDesktop::displayAchivements() {
    if (auto& show = ShowAchievementsScreen()) return show();
    engine::Log::Info("[game service] Achievements: " + std::to_string(achievements_.size()) + " unlocked");
}

void RVSocialGamingDesktop::displayAllLeaderboards() {
    displayLeaderboards(Social::leaderboardId());
}

void RVSocialGamingDesktop::displayLeaderboards(const std::string& id) {
    // A screen that is installed takes over completely; the log line is only written without one.
    if (auto& show = ShowLeaderboardScreen()) return show(id);
    engine::Log::Info("[game service] Leaderboard " + id + ": best " + std::to_string(bestScore(id)));
}
