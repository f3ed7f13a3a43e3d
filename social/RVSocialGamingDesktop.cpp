#include "social/RVSocialGamingDesktop.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/RVNotificationCenter.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "social/Social.h"

namespace {
std::filesystem::path ServicePath() {
    return engine::Paths::PersistentDataPath() / RVSocialGamingDesktop::filename;
}
}  // namespace

RVSocialGamingDesktop::RVSocialGamingDesktop() {
    Load();
}

std::function<void(const std::string&)>& RVSocialGamingDesktop::ShowLeaderboardScreen() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void()>& RVSocialGamingDesktop::ShowAchievementsScreen() {
    static std::function<void()> hook;
    return hook;
}

void RVSocialGamingDesktop::Load() {
    signedIn_ = false;
    account_.clear();
    best_.clear();
    achievements_.clear();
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
    if (auto it = json.find("leaderboards"); it != json.end() && it->is_object())
        for (auto& [id, score] : it->items())
            if (score.is_number_integer()) best_[id] = score.get<std::int64_t>();
    if (auto it = json.find("achievements"); it != json.end() && it->is_object())
        for (auto& [id, when] : it->items())
            if (when.is_number_integer()) achievements_[id] = when.get<std::int64_t>();
}

void RVSocialGamingDesktop::Save() const {
    nlohmann::json json = {{"signedIn", signedIn_},
                           {"account", account_},
                           {"leaderboards", best_},
                           {"achievements", achievements_}};
    engine::Files::WriteAtomically(ServicePath(), json.dump(1));
}

void RVSocialGamingDesktop::signIn() {
    signedIn_ = true;
    if (account_.empty()) account_ = kLocalAccount;
    Save();
    engine::Log::Info("[game service] Signed in as " + account_);
    if (auto* center = RVNotificationCenter::instance()) center->Broadcast(Social::SignInSucceededMessage);
}

void RVSocialGamingDesktop::signOut() {
    signedIn_ = false;
    Save();
    engine::Log::Info("[game service] Signed out");
}

void RVSocialGamingDesktop::unlockAchievement(const std::string& id) {
    if (!signedIn_ || id.empty() || achievements_.count(id)) return;
    achievements_[id] = static_cast<std::int64_t>(std::time(nullptr));
    Save();
    engine::Log::Info("[game service] Unlocked " + id);
}

void RVSocialGamingDesktop::submitScore(const std::string& leaderboard, std::int64_t score) {
    if (!signedIn_) return;
    auto& best = best_[leaderboard];
    if (score <= best) return;
    best = score;
    Save();
}

std::int64_t RVSocialGamingDesktop::bestScore(const std::string& leaderboard) const {
    auto it = best_.find(leaderboard);
    return it == best_.end() ? 0 : it->second;
}

std::vector<std::string> RVSocialGamingDesktop::unlocked() const {
    std::vector<std::string> out;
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
    if (auto& show = ShowLeaderboardScreen()) return show(id);
    engine::Log::Info("[game service] Leaderboard " + id + ": best " + std::to_string(bestScore(id)));
}
