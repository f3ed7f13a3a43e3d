#pragma once
// The rankings points of finished matches that the game's server has not heard of yet, oldest
// first, kept in "rankings-reports.json" in the data folder, so points earned offline (or while
// the server was busy) are reported later, once each.
#include <cstddef>
#include <vector>

class MatchReports {
public:
    static inline const char* kFile = "rankings-reports.json";
    // More than this many waiting matches are not kept (the oldest go, with a log line).
    static constexpr std::size_t kMaxWaiting = 200;

    static MatchReports& instance();
    MatchReports();

    const std::vector<int>& waiting() const { return points_; }
    int waitingPoints() const;
    void Add(int points);
    // The waiting reports at the indices `done` names were heard by the server.
    void Remove(const std::vector<std::size_t>& done);

private:
    void Store() const;
    std::vector<int> points_;
};
