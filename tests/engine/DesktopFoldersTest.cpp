// Files where a Linux desktop keeps them: progress in the data folder, settings in the config
// folder, the log in the state folder; the one file older versions kept in the data folder split
// once without losing a key, even when the move stops half way; one game per folder at a time.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr const char* kDesktopVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                             "COURTHERO_DATA_DIR"};

// A private HOME with the desktop's variables as each case sets them; the machine's own folders
// are never touched, and everything is put back afterwards.
class DesktopFolders : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        for (const char* name : kDesktopVariables)
            if (const char* v = std::getenv(name)) saved_[name] = v;
        Paths::ClearPersistentDataPathOverride();
        SetEnvironment({{"HOME", home().string()}});
        Preferences::Unload();
    }
    void TearDown() override {
        SetEnvironment(saved_);
        Paths::OverridePersistentDataPath(dataDir());
        TestWorld::TearDown();
    }
    fs::path home() const { return dataDir() / "home"; }
    fs::path data() const { return home() / ".local" / "share" / "courthero"; }
    fs::path config() const { return home() / ".config" / "courthero"; }
    fs::path state() const { return home() / ".local" / "state" / "courthero"; }

    static void SetEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kDesktopVariables) {
            auto it = values.find(name);
            if (it == values.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
    }

    static std::string Text(const fs::path& path) {
        auto text = Files::Read(path);
        return text ? *text : "<missing>";
    }
    static void Put(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // What an older version left: one prefs.json in the data folder with settings and records,
    // its previous generation, and its logs.
    static constexpr const char* kOldFile =
        R"({"YinSi":1,"player.bytes":"{\"coins\":250,\"score\":7}","MatchController.replay":0,)"
        R"("carrer.bytes":"{\"stages\":[]}","volume":0.5})";
    void PutOldFolder() {
        fs::remove_all(home());
        Put(data() / "prefs.json", kOldFile);
        Put(data() / "prefs.json.1", R"({"YinSi":1,"player.bytes":"{\"coins\":100}"})");
        Put(data() / "courthero.log", "newest log\n");
        Put(data() / "courthero.log.1", "older log\n");
    }
    // Every key of the old file, read as a fresh run reads it.
    void ExpectEveryOldKey() {
        Preferences::Unload();
        EXPECT_EQ(Preferences::GetInt("YinSi", -1), 1);
        EXPECT_EQ(Preferences::GetInt("MatchController.replay", -1), 0);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("volume", -1.0f), 0.5f);
        EXPECT_EQ(Preferences::GetString("player.bytes"), R"({"coins":250,"score":7})");
        EXPECT_EQ(Preferences::GetString("carrer.bytes"), R"({"stages":[]})");
    }

private:
    std::map<std::string, std::string> saved_;
};
}  // namespace

TEST_F(DesktopFolders, EachKindOfFileGoesToItsBaseDirectory) {
    const std::string h = home().string(), x = (dataDir() / "xdg").string();
    struct Case {
        std::map<std::string, std::string> env;
        std::string data, config, state;
    };
    const Case cases[] = {
        {{{"HOME", h}},
         h + "/.local/share/courthero",
         h + "/.config/courthero",
         h + "/.local/state/courthero"},
        {{{"HOME", h},
          {"XDG_DATA_HOME", x + "/d"},
          {"XDG_CONFIG_HOME", x + "/c"},
          {"XDG_STATE_HOME", x + "/s"}},
         x + "/d/courthero",
         x + "/c/courthero",
         x + "/s/courthero"},
        // A relative base directory is invalid and ignored, as the desktop's rules say.
        {{{"HOME", h}, {"XDG_CONFIG_HOME", "relative/config"}},
         h + "/.local/share/courthero",
         h + "/.config/courthero",
         h + "/.local/state/courthero"},
        // One folder for everything, as --data-dir gives.
        {{{"HOME", h}, {"XDG_CONFIG_HOME", x + "/c"}, {"COURTHERO_DATA_DIR", x + "/one"}},
         x + "/one",
         x + "/one",
         x + "/one"},
    };
    for (const Case& c : cases) {
        SetEnvironment(c.env);
        EXPECT_EQ(Paths::PersistentDataPath().string(), c.data);
        EXPECT_EQ(Paths::ConfigPath().string(), c.config);
        EXPECT_EQ(Paths::StatePath().string(), c.state);
        EXPECT_EQ(Paths::LogFilePath().string(), c.state + "/courthero.log");
        EXPECT_EQ(Paths::CheckFolders(), "");
    }
    Paths::OverridePersistentDataPath(dataDir() / "given");
    ASSERT_EQ(Paths::Folders().size(), 1u) << "the option wins over all";
    EXPECT_EQ(Paths::Folders()[0].string(), (dataDir() / "given").string());
}

TEST_F(DesktopFolders, SettingsAndRecordsLiveInTheirOwnFiles) {
    Preferences::SetInt("YinSi", 1);
    Preferences::SetString("player.bytes", "{\"coins\":5}");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::FilePath(Preferences::Part::Settings).string(),
              (config() / "prefs.json").string());
    EXPECT_EQ(Text(config() / "prefs.json"), R"({"YinSi":1})");
    EXPECT_EQ(Text(data() / "prefs.json"), R"({"player.bytes":"{\"coins\":5}"})");
    // A changed setting rewrites only the settings.
    const auto recordsWritten = fs::last_write_time(data() / "prefs.json");
    Preferences::SetInt("YinSi", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(fs::last_write_time(data() / "prefs.json"), recordsWritten);
    EXPECT_FALSE(fs::exists(data() / "prefs.json.1"));
}

