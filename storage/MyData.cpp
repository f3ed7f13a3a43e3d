#include "storage/MyData.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "storage/CloudRecords.h"
#include "storage/RVFileIO.h"
#include "storage/RVFileIOCloudSync.h"

bool MyData::saveText(const std::string& key, const std::string& text, bool mirrorToCloud) {
    engine::Preferences::SetString(key, text);
    bool saved = engine::Preferences::Save();
    // The file's failure is logged once by Files; a line per record and save would be hundreds.
    if (!saved && engine::Log::DebugWanted())
        engine::Log::Debug("[storage] Saving '" + key + "' failed; the last saved copy stands");
    if (mirrorToCloud) {
        RVFileIOCloudSync& sync = RVFileIOCloudSync::instance();
        if (sync.hasCloud()) CloudRecords::WriteQuietly(sync.GetDefaultFileIO(), key, text);
    }
    return saved;
}

std::string MyData::loadText(const std::string& key) {
    return engine::Preferences::GetString(key, "");
}

void MyData::loadWithFallback(const std::string& key, const Reader& read) {
    auto stored = engine::Preferences::GetStored(key);
    bool damaged = engine::Preferences::LoadedWithDamage(key);
    if (stored) {
        if (stored->isString && stored->text.empty()) return;  // an empty entry is no record
        std::string error = "not stored as text";
        if (stored->isString && read(stored->text, error)) return;
        keepAside(key, stored->text, error);
        damaged = true;
    }
    if (!damaged) return;
    // The older copies, newest first. What is restored is stored again at once, so the next
    // start finds it even if its owner never saves it this run.
    if (auto previous = engine::Preferences::GetStored(key, true); previous && previous->isString) {
        std::string error;
        if (read(previous->text, error)) {
            engine::Log::Warning("[storage] Restored '" + key + "' from the previous save");
            saveText(key, previous->text, false);
            return;
        }
    }
    RVFileIOCloudSync& sync = RVFileIOCloudSync::instance();
    if (!sync.hasCloud()) return;
    std::optional<std::string> text;
    try {
        text = sync.GetDefaultFileIO().ReadText(key);
    } catch (const std::exception&) {
        return;
    }
    std::string error;
    if (text && !text->empty() && read(*text, error)) {
        engine::Log::Warning("[storage] Restored '" + key + "' from this device's cloud copy");
        saveText(key, *text, false);
    }
}

void MyData::keepAside(const std::string& key, const std::string& text, const std::string& error) {
    std::string why = "[storage] The stored record '" + key + "' is unreadable (" + error + ")";
    // Keys come from the game's own constants, but a key that is not a plain name must not pick
    // where the copy lands.
    std::filesystem::path asidePath =
        engine::Paths::PersistentDataPath() / (RVFileIO::IsPlainFileName(key) ? key : std::string("record"));
    if (auto aside = engine::Files::KeepAsideText(asidePath, text)) {
        engine::Log::Error(why + "; kept aside as " + aside->string() + " and starting afresh");
        engine::Preferences::DeleteKey(key);
    } else {
        // Without a copy the key stays; the owner's fresh record will still replace it on save,
        // which this line at least makes visible.
        engine::Log::Error(why + "; it could not be kept aside and will be replaced");
    }
}
