#include "engine/Preferences.h"

#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
using Json = json::Json;
// Far beyond any real store (a few kilobytes); a bigger file is damage, not progress.
constexpr std::size_t kMaxFileBytes = 32u << 20;

// One file of the store in its two generations.
struct PrefState {
    std::optional<std::filesystem::path> loadedFrom;
    Json values = Json::object();
    Json previous = Json::object();  // the older generation, for records damaged on their own
    // The intact content of the current file as it stands on disk; it becomes the previous
    // generation at the next save. Nothing when the current file is missing or was set aside.
    std::optional<std::string> onDisk;
    bool damaged = false;
    bool previousUnreadable = false;  // .1 exists but could not be read: never overwrite it
    std::string blocked;
    bool blockedReported = false;
    bool held = false;
    int saveError = 0;
};
// The settings file and the records file; when both live in one folder there is one file, and
// the records are in `settings` too.
struct Store {
    PrefState settings;
    PrefState recordsFile;
    bool oneFile = true;
    bool loaded = false;
    std::filesystem::path settingsPath, recordsPath;
    PrefState& records() { return oneFile ? settings : recordsFile; }
};
Store& TheStore() {
    static Store s;
    return s;
}

// Damaged means the content is no use and the file may be moved aside; Unreadable means the
// content is unknown and may be good, so the file stays put.
enum class Outcome { Ok, Missing, Damaged, Unreadable };
// NOLINTNEXTLINE(bugprone-exception-escape): JSON's move is noexcept; the check cannot see that.
struct Generation {
    Outcome outcome = Outcome::Missing;
    Json values;
    std::string text;
    std::string why;
};

Generation ReadGeneration(const std::filesystem::path& path) {
    Generation g;
    ReadResult r = Files::ReadFile(path, kMaxFileBytes);
    switch (r.status) {
        case ReadStatus::Missing:
            return g;
        case ReadStatus::Failed:
            g.outcome = Outcome::Unreadable;
            g.why = r.error;
            return g;
        case ReadStatus::TooLarge:
            g.outcome = Outcome::Damaged;
            g.why = r.error;
            return g;
        case ReadStatus::Ok:
            break;
    }
    std::string error;
    auto parsed = json::Parse(r.data, &error);
    if (!parsed || !parsed->is_object()) {
        g.outcome = Outcome::Damaged;
        g.why = parsed ? "not an object" : error;
        return g;
    }
    g.outcome = Outcome::Ok;
    g.values = std::move(*parsed);
    g.text = std::move(r.data);
    return g;
}

void SetAsideDamaged(const std::filesystem::path& path, const std::string& why) {
    Log::Error("[prefs] " + path.string() + " is unreadable (" + why + ")");
    Files::KeepAside(path);
}

std::filesystem::path OlderOf(const std::filesystem::path& path) {
    std::filesystem::path older = path;
    older += ".1";
    return older;
}

void Load(PrefState& s, const std::filesystem::path& path) {
    s = PrefState{};
    s.loadedFrom = path;
    const std::filesystem::path older = OlderOf(path);
    Generation current = ReadGeneration(path);
    Generation previous = ReadGeneration(older);
    if (previous.outcome == Outcome::Unreadable) {
        s.previousUnreadable = true;
        Log::Error("[prefs] Cannot read " + older.string() + " (" + previous.why + "); it is left as it is");
    } else if (previous.outcome == Outcome::Damaged) {
        SetAsideDamaged(older, previous.why);
    }

    switch (current.outcome) {
        case Outcome::Ok:
            s.values = std::move(current.values);
            s.onDisk = std::move(current.text);
            if (previous.outcome == Outcome::Ok) s.previous = std::move(previous.values);
            return;
        case Outcome::Unreadable:
            s.blocked = "cannot read " + path.string() + " (" + current.why + ")";
            Log::Error("[prefs] " + s.blocked + "; nothing will be saved this run, so it is not replaced");
            break;
        case Outcome::Damaged:
            SetAsideDamaged(path, current.why);
            break;
        case Outcome::Missing:
            if (previous.outcome != Outcome::Ok) return;  // a first run
            break;
    }
    s.damaged = true;
    if (previous.outcome == Outcome::Ok) {
        Log::Warning("[prefs] Using the previous save " + older.string());
        s.values = std::move(previous.values);
    } else {
        Log::Error("[prefs] No intact save is left; starting with empty preferences");
    }
}

bool SaveFile(PrefState& s) {
    const std::string text = s.values.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!s.blocked.empty()) {
        if (!s.blockedReported) Log::Error("[prefs] Not saving: " + s.blocked);
        s.blockedReported = true;
        return false;
    }
    if (s.held || (s.onDisk && *s.onDisk == text)) return true;
    // The file about to be replaced becomes the previous generation first, so a later damage of
    // the new file still leaves the state one save back.
    if ((s.onDisk && !s.previousUnreadable && !Files::WriteAtomically(OlderOf(*s.loadedFrom), *s.onDisk)) ||
        !Files::WriteAtomically(*s.loadedFrom, text)) {
        s.saveError = Files::LastWriteError();
        return false;
    }
    s.onDisk = text;
    s.saveError = 0;
    return true;
}

