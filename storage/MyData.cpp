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
    if (!saved) engine::Log::Error("[storage] Saving '" + key + "' failed; the last saved copy stands");
    if (mirrorToCloud) {
        RVFileIOCloudSync& sync = RVFileIOCloudSync::instance();
        if (sync.hasCloud()) CloudRecords::WriteQuietly(sync.GetDefaultFileIO(), key, text);
    }
    return saved;
}

std::string MyData::loadText(const std::string& key) {
    return engine::Preferences::GetString(key, "");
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
