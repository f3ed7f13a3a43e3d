/*
 * Keeps six progress records in step between this computer and the account's save on the server.
 * Pump drives it in a fixed order: follow the account, merge waiting copies, pull, then push once
 * a change is old enough. Writes through either copy mark the save dirty. Server records that
 * differ wait in held_, which ServerCopies shows to their owners while Merge broadcasts; until it
 * is empty nothing is pulled or pushed. The version in state_ goes with each push, so the server
 * can refuse a save built on an older one.
 */
#include "storage/ServiceCloudSync.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/RVNotificationCenter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "social/account/Account.h"
#include "storage/MyData.h"

namespace {

// The server takes a save of at most 64 KiB in all; no one record of the game comes near it.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
// Measured against the whole JSON body in Push, so keys, version and escaping count as well as the
// records.
constexpr std::size_t kMaxSaveBytes = 65536;
constexpr std::size_t kMaxStateBytes = 4096;
// Owners that are not there yet are asked again this often while their copies wait.
constexpr double kMergeRetrySeconds = 1.0;

std::filesystem::path SyncStatePath() {
    return engine::Paths::PersistentDataPath() / ServiceCloudSync::kStateFile;
}

bool Travels(const std::string& key) {
    const auto& keys = ServiceCloudSync::Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A steady clock keeps the delays right when the system time is changed; its values mean something
// only as differences.
double SyncSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Writes under other names do not start an upload, and other keys from the server are dropped. A
// key added here needs an owner that reads its cloud copy on the new-data broadcast; otherwise its
// held copy stays and blocks all pulls and pushes.
const std::array<std::string, 6>& ServiceCloudSync::Keys() {
    static const std::array<std::string, 6> keys = {"player.bytes",           "playerInventory.bytes",
                                                    "carrer.bytes",           "league.bytes",
                                                    "tournamentScores.bytes", "achivements.bytes"};
    return keys;
}

// --- the two copies ---

void ServiceCloudSync::LocalCopy::Write(const std::string& path, const std::string& text) {
    // The store is written before the change is counted, so a write that throws schedules no
    // upload.
    sync_.local.Write(path, text);
    sync_.Changed(path);
}
void ServiceCloudSync::LocalCopy::Write(const std::string& path, const Bytes& bytes) {
    sync_.local.Write(path, bytes);
    sync_.Changed(path);
}
std::optional<std::string> ServiceCloudSync::LocalCopy::ReadText(const std::string& path) {
    return sync_.local.ReadText(path);
}
std::optional<Bytes> ServiceCloudSync::LocalCopy::Read(const std::string& path) {
    return sync_.local.Read(path);
}
bool ServiceCloudSync::LocalCopy::FileExists(const std::string& path) {
    return sync_.local.FileExists(path);
}

void ServiceCloudSync::ServerCopies::Write(const std::string& path, const std::string& text) {
    // The owner's merged record: the held copy is taken in, and the emulation's conflict (if
    // any) ends the same way it always did.
    sync_.held_.erase(path);
    sync_.cloud.Write(path, text);
    sync_.Changed(path);
}
void ServiceCloudSync::ServerCopies::Write(const std::string& path, const Bytes& bytes) {
    Write(path, std::string(bytes.begin(), bytes.end()));
}
std::optional<std::string> ServiceCloudSync::ServerCopies::ReadText(const std::string& path) {
    if (auto it = sync_.held_.find(path); it != sync_.held_.end()) {
        // Merge uses this mark to tell a copy its owner has looked at from one whose owner is not
        // there yet.
        sync_.read_.insert(path);
        return it->second;
    }
    return sync_.cloud.ReadText(path);
}
std::optional<Bytes> ServiceCloudSync::ServerCopies::Read(const std::string& path) {
    // Reading through ReadText makes a byte read leave the same mark in read_.
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
}
bool ServiceCloudSync::ServerCopies::FileExists(const std::string& path) {
    return sync_.held_.count(path) > 0 || sync_.cloud.FileExists(path);
}

// --- the sync ---

ServiceCloudSync::ServiceCloudSync()
    : clock(SyncSeconds), pump_(std::make_unique<FramePump>([this] { Pump(); })) {
    LoadState();
}

// A request may still be unanswered here. Its callback holds its own copy of alive_ and checks it
// before touching any member.
ServiceCloudSync::~ServiceCloudSync() {
    *alive_ = false;
}

bool ServiceCloudSync::isInConflict(const std::string& name) {
    return held_.count(name) > 0 || RVWhisperSyncFileIOSync::isInConflict(name);
}

// Sends nothing itself: the next Pump that is free to do so pulls again, without waiting out an
// earlier failure's delay.
void ServiceCloudSync::synchronize() {
    pulled_ = false;
    retryAt_ = 0.0;
}

// Without a reachable, ready account there is nothing to wait for, so that counts as settled.
// Otherwise the save must be pulled, merged and sent for the current account.
bool ServiceCloudSync::settled() const {
    Account& account = Account::instance();
    if (!account.reachable() || !account.ready()) return true;
    return pulled_ && !busy_ && !dirty_ && held_.empty() && seenAccount_ == account.accountId();
}

void ServiceCloudSync::LoadState() {
    auto read = engine::Files::ReadFile(SyncStatePath(), kMaxStateBytes);
    if (!read.ok()) return;
    auto j = engine::json::Parse(read.data);
    if (!j || !j->is_object() || !j->contains("accountId") || !(*j)["accountId"].is_string()) {
        // Only which version was seen last is lost: the next sync merges the whole save.
        engine::Log::Warning("[cloud] " + kStateFile +
                             " cannot be read; the next sync merges the whole save");
        return;
    }
    auto version = j->contains("version") ? engine::json::ToInt64((*j)["version"]) : std::nullopt;
    // A missing or negative version becomes -1, which equals no version the server can give, so
    // the next pull compares each record.
    state_ = State{(*j)["accountId"].get<std::string>(), version && *version >= 0 ? *version : -1};
}

void ServiceCloudSync::StoreState() const {
    engine::json::Json j = {{"accountId", state_.accountId}, {"version", state_.version}};
    engine::Files::WriteAtomically(SyncStatePath(), j.dump());
}

void ServiceCloudSync::Changed(const std::string& key) {
    if (!Travels(key)) return;
    ++changes_;
    // dirtyAt_ keeps the time of the first unsent change, so a steady stream of writes cannot put
    // the upload off for ever.
    if (!dirty_) {
        dirty_ = true;
        dirtyAt_ = clock();
    }
}

std::map<std::string, std::string> ServiceCloudSync::LocalRecords() const {
    std::map<std::string, std::string> records;
    // Records without text are left out, so an absent one is not sent as an empty string.
    for (const std::string& key : Keys())
        if (std::string text = MyData::loadText(key); !text.empty()) records[key] = std::move(text);
    return records;
}

void ServiceCloudSync::Failed(const std::string& why, double waitSeconds) {
    engine::Log::Info("[cloud] " + why + "; the saves stay on this computer and are sent later");
    retryAt_ = clock() + waitSeconds;
}

void ServiceCloudSync::Pump() {
    Account& account = Account::instance();
    if (!account.reachable()) return;
    if (!account.ready()) {
        account.Contact();
        return;
    }
    if (account.accountId() != seenAccount_) {
        // A first registration, the account found in its file, or a link to another computer's.
        seenAccount_ = account.accountId();
        // When the state file already belongs to this account its version is kept, and a pull that
        // finds the same version needs no merge.
        if (state_.accountId != seenAccount_) {
            state_ = State{seenAccount_, -1};
            StoreState();
        }
        pulled_ = false;
        // Copies and sent records of the previous account must not be merged into, or compared
        // with, the new one's.
        held_.clear();
        server_.clear();
        lastSent_.clear();
        conflictsInARow_ = 0;
        retryAt_ = 0.0;
    }
    if (!held_.empty()) {
        Merge();
        // Pushing now would replace server records that have not been merged yet.
        if (!held_.empty()) return;
    }
    if (busy_ || clock() < retryAt_) return;
    if (!pulled_) return Pull();
    if (dirty_ && clock() - dirtyAt_ >= writeDelaySeconds) Push();
}

void ServiceCloudSync::Pull() {
    busy_ = true;
    Account::instance().Call(engine::WebMethod::Get, "/api/v1/save", std::nullopt,
                             [this, alive = alive_, forAccount = seenAccount_](const ServiceAnswer& a) {
                                 if (!*alive) return;
                                 // Cleared before the account check, because an answer for a
                                 // former account is dropped but must still free the way for the
                                 // next request.
                                 busy_ = false;
                                 if (forAccount != seenAccount_) return;
                                 if (!a.ok())
                                     return Failed("The cloud save could not be read", kRetrySeconds);
                                 if (!TakeServerSave(a.body))
                                     return Failed("The server's save is not one", kRetrySeconds);
                                 pulled_ = true;
                                 // What this computer has and the server lacks goes up once the merge is
                                 // done.
                                 dirty_ = true;
                                 // Backdated by the whole delay, so the push need not wait for it.
                                 dirtyAt_ = clock() - writeDelaySeconds;
                             });
}

bool ServiceCloudSync::TakeServerSave(const engine::json::Json& answer) {
    auto version = answer.contains("version") ? engine::json::ToInt64(answer["version"]) : std::nullopt;
    if (!version || *version < 0) {
        engine::Log::Warning("[cloud] The server's save has no version; it is not taken");
        return false;
    }
    // A bad record is skipped alone, while a "records" member that is not an object rejects the
    // whole answer. No such member at all means an empty save.
    std::map<std::string, std::string> records;
    if (auto it = answer.find("records"); it != answer.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            if (!Travels(key)) continue;  // a record this game does not merge is not taken
            if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxRecordBytes) {
                engine::Log::Warning("[cloud] The server's copy of " + key +
                                     " is not a record; it is not taken");
                continue;
            }
            records[key] = value.get<std::string>();
        }
    } else if (answer.contains("records")) {
        engine::Log::Warning("[cloud] The server's save has no list of records; it is not taken");
        return false;
    }
    // Taken even when the version is unchanged, since Push compares against it to see whether
    // anything needs sending.
    server_ = records;
    if (*version == state_.version) return true;  // nobody wrote since this computer did
    // Written elsewhere since: each record that differs here is the other copy to merge, unless it
    // is this computer's own write whose answer never came.
    held_.clear();
    for (auto& [key, text] : records) {
        // Example: a push on version 4 is stored as 5 but its answer is lost. The retry, still on
        // 4, is refused with version 5 and the same texts; they match lastSent_, so nothing is
        // held and the next Push finds nothing to send.
        auto mine = lastSent_.find(key);
        if (mine != lastSent_.end() && mine->second == text) continue;
        if (text != MyData::loadText(key)) held_[key] = text;
    }
    state_.version = *version;
    StoreState();
    if (!held_.empty())
        engine::Log::Info("[cloud] " + std::to_string(held_.size()) +
                          " records changed on another computer; merging them here");
    // Lets the next Pump merge at once instead of waiting out the retry interval of an earlier
    // attempt.
    lastMergeTry_ = -1e9;
    return true;
}

