#include "social/OnlineRankings.h"

#include <algorithm>

#include "core/RVUID.h"
#include "core/Ticks.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "progression/profile/PlayerSettings.h"
#include "social/MatchReports.h"
#include "social/account/Account.h"

PlayerSettings::RankingsFields OnlineRankings::fields() const {
    return pending_ ? *pending_ : PlayerSettings::instance().Rankings();
}
void OnlineRankings::change(Field field, std::int64_t value) {
    PlayerSettings::RankingsFields f = fields();
    f.*field = value;
    pending_ = f;
}

std::int64_t OnlineRankings::myPoints() const {
    return fields().rankingsScore;
}
void OnlineRankings::myPoints(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::rankingsScore, value);
}
std::int64_t OnlineRankings::countryPoints() const {
    return fields().countryPoints;
}
void OnlineRankings::countryPoints(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::countryPoints, value);
}
std::int64_t OnlineRankings::myPointsTimestamp() const {
    return fields().timeStartedCollectingPoints;
}
void OnlineRankings::myPointsTimestamp(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::timeStartedCollectingPoints, value);
}
std::int64_t OnlineRankings::competitionStart() const {
    return fields().competitionStart;
}
void OnlineRankings::competitionStart(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::competitionStart, value);
}
std::int64_t OnlineRankings::competitionEnd() const {
    return fields().competitionEnd;
}
void OnlineRankings::competitionEnd(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::competitionEnd, value);
}
void OnlineRankings::Save() {
    PlayerSettings::instance().StoreRankings(fields());
    pending_.reset();
}

int OnlineRankings::ReportGameDone(int addedScore) {
    CheckPoints();
    int added = addedScore / 100;
    countryPoints(countryPoints() + added);
    myPoints(myPoints() + added);
    Save();
    // The server takes one match's points at most; beyond that is no match of this game.
    if (added > 0) MatchReports::instance().Add(std::min(added, kMaxMatchPoints));
    RequestRankings(false);
    return added;
}

int OnlineRankings::ReportGameDoneIfRunning(int addedScore) {
    OnlineRankings* ledger = instance();
    return ledger ? ledger->ReportGameDone(addedScore) : 0;
}

void OnlineRankings::CheckPoints() {
    std::int64_t start = competitionStart();
    std::int64_t end = competitionEnd();
    std::int64_t stamp = myPointsTimestamp();
    // A bound of 0 is open. The start is inclusive and the end exclusive: for 1000 to 2000, a
    // stamp of 1000 keeps the points and 2000 clears them. The country pool is left alone.
    if ((start != 0 && stamp < start) || (end != 0 && stamp >= end)) {
        engine::Log::Info("Deleting points " + std::to_string(start) + " " + std::to_string(end) + " my " +
                          std::to_string(stamp));
        myPoints(0);
        myPointsTimestamp(timestamp(ticks::UtcNow()));
        Save();
    }
}

std::int64_t OnlineRankings::timestamp(std::int64_t utcTicks) {
    // Integer division truncates toward zero; times before 1970 must round down to whole ms too.
    std::int64_t since = utcTicks - ticks::kUnixEpoch;
    std::int64_t ms = since / ticks::kPerMillisecond;
    // One tick before the epoch divides to 0 with remainder -1, so the result becomes -1; an exact
    // -1 ms has no remainder and stays.
    if (since % ticks::kPerMillisecond < 0) --ms;
    return ms;
}

void OnlineRankings::RequestRankings(bool addCountryPoints) {
    CheckPoints();
    lastInstallId_ = RVUID::InstallId();
    if (!inRequest) {
        // Without a server to add them to, the points stay in the pool (they are never sent into
        // a request that is not made).
        sentCountryPoints = addCountryPoints && Account::instance().reachable() ? countryPoints() : 0;
        if (sentCountryPoints > 0) countryPoints(0);
        Save();
        Fetch();
    }
}

void OnlineRankings::OnDestroy() {
    *alive_ = false;
}

