#pragma once
// Child processes that network tests start and always stop: the game's room server (bound to
// a free loopback port) and, for the scale-out tests, a throw-away redis-server.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // Starts argv[0] with the extra environment and waits (at most `timeoutSeconds`) for a line
    // of its output containing `readyText`; returns that line, or "" when it never came.
    std::string Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                      const std::string& readyText, double timeoutSeconds);
    void Stop();
    // Ends it at once, as a crash or a pulled plug would: no chance to say goodbye.
    void Kill();
    bool running() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

class RoomServer {
public:
    ~RoomServer();
    // Empty when the server started; otherwise why not. Unless `env` names COURTHERO_DATA_DIR,
    // the server keeps its services' database in a folder of its own, removed with the server.
    std::string Start(const std::map<std::string, std::string>& env = {});
    void Stop() { process_.Stop(); }
    void Kill() { process_.Kill(); }
    int port() const { return port_; }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
    // The services' address (the same port).
    std::string httpUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& output() const { return process_.output(); }

private:
    ChildProcess process_;
    int port_ = 0;
    std::filesystem::path dataDir_;
};

class RedisServer {
public:
    // Empty when redis-server started on a free port; otherwise why not.
    std::string Start();
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

private:
    ChildProcess process_;
    int port_ = 0;
};

// The source tree (COURTHERO_TEST_SOURCE_DIR) and the Node the server's packages bring.
std::filesystem::path SourceDir();
std::filesystem::path NodePath();

// A loopback port nobody listens on at this moment.
int FreeLoopbackPort();

}  // namespace testing_support
