#include "storage/RVAmazonGameCircle.h"

#include "core/RVNotificationCenter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "storage/Base64.h"

bool RVAmazonGameCircle::onPluginPlatform() const {
    if (kRunningPlatform != platform) return false;
    // This build carries no plug-in; a component configured for this platform still gets the
    // emulation rather than calls into nothing.
    static bool warned = false;
    if (!warned)
        engine::Log::Warning("[cloud] The game-service plug-in is not part of this build; emulating it");
    warned = true;
    return false;
}

void RVAmazonGameCircle::Init() {
    if (auto* center = RVNotificationCenter::instance())
        center->onMessage.Add(this, [](const std::string&) {});
    if (onPluginPlatform()) {
        // The plug-in would be started here with all three features on.
    }
}

void RVAmazonGameCircle::Update() {
    if (!syncEvent) return;
    syncEvent = false;
    if (auto* center = RVNotificationCenter::instance()) center->Broadcast("CloudSync.NewData");
}

void RVAmazonGameCircle::wsSetBytes(const std::string& name, const Bytes* bytes, bool markResolved) {
    std::string text = (bytes && !bytes->empty()) ? base64::Encode(*bytes) : std::string();
    wsSetString(name, text, markResolved);
}

void RVAmazonGameCircle::wsSetString(const std::string& name, const std::string& data, bool markResolved) {
    RVFileIO& io = RVFileIO::instance();
    io.Write(name, data);
    if (syncWithServer) {
        io.Write(name + ".cloud", data);
    } else if (markResolved && io.FileExists(name + ".cloud")) {
        // A resolved conflict is over: without this, every later sync notice would merge the same
        // stale copy again and put its equipment choices back over newer ones.
        engine::Files::Remove(engine::Paths::PersistentDataPath() / (name + ".cloud"));
    }
}

std::optional<std::string> RVAmazonGameCircle::ReadIfPresent(const std::string& file) {
    // The local store raises an error for a missing file; an absent key is simply no copy.
    RVFileIO& io = RVFileIO::instance();
    if (!io.FileExists(file)) return std::nullopt;
    return io.ReadText(file);
}

std::optional<std::string> RVAmazonGameCircle::wsGetString(const std::string& name) {
    return ReadIfPresent(name);
}

std::optional<std::string> RVAmazonGameCircle::wsGetCloudString(const std::string& name) {
    return ReadIfPresent(name + ".cloud");
}

void RVAmazonGameCircle::wsSynchronize() {}

bool RVAmazonGameCircle::wsIsInConflict(const std::string& name) {
    return RVFileIO::instance().FileExists(name + ".cloud");
}

bool RVAmazonGameCircle::wsIsSet(const std::string& name) {
    return RVFileIO::instance().FileExists(name);
}

std::optional<Bytes> RVAmazonGameCircle::getBytes(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    auto bytes = base64::Decode(*text);
    if (!bytes)
        engine::Log::Warning("[cloud] A stored cloud value is not valid Base64; treating it as absent");
    return bytes;
}
