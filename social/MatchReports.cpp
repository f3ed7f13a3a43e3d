/*
 * Keeps a queue of match points waiting for the server, mirrored in a JSON file. The constructor
 * loads it, and Add and Remove write the whole list back after a change. Entries are known by
 * position alone, so indices passed to Remove must fit the list as it stands.
 */
#include "social/MatchReports.h"

#include <algorithm>

#include "core/PerRunSingleton.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {
std::filesystem::path ReportsPath() {
    return engine::Paths::PersistentDataPath() / MatchReports::kFile;
}
}  // namespace

MatchReports& MatchReports::instance() {
    return PerRunSingleton<MatchReports>::Get();
}

MatchReports::MatchReports() {
    auto read = engine::Files::ReadFile(ReportsPath(), 64 * 1024);
    if (read.status == engine::ReadStatus::Missing) return;
    auto j = read.ok() ? engine::json::Parse(read.data) : std::nullopt;
    if (!j || !j->is_array()) {
        engine::Log::Warning(std::string("[rankings] ") + kFile +
                             " cannot be read; its matches are not reported");
        if (read.ok()) engine::Files::KeepAside(ReportsPath());
        return;
    }
    for (const auto& v : *j)
        if (auto points = engine::json::ToInt32(v); points && *points > 0 && points_.size() < kMaxWaiting)
            points_.push_back(*points);
}

int MatchReports::waitingPoints() const {
    long long sum = 0;
    for (int p : points_) sum += p;
    // Summed in 64 bits and capped at 1073741824, so the result fits an int.
    return static_cast<int>(std::min<long long>(sum, 1 << 30));
}

void MatchReports::Add(int points) {
    if (points <= 0) return;
    if (points_.size() >= kMaxWaiting) {
        engine::Log::Warning("[rankings] Too many matches wait to be reported; the oldest is dropped");
        points_.erase(points_.begin());
    }
    points_.push_back(points);
    Store();
}

void MatchReports::Remove(const std::vector<std::size_t>& done) {
    if (done.empty()) return;
    std::vector<int> kept;
    // Testing original positions keeps the indices valid throughout, in any order or repeated:
    // {10, 20, 30} with done {2, 0} leaves {20}.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (std::find(done.begin(), done.end(), i) == done.end()) kept.push_back(points_[i]);
    points_ = std::move(kept);
    Store();
}

void MatchReports::Store() const {
    engine::Files::WriteAtomically(ReportsPath(), nlohmann::json(points_).dump());
}
