/*
 * Writes to the given store and logs a thrown standard exception, so callers carry on.
 */
#include "storage/CloudRecords.h"

void CloudRecords::WriteQuietly(RVFileIO& io, const std::string& key, const std::string& text) {
    try {
        io.Write(key, text);
    } catch (const std::exception& e) {
        engine::Log::Warning("[cloud] Cannot hand " + key + " to the cloud store: " + e.what());
    }
}