void ServiceCloudSync::Merge() {
    if (clock() - lastMergeTry_ < kMergeRetrySeconds) return;
    lastMergeTry_ = clock();
    RVNotificationCenter* center = RVNotificationCenter::instance();
    if (!center) return;
    // Only reads made during this broadcast may count; the check below relies on owners reading
    // and writing before Broadcast returns.
    read_.clear();
    center->Broadcast("CloudSync.NewData");
    // A copy its owner read and did not take had nothing to give by the owner's rules.
    for (auto it = held_.begin(); it != held_.end();)
        it = read_.count(it->first) ? held_.erase(it) : std::next(it);
    if (!held_.empty()) {
        if (!waitingForMergeWarned_)
            engine::Log::Info("[cloud] " + std::to_string(held_.size()) +
                              " records from the server wait for their stores; nothing is written meanwhile");
        waitingForMergeWarned_ = true;
        return;
    }
    waitingForMergeWarned_ = false;
    dirty_ = true;
    dirtyAt_ = clock() - writeDelaySeconds;
}

void ServiceCloudSync::Push() {
    std::map<std::string, std::string> records = LocalRecords();
    // Pull and Merge mark the save dirty without knowing of a difference; this ends the round when
    // there is none.
    if (records == server_) {
        dirty_ = false;
        return;
    }
    engine::json::Json body = {{"version", std::max<std::int64_t>(state_.version, 0)},
                               {"records", engine::json::Json(records)}};
    std::string text = body.dump();
    if (text.size() > kMaxSaveBytes) {
        engine::Log::Error("[cloud] The save is " + std::to_string(text.size()) +
                           " bytes, more than the server takes; it stays on this computer");
        // Stops the same oversized save being tried again each frame; the next change to a record
        // sets the flag again.
        dirty_ = false;
        return;
    }
    busy_ = true;
    lastSent_ = records;
    // Tells a change made while the request is under way from those it carries. If changes_ goes
    // from 7 to 8 meanwhile, the save stays dirty and another push follows.
    const std::uint64_t changesAtStart = changes_;
    Account::instance().Call(
        engine::WebMethod::Put, "/api/v1/save", std::move(body),
        [this, alive = alive_, forAccount = seenAccount_, records, changesAtStart](const ServiceAnswer& a) {
            if (!*alive) return;
            busy_ = false;
            if (forAccount != seenAccount_) return;
            if (a.ok()) {
                auto version =
                    a.body.contains("version") ? engine::json::ToInt64(a.body["version"]) : std::nullopt;
                if (!version || *version < 0)
                    return Failed("The server's answer to a save has no version", kRetrySeconds);
                state_.version = *version;
                StoreState();
                server_ = records;
                conflictsInARow_ = 0;
                if (changes_ == changesAtStart) dirty_ = false;
                return;
            }
            if (a.status == 409) {
                // Another computer wrote first: its records come with the refusal.
                dirty_ = true;
                // The next push carries the version just taken, after any held copies are merged.
                dirtyAt_ = clock() - writeDelaySeconds;
                if (!TakeServerSave(a.body))
                    return Failed("The server refused a stale save without its own", kRetrySeconds);
                // Early refusals are retried without a pause; only a full run of them brings in
                // the delay, so two busy computers do not keep hammering the server.
                if (++conflictsInARow_ >= kMaxConflictsInARow) {
                    conflictsInARow_ = 0;
                    Failed("The save was refused as stale " + std::to_string(kMaxConflictsInARow) +
                               " times in a row",
                           kRetrySeconds);
                }
                return;
            }
            // The server's own wait is used only from 1 to 3599 seconds: 30 waits 30, while 0 or
            // 3600 falls back to the usual delay. dirty_ stays set, so the push is repeated
            // afterwards.
            double wait = kRetrySeconds;
            if (a.status == 429 && a.body.contains("retryAfterSeconds"))
                if (auto s = engine::json::ToInt32(a.body["retryAfterSeconds"]); s && *s > 0 && *s < 3600)
                    wait = *s;
            Failed("The save was not written (" + (a.reached() ? std::to_string(a.status) : a.error) + ")",
                   wait);
        });
}