TEST_F(DesktopFolders, AnOldDataFolderSplitsOnceAndKeepsEveryKey) {
    PutOldFolder();
    LogCapture log;
    ExpectEveryOldKey();
    EXPECT_EQ(log.Count("[prefs] Moved 3 key(s)"), 1);
    EXPECT_EQ(Text(config() / "prefs.json"), R"({"YinSi":1,"MatchController.replay":0,"volume":0.5})");
    EXPECT_EQ(Text(data() / "prefs.json"),
              R"({"player.bytes":"{\"coins\":250,\"score\":7}","carrer.bytes":"{\"stages\":[]}"})");
    EXPECT_EQ(Text(data() / "prefs.json.1"), kOldFile) << "the file as it was stays one save back";

    Paths::MoveOldLogs();
    EXPECT_EQ(Text(state() / "courthero.log"), "newest log\n");
    EXPECT_EQ(Text(state() / "courthero.log.1"), "older log\n");
    EXPECT_FALSE(fs::exists(data() / "courthero.log"));

    // Once is enough: the next run reads the split files and writes nothing.
    const auto settingsWritten = fs::last_write_time(config() / "prefs.json");
    log.Clear();
    ExpectEveryOldKey();
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(log.Count("Moved"), 0);
    EXPECT_EQ(fs::last_write_time(config() / "prefs.json"), settingsWritten);
    Put(data() / "courthero.log", "written by an older version since\n");
    Paths::MoveOldLogs();
    EXPECT_EQ(Text(state() / "courthero.log"), "newest log\n") << "a log in place is never replaced";
}

TEST_F(DesktopFolders, AMoveStoppedAtAnyByteLosesNothing) {
    // A crash at byte k of everything the move writes (the settings, the records' previous
    // generation, the records); the last rounds let it finish.
    const std::size_t enough = 3 * std::string(kOldFile).size();
    for (std::size_t k = 0; k < enough; ++k) {
        PutOldFolder();
        Preferences::Unload();
        Files::StopWritingAfter(k);
        Preferences::GetInt("YinSi");  // the move runs when the store is first read
        Files::ClearWriteFailure();
        ExpectEveryOldKey();
        if (HasFailure()) FAIL() << "after a move stopped at " << k << " bytes";
    }
    EXPECT_EQ(Text(data() / "prefs.json"),
              R"({"player.bytes":"{\"coins\":250,\"score\":7}","carrer.bytes":"{\"stages\":[]}"})");
}

TEST_F(DesktopFolders, ASettingInBothFilesIsTakenFromTheSettings) {
    // A move stopped after the settings were written: the data folder's copy is the older one.
    Put(config() / "prefs.json", R"({"volume":0.25})");
    Put(data() / "prefs.json", R"({"volume":0.75,"player.bytes":"{}"})");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Text(data() / "prefs.json"), R"({"player.bytes":"{}"})");
}

TEST_F(DesktopFolders, AnUnreadableSettingsFileKeepsTheOldCopyWhereItIs) {
    PutOldFolder();
    fs::create_directories(config() / "prefs.json");  // a folder where the file should be
    EXPECT_EQ(Preferences::GetInt("YinSi", -1), 1);
    EXPECT_FALSE(Preferences::SavingBlockedReason().empty());
    EXPECT_EQ(Text(data() / "prefs.json"), kOldFile)
        << "nothing may leave a file for one that cannot be written";
}

TEST(FolderLockTest, OneHolderPerFolderUntilItLetsGo) {
    const fs::path a = testing_support::MakeTempDir("courthero-lock"),
                   b = testing_support::MakeTempDir("courthero-lock");
    const std::string me = std::to_string(::getpid());
    FolderLock first;
    ASSERT_EQ(first.Acquire({a}), "");
    EXPECT_EQ(*Files::Read(a / FolderLock::kFileName), me + "\n");

    FolderLock second;
    const std::string refused = second.Acquire({b, a});
    EXPECT_NE(refused.find("the data folder " + a.string() + " is in use"), std::string::npos) << refused;
    EXPECT_NE(refused.find("(process " + me + ")"), std::string::npos) << refused;
    EXPECT_NE(refused.find("--data-dir"), std::string::npos) << refused;
    EXPECT_EQ(refused.find('\n'), std::string::npos);
    EXPECT_FALSE(second.held());
    FolderLock third;
    EXPECT_EQ(third.Acquire({b}), "") << "a refused set holds none of its folders";
    third.Release();

    first.Release();
    EXPECT_EQ(*Files::Read(a / FolderLock::kFileName), "") << "an empty file: nobody holds it";
    EXPECT_EQ(second.Acquire({b, a}), "");
    EXPECT_TRUE(second.takenOver().empty());
    second.Release();

    // A run that ended without letting go (killed, crashed) left its id; the lock is free.
    std::ofstream(a / FolderLock::kFileName) << "999999\n";
    EXPECT_EQ(first.Acquire({a}), "");
    ASSERT_EQ(first.takenOver().size(), 1u);
    EXPECT_NE(first.takenOver()[0].find("left by process 999999"), std::string::npos);
    first.Release();
    fs::remove_all(a);
    fs::remove_all(b);
}
