#pragma once
// The bridge to the game service's cloud key-value store. Each key has a copy on this device and
// one from the cloud. Off the plug-in's platform (always, on the desktop) the store is emulated
// with files in the data folder: "<key>" holds this device's copy and "<key>.cloud" the cloud's,
// whose presence means the two are in conflict; writing a resolved value ends the conflict.
#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "storage/RVFileIO.h"

class RVAmazonGameCircle : public BehaviourSingletonInit<RVAmazonGameCircle> {
public:
    // The engine's identifier of the desktop player this build runs as.
    static constexpr int kRunningPlatform = 13;

    void* javaInstance = nullptr;
    int platform = 8;
    // In the emulation, every device-copy write also writes the cloud copy.
    bool syncWithServer = false;
    // Set when new cloud data has arrived; announced on the next frame.
    bool syncEvent = false;

    void Init() override;
    void Update() override;

    void wsSetBytes(const std::string& name, const Bytes* bytes, bool markResolved);
    void wsSetString(const std::string& name, const std::string& data, bool markResolved);
    std::optional<std::string> wsGetString(const std::string& name);
    std::optional<std::string> wsGetCloudString(const std::string& name);
    void wsSynchronize();
    bool wsIsInConflict(const std::string& name);
    bool wsIsSet(const std::string& name);
    std::optional<Bytes> wsGetBytes(const std::string& name) { return getBytes(wsGetString(name)); }
    std::optional<Bytes> wsGetCloudBytes(const std::string& name) { return getBytes(wsGetCloudString(name)); }

    // Nothing for an absent or empty text or one that is not valid Base64.
    static std::optional<Bytes> getBytes(const std::optional<std::string>& text);

private:
    bool onPluginPlatform() const;
    std::optional<std::string> ReadIfPresent(const std::string& file);
};
