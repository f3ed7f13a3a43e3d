// The program as a desktop runs it: its files in the desktop's folders when no folder is given,
// one game per data folder (a second is refused, side by side needs --data-dir), and data
// assets from a folder given with --data-root.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
struct HomeRun {
    int code;
    std::string out;  // standard output, or standard error where asked
};
// The program under a private HOME with none of the desktop's folder variables set, so it
// picks the folders a fresh desktop account would give it.
HomeRun RunUnderHome(const fs::path& home, const std::string& args) {
    const std::string cmd =
        "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u COURTHERO_DATA_DIR HOME='" +
        home.string() + "' " + COURTHERO_BINARY + " " + args;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST(DesktopRunTest, FilesGoToTheDesktopsFoldersAndOneGameHoldsThem) {
    const fs::path home = testing_support::MakeTempDir("courthero-home");
    const fs::path data = home / ".local/share/courthero", config = home / ".config/courthero",
                   state = home / ".local/state/courthero";
    HomeRun first = RunUnderHome(home, "--headless --frames 2 2>/dev/null");
    ASSERT_EQ(first.code, 0);
    EXPECT_TRUE(fs::exists(config / "prefs.json"));
    EXPECT_TRUE(fs::exists(state / "courthero.log"));
    EXPECT_FALSE(fs::exists(data / "courthero.log"));
    EXPECT_EQ(*engine::Files::Read(data / engine::FolderLock::kFileName), "") << "let go at the end";

    // Another game holds the default folders, as a second terminal demo would find them.
    engine::FolderLock other;
    ASSERT_EQ(other.Acquire({data}), "");
    HomeRun refused = RunUnderHome(home, "--headless --demo --seed 3 2>&1 >/dev/null");
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "courthero: the data folder " + data.string() +
                               " is in use by another running game (process " + std::to_string(::getpid()) +
                               "); close it first, or give this one its own folder with --data-dir\n");
    // Side by side on folders of their own.
    HomeRun beside =
        RunUnderHome(home, "--headless --frames 2 --data-dir " + (home / "second").string() + " 2>&1");
    EXPECT_EQ(beside.code, 0) << beside.out;
    other.Release();
    EXPECT_EQ(RunUnderHome(home, "--headless --frames 2 2>&1").code, 0);
    fs::remove_all(home);
}

TEST(DesktopRunTest, DataAssetsComeFromTheGivenRootFirst) {
    const fs::path home = testing_support::MakeTempDir("courthero-home");
    const fs::path dir = home / "one";
    HomeRun missing =
        RunUnderHome(home, "--headless --frames 2 --data-dir " + dir.string() + " --data-root " +
                               (home / "nowhere").string() + " 2>&1 >/dev/null");
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.out, "courthero: --data-root " + (home / "nowhere").string() + " is not a folder\n");
    EXPECT_FALSE(fs::exists(dir)) << "refused before anything is made";

    // A root whose configuration is broken stops the game: it was read before the build's own.
    fs::create_directories(home / "assets");
    std::ofstream(home / "assets" / "Config_d1.json") << "{ broken";
    HomeRun broken = RunUnderHome(home, "--headless --frames 2 --data-dir " + dir.string() + " --data-root " +
                                            (home / "assets").string() + " 2>&1");
    EXPECT_NE(broken.code, 0);
    EXPECT_NE(broken.out.find("'Config_d1' is not valid JSON"), std::string::npos) << broken.out;
    const std::string log = *engine::Files::Read(dir / "courthero.log");
    EXPECT_NE(log.find("data assets from " + (home / "assets").string() + ", "), std::string::npos) << log;
    fs::remove_all(home);
}
