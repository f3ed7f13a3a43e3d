#pragma once
// The desktop's cloud saves: the records travel to the game's own server, per account (see
// social/account), with a version number; offline, and when the services are off, everything
// stays with the local emulation of the cloud store (the base class, its `local` and `cloud`),
// as before.
//
// Each run first takes the account's save from the server. When another computer wrote it since
// this one last did, the records that differ are held as the cloud's copies in conflict and
// "CloudSync.NewData" is broadcast, so every record owner merges them by the game's own rules
// (storage/RecordMerge.h) and saves. A copy an owner read but did not take had
// nothing to give by those rules and is let go; one nobody read yet stays held, and nothing is
// written to the server while any is held, so the server's progress is never overwritten
// unmerged. Saves here are written to the server a moment later, from the version last seen; a
// write refused as stale brings the newer records, which are merged the same way and written
// again. Nothing is lost either way: the records never leave the local store, and the next
// sync catches up.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/FramePump.h"
#include "engine/Json.h"
#include "storage/RVWhisperSyncFileIOSync.h"

class ServiceCloudSync : public RVWhisperSyncFileIOSync {
public:
    static inline const std::string kStateFile = "cloud-sync.json";
    // A burst of saves (a match's end saves several stores) goes as one write after this.
    static constexpr double kWriteDelaySeconds = 2.0;
    // After a failure (no answer, too many requests) the next try waits this long.
    static constexpr double kRetrySeconds = 60.0;
    // Stale writes in a row before it waits kRetrySeconds (two computers saving at once).
    static constexpr int kMaxConflictsInARow = 5;

    // The records that travel: those the cloud merge knows. Tournaments in progress stay on
    // their computer, as the merge leaves them.
    static const std::array<std::string, 6>& Keys();

    ServiceCloudSync();
    ~ServiceCloudSync() override;

    RVFileIO& GetDefaultFileIO() override { return local_; }
    RVFileIO& GetCloudFileIO() override { return cloud_; }
    bool isInConflict(const std::string& name) override;
    // Takes the server's save again now (a link to another account does it by itself).
    void synchronize() override;
    bool hasCloud() const override { return true; }

    // --- what the sync stands at (tests, the settings row) ---
    // The server's version this computer last saw; -1 before any.
    std::int64_t version() const { return state_.version; }
    // Nothing waits: the server has this computer's records, or it cannot be reached.
    bool settled() const;
    std::size_t heldCopies() const { return held_.size(); }
    // The account's save was read in this run.
    bool pulled() const { return pulled_; }

    void Pump();
    // Tests: the seconds clock of the delays, and the delay itself.
    std::function<double()> clock;
    double writeDelaySeconds = kWriteDelaySeconds;

private:
    // This computer's copy: the emulation's, and every write of a travelling record is a change
    // to send.
    class LocalCopy : public RVFileIO {
    public:
        explicit LocalCopy(ServiceCloudSync& sync) : sync_(sync) {}
        void Write(const std::string& path, const std::string& text) override;
        void Write(const std::string& path, const Bytes& bytes) override;
        std::optional<std::string> ReadText(const std::string& path) override;
        std::optional<Bytes> Read(const std::string& path) override;
        bool FileExists(const std::string& path) override;

    private:
        ServiceCloudSync& sync_;
    };
    // The other copy: the server's, while one is held, else the emulation's. Writing it is the
    // owner's resolved record.
    class ServerCopies : public RVFileIO {
    public:
        explicit ServerCopies(ServiceCloudSync& sync) : sync_(sync) {}
        void Write(const std::string& path, const std::string& text) override;
        void Write(const std::string& path, const Bytes& bytes) override;
        std::optional<std::string> ReadText(const std::string& path) override;
        std::optional<Bytes> Read(const std::string& path) override;
        bool FileExists(const std::string& path) override;

    private:
        ServiceCloudSync& sync_;
    };
    struct State {
        std::string accountId;
        std::int64_t version = -1;
    };

    void LoadState();
    void StoreState() const;
    void Changed(const std::string& key);
    void Pull();
    void Push();
    // A save of the server (from a read or a refused write): what differs here is held to merge.
    bool TakeServerSave(const engine::json::Json& answer);
    void Merge();
    std::map<std::string, std::string> LocalRecords() const;
    void Failed(const std::string& why, double waitSeconds);

    LocalCopy local_{*this};
    ServerCopies cloud_{*this};

    State state_;
    std::string seenAccount_;
    bool pulled_ = false;
    bool busy_ = false;
    bool dirty_ = false;
    double dirtyAt_ = 0.0;
    double retryAt_ = 0.0;
    int conflictsInARow_ = 0;
    std::uint64_t changes_ = 0;
    bool waitingForMergeWarned_ = false;
    // The server's copies waiting for their owners' merge, and those read during a merge.
    std::map<std::string, std::string> held_;
    std::set<std::string> read_;
    // The server's records as last known (read, refused with, or written by this computer).
    std::map<std::string, std::string> server_;
    // What this computer last wrote, so its own write is not taken for another's.
    std::map<std::string, std::string> lastSent_;
    double lastMergeTry_ = -1e9;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<FramePump> pump_;
};
