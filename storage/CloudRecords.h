#pragma once
// The steps every record owner takes when the cloud copy of its record disagrees with its own:
// is the key in conflict, is there a readable other copy, and, after the owner's merge, save the
// result here and hand it to the cloud store as the resolved value.
#include <optional>
#include <string>

#include "engine/Log.h"
#include "storage/MyData.h"
#include "storage/RVFileIOCloudSync.h"

class CloudRecords {
public:
    // The other device's copy, read as JSON text from the sync service's cloud store; nothing when
    // the key is not in conflict or the copy is missing or unreadable (it then stays in the cloud).
    template <class T>
    static std::optional<T> OtherCopyInConflict(const std::string& key) {
        RVFileIOCloudSync& sync = RVFileIOCloudSync::instance();
        if (!sync.isInConflict(key)) return std::nullopt;
        std::optional<std::string> text;
        try {
            text = sync.GetCloudFileIO().ReadText(key);
        } catch (const std::exception& e) {
            engine::Log::Warning("[cloud] Cannot read the cloud copy of " + key + ": " + e.what());
            return std::nullopt;
        }
        if (!text || text->empty()) return std::nullopt;
        std::string error;
        auto record = record_json::FromJsonText<T>(*text, &error);
        if (!record)
            engine::Log::Warning("[cloud] The cloud copy of " + key + " is unreadable (" + error + ")");
        return record;
    }

    // Saves the merged record and tells the cloud store it resolves the conflict.
    template <class T>
    static bool SaveResolved(const std::string& key, const T& model) {
        std::string text = record_json::ToJsonText(model);
        bool saved = MyData::saveText(key, text, false);
        RVFileIOCloudSync& sync = RVFileIOCloudSync::instance();
        if (sync.hasCloud()) WriteQuietly(sync.GetCloudFileIO(), key, text);
        return saved;
    }

    // A store failure of the cloud side is logged, never fatal: the record is safe locally.
    static void WriteQuietly(RVFileIO& io, const std::string& key, const std::string& text);
};
