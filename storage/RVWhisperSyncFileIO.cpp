/*
 * Adapts the cloud key-value service to the file-store interface, with localVersion choosing which
 * of a key's two copies a call reads.
 */
#include "storage/RVWhisperSyncFileIO.h"

#include "engine/Log.h"
#include "storage/RVAmazonGameCircle.h"
#include "storage/RVWhisperSyncFileIOSync.h"

namespace {
// The service is null only while the program quits; a store asked then behaves as empty.
RVAmazonGameCircle* Service() {
    RVAmazonGameCircle* service = RVAmazonGameCircle::instance();
    if (!service) engine::Log::Warning("[cloud] The cloud store is gone; ignoring the request");
    return service;
}
}  // namespace

void RVWhisperSyncFileIO::Write(const std::string& path, const std::string& text) {
    // Text goes through the byte overload so that it is stored as Base64, the form Read expects to
    // decode.
    Write(path, Bytes(text.begin(), text.end()));
}

void RVWhisperSyncFileIO::Write(const std::string& path, const Bytes& bytes) {
    // The cloud side passes true for markResolved, which lets the service drop the pending cloud
    // copy unless syncWithServer is on.
    if (auto* s = Service()) s->wsSetBytes(path, &bytes, !localVersion);
}

std::optional<std::string> RVWhisperSyncFileIO::ReadText(const std::string& path) {
    auto bytes = Read(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Bytes> RVWhisperSyncFileIO::Read(const std::string& path) {
    auto* s = Service();
    if (!s) return std::nullopt;
    return localVersion ? s->wsGetBytes(path) : s->wsGetCloudBytes(path);
}

bool RVWhisperSyncFileIO::FileExists(const std::string& path) {
    auto* s = Service();
    if (!s) return false;
    if (localVersion) return s->wsIsSet(path);
    auto text = s->wsGetCloudString(path);
    // An empty cloud value counts as no file, matching Read, which gives nothing for it;
    // isInConflict can still be true for that key.
    return text && !text->empty();
}

bool RVWhisperSyncFileIOSync::isInConflict(const std::string& name) {
    auto* s = Service();
    return s && s->wsIsInConflict(name);
}

void RVWhisperSyncFileIOSync::synchronize() {
    if (auto* s = Service()) s->wsSynchronize();
}
