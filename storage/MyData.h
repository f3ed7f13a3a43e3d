#pragma once
// The record store: each progress record is one JSON text in the engine's preferences store,
// under a key shaped like a file name ("player.bytes"). Every save rewrites the whole record and
// writes the store to disk at once.
#include <functional>
#include <optional>
#include <string>

#include "storage/RecordJson.h"

class MyData {
public:
    // Returns false when the store could not be written to disk (the previous file then stands).
    template <class T>
    static bool saveModel(const std::string& key, const T& model) {
        return saveText(key, record_json::ToJsonText(model));
    }

    // Nothing when no record is stored. A stored text that cannot be read (bad JSON, wrong types,
    // a value that is not text at all) is copied aside as a file "<key>.corrupt" in the data
    // folder (and logged) before the key is dropped, so the fresh record the owner then creates
    // never overwrites the only copy of the player's progress. A damaged record falls back to the
    // same record in the previous generation of the preferences file, then to this device's copy
    // in the cloud store (when cloud sync is on).
    template <class T>
    static std::optional<T> loadModel(const std::string& key) {
        std::optional<T> record;
        loadWithFallback(key, [&record](const std::string& text, std::string& error) {
            record = record_json::FromJsonText<T>(text, &error);
            return record.has_value();
        });
        return record;
    }

    template <class T>
    static bool loadModel(const std::string& key, T& out) {
        auto record = loadModel<T>(key);
        if (!record) return false;
        out = std::move(*record);
        return true;
    }

    // With cloud sync on, the text also goes to this device's copy in the cloud store (unless the
    // caller hands it over itself), so progress made here can reach the player's other devices.
    static bool saveText(const std::string& key, const std::string& text, bool mirrorToCloud = true);
    static std::string loadText(const std::string& key);

private:
    // `read` decodes one candidate text and says why it could not.
    using Reader = std::function<bool(const std::string& text, std::string& error)>;
    static void loadWithFallback(const std::string& key, const Reader& read);
    static void keepAside(const std::string& key, const std::string& text, const std::string& error);
};
