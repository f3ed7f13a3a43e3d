#pragma once
// One copy of the program run as a child (`courthero --headless --demo --online ...`) whose
// output is collected line by line while it plays.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace online_test {

class GameRun {
public:
    // `env` is added to the test's environment for the child.
    explicit GameRun(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {});
    ~GameRun();

    std::vector<std::string> lines() const;
    // Lines that start with one of the prefixes, in order.
    std::vector<std::string> linesStartingWith(const std::vector<std::string>& prefixes) const;
    bool WaitForLine(const std::string& prefix, double seconds) const;
    // The exit code, or -1 when it did not end within `seconds` (it is then killed).
    int Wait(double seconds);
    void Kill();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int exitCode_ = -1;
    mutable std::mutex mutex_;
    std::string output_;
    std::thread reader_;
};

}  // namespace online_test