void OnlineRankings::Fetch() {
    Account& account = Account::instance();
    if (!account.reachable()) {
        // No server to ask: the pool stays here rather than vanish into a request never made.
        if (sentCountryPoints > 0) {
            countryPoints(countryPoints() + sentCountryPoints);
            sentCountryPoints = 0;
            Save();
        }
        return;
    }
    inRequest = true;
    account.SyncIdentity();
    // Each waiting match once, in order; those the server heard are removed when all have
    // answered, and the latest word on the player's points and pool is taken then.
    struct Round {
        std::vector<std::size_t> heard;
        nlohmann::ordered_json latest;
        bool settled = false;
    };
    auto round = std::make_shared<Round>();
    const std::vector<int> waiting = MatchReports::instance().waiting();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        account.Call(engine::WebMethod::Post, "/api/v1/rankings/points",
                     nlohmann::ordered_json{{"points", waiting[i]}}, [round, i](const ServiceAnswer& a) {
                         // Refused for its size it never will be taken; anything else is tried again.
                         if (a.ok() || a.status == 422 || a.status == 400) round->heard.push_back(i);
                         if (a.ok()) round->latest = a.body;
                     });
    }
    auto settle = [this, round](const nlohmann::ordered_json* last) {
        if (!round->settled) {
            round->settled = true;
            MatchReports::instance().Remove(round->heard);
            if (round->latest.is_object()) TakePending(round->latest);
        }
        if (last) TakePending(*last);
    };
    auto lists = [this, alive = alive_, settle](const ServiceAnswer& a) {
        if (!*alive) return;
        // The lists carry the account's pool too (what another computer of the account earned).
        settle(a.ok() && a.body.contains("pending") ? &a.body : nullptr);
        if (!a.ok()) return Finish(false);
        OnLists(a.body);
    };
    const std::int64_t sent = sentCountryPoints;
    if (sent <= 0) {
        account.Call(engine::WebMethod::Get, "/api/v1/rankings", std::nullopt, lists);
        return;
    }
    account.Call(
        engine::WebMethod::Post, "/api/v1/rankings/country", nlohmann::ordered_json{{"points", sent}},
        [this, alive = alive_, sent, settle, lists](const ServiceAnswer& a) {
            if (!*alive) return;
            if (a.ok()) {
                auto added = a.body.contains("added") ? engine::json::ToInt64(a.body["added"]) : std::nullopt;
                sentCountryPoints = added && *added > 0 && *added <= sent ? *added : 0;
                settle(&a.body);
                return OnLists(a.body.contains("rankings") ? a.body["rankings"] : nlohmann::ordered_json());
            }
            sentCountryPoints = 0;
            if (a.status == 422) {
                // The server holds another pool (matches it never heard of are not in it):
                // its word stands, and the lists are read as they are.
                settle(&a.body);
            } else {
                countryPoints(countryPoints() + sent);
                Save();
            }
            if (!a.reached()) return lists(a);
            Account::instance().Call(engine::WebMethod::Get, "/api/v1/rankings", std::nullopt, lists);
        });
}

void OnlineRankings::TakePending(const nlohmann::ordered_json& answer) {
    if (auto pending = answer.contains("pending") ? engine::json::ToInt64(answer["pending"]) : std::nullopt;
        pending && *pending >= 0)
        countryPoints(*pending + MatchReports::instance().waitingPoints());
    if (auto points = answer.contains("points") ? engine::json::ToInt64(answer["points"]) : std::nullopt;
        points && *points >= 0) {
        myPoints(*points);
        myPointsTimestamp(timestamp(ticks::UtcNow()));
    }
    Save();
}

void OnlineRankings::OnLists(const nlohmann::ordered_json& lists) {
    int dropped = 0;
    auto read = Rankings::FromJson(lists, &dropped);
    if (!read) {
        engine::Log::Warning("[rankings] The server's lists are not lists; nothing is shown");
        return Finish(false);
    }
    if (dropped > 0)
        engine::Log::Warning("[rankings] " + std::to_string(dropped) +
                             " entries of the server's lists were left out");
    rankings = std::move(*read);
    // The server's window is the competition's; points collected outside it are forgotten.
    if (rankings.playerEnd > rankings.playerStart) {
        competitionStart(rankings.playerStart);
        competitionEnd(rankings.playerEnd);
        Save();
        CheckPoints();
    }
    const std::string& me = Account::instance().accountId();
    for (const PlayerRank& p : rankings.byCountry)
        if (!me.empty() && p.pid == me) {
            myPoints(p.score);
            Save();
        }
    Finish(true);
}

void OnlineRankings::Finish(bool answered) {
    inRequest = false;
    if (!answered && sentCountryPoints > 0) {
        // Not added: the pool comes back, nothing lost.
        countryPoints(countryPoints() + sentCountryPoints);
        sentCountryPoints = 0;
        Save();
    }
    (answered ? onSuccess : onFail).Raise(*this);
}
