/*
 * Loading checks that the file exists, opens a stream and hands it to a serializer; saving encodes
 * to a string and writes its bytes. The serializer is a template parameter, so another class with
 * the same two calls can take its place. The cloud-sync variants differ only in using the sync
 * service's default store.
 */
#pragma once
// Loads and saves one protobuf record through a file store. Every failure is a false result (and
// a log line); the caller decides what to do with a missing or unreadable record.
#include <exception>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "storage/ProtoSerializer.h"
#include "storage/RVFileIO.h"
#include "storage/RVFileIOCloudSync.h"

class ProtoIO {
public:
    // The model is emptied first and filled only after a complete decode, so a false result leaves
    // it empty even if it held a record before. A file that does not exist returns false without
    // logging.
    template <class T, class Serializer = ProtoSerializer>
    static bool LoadFromFile(const std::string& filename, RVFileIO& fileIO, std::optional<T>& model) {
        model.reset();
        try {
            if (!fileIO.FileExists(filename)) return false;
            auto stream = fileIO.FileReadStream(filename);
            Serializer serializer;
            T record = serializer.template Deserialize<T>(*stream);
            model = std::move(record);
            return true;
        } catch (const std::exception& e) {
            engine::Log::Warning("[storage] Cannot load " + filename + ": " + e.what());
            return false;
        }
    }

    template <class T, class Serializer = ProtoSerializer>
    static bool SaveToFile(const std::string& filename, RVFileIO& fileIO, const T* model) {
        try {
            // A null model is saved as a default-built record, which replaces what the file held.
            const T fallback;
            Serializer serializer;
            // Encoding finishes before the store is touched, so a record that cannot be encoded
            // leaves the existing file as it was.
            std::string data = serializer.Serialize(model ? *model : fallback);
            fileIO.Write(filename, Bytes(data.begin(), data.end()));
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error("[storage] Cannot save " + filename + ": " + e.what());
            return false;
        }
    }
    template <class T, class Serializer = ProtoSerializer>
    static bool SaveToFile(const std::string& filename, RVFileIO& fileIO, const T& model) {
        return SaveToFile<T, Serializer>(filename, fileIO, &model);
    }

    // The store is asked for on each call, not kept between calls.
    template <class T, class Serializer = ProtoSerializer>
    static bool LoadFromFileCloudSync(const std::string& filename, std::optional<T>& model) {
        return LoadFromFile<T, Serializer>(filename, RVFileIOCloudSync::instance().GetDefaultFileIO(), model);
    }
    template <class T, class Serializer = ProtoSerializer>
    static bool SaveToFileCloudSync(const std::string& filename, const T* model) {
        return SaveToFile<T, Serializer>(filename, RVFileIOCloudSync::instance().GetDefaultFileIO(), model);
    }
};
