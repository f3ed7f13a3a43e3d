#pragma once
// The record store: each progress record is one JSON text in the engine's preferences store,
// under a key shaped like a file name ("player.bytes"). Every save rewrites the whole record and
// writes the store to disk at once.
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

    // Nothing when no record is stored. A stored text that cannot be read is copied aside as a
    // file "<key>.corrupt" in the data folder (and logged) before the key is dropped, so the fresh
    // record the owner then creates never overwrites the only copy of the player's progress.
    template <class T>
    static std::optional<T> loadModel(const std::string& key) {
        std::string text = loadText(key);
        if (text.empty()) return std::nullopt;
        std::string error;
        if (auto record = record_json::FromJsonText<T>(text, &error)) return record;
        keepAside(key, text, error);
        return std::nullopt;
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
    static void keepAside(const std::string& key, const std::string& text, const std::string& error);
};
