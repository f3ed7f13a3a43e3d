// Runs of the program that end by a signal: what a crash leaves in the log, and what a killed
// demo leaves in the saves.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

extern char** environ;

// GCC names its sanitizers with macros, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define COURTHERO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define COURTHERO_SANITIZED 1
#endif
#endif
#ifndef COURTHERO_SANITIZED
#define COURTHERO_SANITIZED 0
#endif

// Named, not anonymous: the unity build puts this file in one unit with the other program tests.
namespace killed_run {
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program started with its standard output and error in files; stopped (SIGKILL) and reaped
// if a test leaves it running.
class RunningProgram {
public:
    RunningProgram(std::vector<std::string> args, const std::filesystem::path& out,
                   const std::filesystem::path& err) {
        args.insert(args.begin(), COURTHERO_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~RunningProgram() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
    }
    bool started() const { return pid_ > 0; }
    void Signal(int sig) const { kill(pid_, sig); }
    // To the main thread itself (its id is the process's): a signal to the process may land on
    // any of its threads.
    void SignalMainThread(int sig) const { syscall(SYS_tgkill, pid_, pid_, sig); }
    // The wait status once it has ended, within `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!status_ && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

TEST(KilledRunTest, AFatalSignalLeavesABacktraceInTheLogAndNamesIt) {
    const auto dir = testing_support::MakeTempDir("courthero-crash");
    const auto log = dir / "data" / "courthero.log";
    RunningProgram child({"--headless", "--scene", "WatchMatch", "--frames", "100000000", "--data-dir",
                          (dir / "data").string()},
                         dir / "out.txt", dir / "err.txt");
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(WaitUntil([&] { return ReadAll(log).find("Court Hero 3D starting") != std::string::npos; },
                          std::chrono::seconds(30)));
    child.SignalMainThread(SIGSEGV);
    const std::optional<int> status = child.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the crashed run ended";
#if !COURTHERO_SANITIZED
    // The signal still ends the process, as it would have without the handler (a sanitizer's
    // own handler, called after ours, exits with its report instead).
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGSEGV);
#endif
    const std::string text = ReadAll(log);
    const std::size_t head = text.find(" main [error] Fatal signal 11 (SIGSEGV); backtrace:\n");
    ASSERT_NE(head, std::string::npos) << text;
    // One frame a line, each naming the program or a library it runs in, our own functions by name.
    const std::string trace = text.substr(head);
    EXPECT_NE(trace.find("/courthero("), std::string::npos) << trace;
    EXPECT_NE(trace.find("(main+"), std::string::npos) << trace;
    EXPECT_NE(ReadAll(dir / "err.txt")
                  .find("courthero: unexpected error (SIGSEGV); the backtrace is in " + log.string() + "\n"),
              std::string::npos)
        << ReadAll(dir / "err.txt");
    std::filesystem::remove_all(dir);
}

// The demo sets the profile's tutorial flag while the lesson runs and puts it back at the end;
// at no moment in between, and not when it is killed there, may the saves say the player was
// taught. The lesson's completion dialog ("PushModal UIDialog" in the log) comes after the flag
// is set and before it is put back.
TEST(KilledRunTest, ATutorialDemoKilledAfterTheLessonLeavesTheProfileUntaught) {
    const auto dir = testing_support::MakeTempDir("courthero-killed");
    const auto data = dir / "data";
    RunningProgram child({"--headless", "--tutorial", "--seed", "3", "--data-dir", data.string()},
                         dir / "out.txt", dir / "err.txt");
    ASSERT_TRUE(child.started());
    const std::string taught = "shownTutorial\\\":true";
    bool savedWhileRunning = false;
    bool killed = WaitUntil(
        [&] {
            savedWhileRunning |= ReadAll(data / "prefs.json").find(taught) != std::string::npos;
            if (ReadAll(data / "courthero.log").find("PushModal UIDialog") == std::string::npos) return false;
            child.Signal(SIGKILL);
            return true;
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(killed) << ReadAll(data / "courthero.log");
    EXPECT_FALSE(savedWhileRunning);
    ASSERT_TRUE(child.Wait(std::chrono::seconds(30)).has_value());
    const std::string prefs = ReadAll(data / "prefs.json");
    EXPECT_EQ(prefs.find(taught), std::string::npos) << prefs;
    std::filesystem::remove_all(dir);
}

}  // namespace killed_run