// Keys in the file that is not theirs go to their own file. The destination is written first and
// the source lets go only after that, so a move stopped at any point leaves every key in at least
// one file; a key in both is taken from its own file.
void MoveStrayKeys(PrefState& from, PrefState& to, bool recordsBelongInTo) {
    std::vector<std::string> stray;
    for (auto it = from.values.begin(); it != from.values.end(); ++it)
        if (Preferences::IsRecordKey(it.key()) == recordsBelongInTo) stray.push_back(it.key());
    if (stray.empty()) return;
    for (const std::string& key : stray)
        if (!to.values.contains(key)) to.values[key] = from.values[key];
    if (!SaveFile(to)) {
        Log::Warning("[prefs] Could not move " + std::to_string(stray.size()) + " key(s) from " +
                     from.loadedFrom->string() + " to " + to.loadedFrom->string() +
                     "; trying again next time");
        return;
    }
    for (const std::string& key : stray) from.values.erase(key);
    if (SaveFile(from))
        Log::Info("[prefs] Moved " + std::to_string(stray.size()) + " key(s) from " +
                  from.loadedFrom->string() + " to " + to.loadedFrom->string());
}

Store& Loaded() {
    Store& s = TheStore();
    const std::filesystem::path settingsPath = Preferences::FilePath(Preferences::Part::Settings);
    const std::filesystem::path recordsPath = Preferences::FilePath(Preferences::Part::Records);
    if (s.loaded && s.settingsPath == settingsPath && s.recordsPath == recordsPath) return s;
    s = Store{};
    s.loaded = true;
    s.settingsPath = settingsPath;
    s.recordsPath = recordsPath;
    Load(s.settings, settingsPath);
    if (recordsPath == settingsPath) return s;
    s.oneFile = false;
    Load(s.recordsFile, recordsPath);
    MoveStrayKeys(s.recordsFile, s.settings, false);
    MoveStrayKeys(s.settings, s.recordsFile, true);
    return s;
}

PrefState& FileOf(const std::string& key) {
    Store& s = Loaded();
    return Preferences::IsRecordKey(key) ? s.records() : s.settings;
}
Json& ValuesOf(const std::string& key) {
    return FileOf(key).values;
}
}  // namespace

bool Preferences::IsRecordKey(const std::string& key) {
    constexpr std::string_view kRecord = ".bytes";
    return key.size() > kRecord.size() &&
           key.compare(key.size() - kRecord.size(), kRecord.size(), kRecord) == 0;
}

std::filesystem::path Preferences::FilePath(Part part) {
    return (part == Part::Records ? Paths::PersistentDataPath() : Paths::ConfigPath()) / "prefs.json";
}
std::filesystem::path Preferences::PreviousFilePath(Part part) {
    return OlderOf(FilePath(part));
}

bool Preferences::HasKey(const std::string& key) {
    return ValuesOf(key).contains(key);
}
void Preferences::DeleteKey(const std::string& key) {
    ValuesOf(key).erase(key);
}
void Preferences::DeleteAll() {
    Store& s = Loaded();
    s.settings.values = Json::object();
    s.records().values = Json::object();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    ValuesOf(key)[key] = value;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const Json& v = ValuesOf(key);
    auto it = v.find(key);
    return (it != v.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

std::optional<Preferences::Stored> Preferences::GetStored(const std::string& key, bool previous) {
    const PrefState& file = FileOf(key);
    const Json& v = previous ? file.previous : file.values;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    if (it->is_string()) return Stored{it->get<std::string>(), true};
    return Stored{it->dump(-1, ' ', false, Json::error_handler_t::replace), false};
}

void Preferences::SetInt(const std::string& key, int value) {
    ValuesOf(key)[key] = value;
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const Json& v = ValuesOf(key);
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    return json::ToInt32(*it).value_or(fallback);
}

void Preferences::SetFloat(const std::string& key, float value) {
    ValuesOf(key)[key] = static_cast<double>(value);
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    const Json& v = ValuesOf(key);
    auto it = v.find(key);
    return (it != v.end() && it->is_number_float()) ? json::ToFloat(*it).value_or(fallback) : fallback;
}

bool Preferences::LoadedWithDamage(const std::string& key) {
    return FileOf(key).damaged;
}

std::string Preferences::SavingBlockedReason() {
    Store& s = Loaded();
    return s.records().blocked.empty() ? s.settings.blocked : s.records().blocked;
}

bool Preferences::Save() {
    Store& s = Loaded();
    // Settings first, as in the move: a key on its way is then never only in memory.
    bool saved = SaveFile(s.settings);
    if (!s.oneFile) saved = SaveFile(s.records()) && saved;
    return saved;
}

int Preferences::SaveError() {
    Store& s = Loaded();
    return s.settings.saveError ? s.settings.saveError : s.records().saveError;
}

void Preferences::HoldSaves(bool hold) {
    Store& s = Loaded();
    s.settings.held = hold;
    s.records().held = hold;
}

void Preferences::Unload() {
    TheStore() = Store{};
}

}  // namespace engine
