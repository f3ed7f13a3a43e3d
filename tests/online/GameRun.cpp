/*
 * Runs a program as a child with its standard output on a pipe, which a reader thread empties into
 * one string under the mutex. The line searches split that string under the same lock, so they can
 * be used while the child still runs. pid_ is positive only until the child is reaped, by Wait or
 * Kill, which makes a second call to either harmless.
 */
#include "tests/online/GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace online_test {

GameRun::GameRun(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the forked copy without running the test
        // program's own exit handlers.
        _exit(127);
    }
    // The parent must drop its write end, or the reader would never see the end of the output.
    close(fds[1]);
    out_ = fds[0];
    reader_ = std::thread([this] {
        char buf[4096];
        ssize_t n;
        while ((n = read(out_, buf, sizeof buf)) > 0) {
            std::lock_guard lock(mutex_);
            output_.append(buf, static_cast<std::size_t>(n));
        }
    });
}

GameRun::~GameRun() {
    // A zero wait looks once and then kills. The child has to be gone before the join, since its
    // open pipe keeps the reader waiting, and the pipe is closed only after the reader is done
    // with it.
    if (pid_ > 0) Wait(0.0);
    if (reader_.joinable()) reader_.join();
    if (out_ >= 0) close(out_);
}

std::vector<std::string> GameRun::lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    std::size_t start = 0, eol;
    // Text after the last newline is held back until its line is complete: "ab\ncd" gives just
    // "ab".
    while ((eol = output_.find('\n', start)) != std::string::npos) {
        out.push_back(output_.substr(start, eol - start));
        start = eol + 1;
    }
    return out;
}

std::vector<std::string> GameRun::linesStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (auto& l : lines())
        for (auto& p : prefixes)
            if (l.rfind(p, 0) == 0) {
                out.push_back(l);
                // A line matching several prefixes is listed once.
                break;
            }
    return out;
}

bool GameRun::WaitForLine(const std::string& prefix, double seconds) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (!linesStartingWith({prefix}).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int GameRun::Wait(double seconds) {
    if (pid_ <= 0) return exitCode_;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (true) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A child ended by a signal has no exit code and reports -1, as one that ran out of
            // time does.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
            return exitCode_;
        }
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
}

void GameRun::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace online_test
