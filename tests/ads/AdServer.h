#pragma once
// The game's own server program on a free loopback port, serving house-ad bundles from a folder of
// the test's. Stopped (and waited for) when the object goes.
#include <sys/types.h>

#include <filesystem>
#include <string>

class AdServer {
public:
    // Empty when the server's Node is not installed (setup has not run).
    static std::filesystem::path NodePath();
    static std::filesystem::path SourceDir();

    explicit AdServer(std::filesystem::path bundleDir);
    ~AdServer();
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    // Starts and waits (at most 15 s) for the "listening" line; false with the reason.
    bool Start(std::string& error);
    void Stop();
    int port() const { return port_; }
    std::string Url(const std::string& path) const;

private:
    std::filesystem::path bundleDir_;
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
};
