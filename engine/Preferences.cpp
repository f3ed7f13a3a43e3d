#include "engine/Preferences.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
using Json = json::Json;
// Far beyond any real store (a few kilobytes); a bigger file is damage, not progress.
constexpr std::size_t kMaxFileBytes = 32u << 20;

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
PrefState& ThePrefs() {
    static PrefState s;
    return s;
}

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
    Log::Error("[prefs] " + path.filename().string() + " is unreadable (" + why + ")");
    Files::KeepAside(path);
}

void Load(PrefState& s, const std::filesystem::path& path) {
    s = PrefState{};
    s.loadedFrom = path;
    const std::filesystem::path older = Preferences::PreviousFilePath();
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
        Log::Warning("[prefs] Using the previous save " + older.filename().string());
        s.values = std::move(previous.values);
    } else {
        Log::Error("[prefs] No intact save is left; starting with empty preferences");
    }
}

Json& Values() {
    PrefState& s = ThePrefs();
    std::filesystem::path path = Preferences::FilePath();
    if (s.loadedFrom != path) Load(s, path);
    return s.values;
}
}  // namespace

std::filesystem::path Preferences::FilePath() {
    return Paths::PersistentDataPath() / "prefs.json";
}
std::filesystem::path Preferences::PreviousFilePath() {
    return Paths::PersistentDataPath() / "prefs.json.1";
}

bool Preferences::HasKey(const std::string& key) {
    return Values().contains(key);
}
void Preferences::DeleteKey(const std::string& key) {
    Values().erase(key);
}
void Preferences::DeleteAll() {
    Values() = Json::object();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const Json& v = Values();
    auto it = v.find(key);
    return (it != v.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

std::optional<Preferences::Stored> Preferences::GetStored(const std::string& key, bool previous) {
    const Json& values = Values();
    const Json& v = previous ? ThePrefs().previous : values;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    if (it->is_string()) return Stored{it->get<std::string>(), true};
    return Stored{it->dump(-1, ' ', false, Json::error_handler_t::replace), false};
}

void Preferences::SetInt(const std::string& key, int value) {
    Values()[key] = value;
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const Json& v = Values();
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    return json::ToInt32(*it).value_or(fallback);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Values()[key] = static_cast<double>(value);
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    const Json& v = Values();
    auto it = v.find(key);
    return (it != v.end() && it->is_number_float()) ? json::ToFloat(*it).value_or(fallback) : fallback;
}

bool Preferences::LoadedWithDamage() {
    Values();
    return ThePrefs().damaged;
}

std::string Preferences::SavingBlockedReason() {
    Values();
    return ThePrefs().blocked;
}

bool Preferences::Save() {
    const std::string text = Values().dump(-1, ' ', false, Json::error_handler_t::replace);
    PrefState& s = ThePrefs();
    if (!s.blocked.empty()) {
        if (!s.blockedReported) Log::Error("[prefs] Not saving: " + s.blocked);
        s.blockedReported = true;
        return false;
    }
    if (s.held || (s.onDisk && *s.onDisk == text)) return true;
    // The file about to be replaced becomes the previous generation first, so a later damage of
    // the new file still leaves the state one save back.
    if ((s.onDisk && !s.previousUnreadable && !Files::WriteAtomically(PreviousFilePath(), *s.onDisk)) ||
        !Files::WriteAtomically(FilePath(), text)) {
        s.saveError = Files::LastWriteError();
        return false;
    }
    s.onDisk = text;
    s.saveError = 0;
    return true;
}

int Preferences::SaveError() {
    return ThePrefs().saveError;
}

void Preferences::HoldSaves(bool hold) {
    ThePrefs().held = hold;
}

void Preferences::Unload() {
    ThePrefs() = PrefState{};
}

}  // namespace engine
