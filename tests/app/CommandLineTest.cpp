#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/TestWorld.h"

TEST(CommandLineTest, AcceptsEveryDocumentedOption) {
    auto r =
        ParseCommandLine({"--headless", "--demo", "--data-dir", "/tmp/x", "--seed=42", "--scene", "MenuScene",
                          "--frames", "10", "--screenshot", "a.png", "--menu", "shop", "--autoplay"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.demo);
    EXPECT_EQ(*r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(*r.options.scene, "MenuScene");
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_EQ(*r.options.screenshot, "a.png");
    EXPECT_EQ(*r.options.menu, "shop");
    EXPECT_TRUE(r.options.autoplay);

    // A person late or early on average: the bias is signed.
    for (const auto& [text, bias] : {std::pair{"0.04", 0.04f}, std::pair{"-0.02", -0.02f}}) {
        auto b = ParseCommandLine({"--headless", "--balance", "--human-sigma", "0.04", "--human-bias", text});
        ASSERT_TRUE(b.ok()) << b.error;
        EXPECT_FLOAT_EQ(*b.options.humanBias, bias);
    }
}

TEST(CommandLineTest, RejectsBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    for (const Case& c :
         {Case{{"--bogus"}, "unknown option '--bogus'"}, Case{{"--seed"}, "--seed needs a value"},
          Case{{"--seed", "x1"}, "bad value 'x1' for --seed"},
          Case{{"--seed", "-3"}, "bad value '-3' for --seed"}, Case{{"--frames", "1e3"}, "bad value"},
          Case{{"--headless=yes"}, "takes no value"}, Case{{"--data-dir="}, "bad value"},
          Case{{"headless"}, "unknown option"}, Case{{"--simulate", "0"}, "bad value '0' for --simulate"},
          Case{{"--opponents", "3"}, "bad value '3' for --opponents"},
          Case{{"--opponents", "3,-1"}, "bad value"},
          Case{{"--data-dir", "--headless"}, "--data-dir needs a value DIR, not the option '--headless'"},
          Case{{"--scene", "--frames", "3"}, "not the option '--frames'"},
          Case{{"--headless", "--opponents", "3,4"}, "--opponents applies to --simulate only"},
          Case{{"--json"}, "--json applies to --simulate and --balance only"},
          Case{{"--frames", "0"}, "bad value '0' for --frames"},
          Case{{"--lesson", "spin"}, "bad value 'spin' for --lesson"},
          Case{{"--human-sigma", "0.04", "--human-bias", "1.5"}, "bad value '1.5' for --human-bias"},
          Case{{"--balance", "--human-bias", "0.04"}, "--human-bias applies to --human-sigma only"}}) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

namespace {
struct RunResult {
    int code;
    std::string out;
};
// The program with `args` as a shell command line (redirections included).
RunResult RunShell(const std::string& args) {
    std::string cmd = std::string(COURTHERO_BINARY) + " " + args;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
RunResult RunBinary(const std::string& args) {
    return RunShell(args + " 2>&1");
}
}  // namespace

// The program's own refusals: one "courthero:" line on standard error, nothing on standard
// output, exit 2.
TEST(ProgramTest, UnusableRunsStopWithOneLineAndExitTwo) {
    auto dir = testing_support::MakeTempDir("courthero-app");
    std::ofstream(dir / "a-file") << "x";
    struct Case {
        std::string args;
        const char* line;
    };
    const Case cases[] = {
        {"--headless --simulate 1 --opponents 3,99 --data-dir " + dir.string(),
         "courthero: --opponents takes"},
        {"--headless --frames 1 --data-dir " + (dir / "a-file").string(), "courthero: unusable data folder "},
        {"--headless --frames 1 --data-dir " + (dir / std::string(300, 'n')).string(),
         "courthero: unusable data folder "},
        {"--headless --data-dir --frames 3", "courthero: --data-dir needs a value DIR, not the option"},
    };
    for (const Case& c : cases) {
        RunResult errors = RunShell(c.args + " 2>&1 >/dev/null");
        EXPECT_EQ(errors.code, 2) << c.args;
        EXPECT_EQ(errors.out.rfind(c.line, 0), 0u) << errors.out;
        EXPECT_EQ(std::count(errors.out.begin(), errors.out.end(), '\n'), 1) << errors.out;
        EXPECT_EQ(RunShell(c.args + " 2>/dev/null").out, "") << c.args;
    }
    // Results that cannot be written are a failure, not a success.
    RunResult full = RunShell("--version 2>&1 >/dev/full");
    EXPECT_EQ(full.code, 2);
    EXPECT_EQ(full.out, "courthero: cannot write to standard output\n");
    std::filesystem::remove_all(dir);
}

// A plain simulation keeps the terminal and the log quiet; --verbose brings the detail back.
TEST(ProgramTest, PerStrokeChatterIsDebugOnly) {
    auto dir = testing_support::MakeTempDir("courthero-app");
    RunResult quiet =
        RunShell("--headless --simulate 1 --seed 3 --data-dir " + dir.string() + " 2>&1 >/dev/null");
    EXPECT_EQ(quiet.code, 0);
    EXPECT_LE(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 3) << quiet.out;
    EXPECT_LT(std::filesystem::file_size(dir / "courthero.log"), 2000u);
    RunResult verbose = RunShell("--headless --scene WatchMatch --frames 120 --seed 3 --verbose --data-dir " +
                                 dir.string() + " 2>&1 >/dev/null");
    EXPECT_NE(verbose.out.find("[debug] Normalized penalty"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, HelpBogusAndAHeadlessRun) {
    auto dir = testing_support::MakeTempDir("courthero-app");
    RunResult help = RunBinary("--headless --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    EXPECT_NE(help.out.find("--seed N"), std::string::npos);

    RunResult bogus = RunBinary("--bogus");
    EXPECT_EQ(bogus.code, 2);
    EXPECT_EQ(bogus.out, "courthero: unknown option '--bogus' (try --help)\n");

    RunResult scene = RunBinary("--headless --data-dir " + dir.string() + " --scene Nowhere");
    EXPECT_EQ(scene.code, 2);
    RunResult tab = RunBinary("--headless --data-dir " + dir.string() + " --menu nowhere");
    EXPECT_EQ(tab.code, 2);
    EXPECT_NE(tab.out.find("bad value 'nowhere' for --menu"), std::string::npos) << tab.out;
    RunResult menu = RunBinary("--headless --frames 30 --menu tournament --data-dir " + dir.string());
    EXPECT_EQ(menu.code, 0) << menu.out;
    EXPECT_NE(menu.out.find("Headless run finished after 30 frames in scene MenuScene"), std::string::npos)
        << menu.out;

    RunResult headless = RunBinary("--headless --frames 30 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(headless.code, 0) << headless.out;
    EXPECT_NE(headless.out.find("Headless run finished after 30 frames"), std::string::npos) << headless.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "courthero.log"));
    // A bare headless run plays a whole match in the terminal, point by point, in the player's
    // language.
    RunResult demo = RunBinary("--headless --seed 4 --lang en --data-dir " + dir.string());
    EXPECT_EQ(demo.code, 0) << demo.out;
    EXPECT_NE(demo.out.find("point 1: "), std::string::npos) << demo.out;
    EXPECT_NE(demo.out.find(" wins\n"), std::string::npos) << demo.out;
    EXPECT_EQ(demo.out.find("[info]", demo.out.find("point 1: ")), std::string::npos)
        << "the log stays quiet while the match is shown";
    RunResult chinese = RunBinary("--headless --seed 4 --lang zh --data-dir " + dir.string());
    EXPECT_NE(chinese.out.find("第 1 分："), std::string::npos) << chinese.out;
    EXPECT_NE(chinese.out.find(" 获胜\n"), std::string::npos) << chinese.out;

    // The demo: a scripted person against the computer, a whole match, and the saves untouched.
    const std::filesystem::path demoDir = dir / "demo";
    RunResult human = RunBinary("--headless --demo --seed 5 --lang en --data-dir " + demoDir.string());
    EXPECT_EQ(human.code, 0) << human.out;
    EXPECT_NE(human.out.find("(scripted swipes)"), std::string::npos) << human.out;
    EXPECT_NE(human.out.find("point 1: "), std::string::npos) << human.out;
    EXPECT_NE(human.out.find("final: "), std::string::npos) << human.out;
    // A fresh profile may be made, but the demo is no career match and counts as none.
    std::ifstream saved(demoDir / "prefs.json");
    const std::string prefs((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(prefs.find("carrer.bytes"), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("arcadeGamesPlayed\\\":1"), std::string::npos) << prefs;
    RunResult windowed = RunBinary("--demo --data-dir " + dir.string());
    EXPECT_EQ(windowed.code, 2) << windowed.out;

    // The guided first match in the terminal: every lesson entered and passed, then the match
    // chosen; the player's own profile is not marked as taught.
    const std::filesystem::path lessonDir = dir / "lesson";
    RunResult lesson = RunBinary("--headless --tutorial --seed 3 --data-dir " + lessonDir.string());
    EXPECT_EQ(lesson.code, 0) << lesson.out;
    std::size_t at = 0;
    for (const char* line :
         {"return (step 0 ReturnShotStep): entered", "return (step 0 ReturnShotStep): passed",
          "timing (step 4 TimingLearnStep): passed", "accuracy (step 6 AccuracyLearnStep): passed",
          "serve (step 7 ServeStep): passed", "lesson complete", "next: career match"}) {
        at = lesson.out.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << lesson.out;
    }
    std::ifstream taught(lessonDir / "prefs.json");
    const std::string lessonPrefs((std::istreambuf_iterator<char>(taught)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lessonPrefs.find("shownTutorial\\\":true"), std::string::npos) << lessonPrefs;
    EXPECT_EQ(RunBinary("--headless --lesson serve --data-dir " + dir.string()).code, 2);
    // The scripted stand-in for the mouse belongs to the window; headless has --demo.
    RunResult autoplay = RunBinary("--headless --autoplay --data-dir " + dir.string());
    EXPECT_EQ(autoplay.code, 2);
    EXPECT_NE(autoplay.out.find("--autoplay plays in the window"), std::string::npos) << autoplay.out;

    // The computer match scene plays headless too (a serve and a rally in 10 s of frames).
    RunResult watch =
        RunBinary("--headless --scene WatchMatch --frames 600 --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(watch.code, 0) << watch.out;
    EXPECT_EQ(watch.out.find("[error]"), std::string::npos) << watch.out;

    // The simulator prints the same results for the same seed; only the wall-time line differs.
    auto withoutWallTime = [](std::string out) {
        auto at = out.find("wall time");
        return at == std::string::npos ? out : out.substr(0, at);
    };
    std::string sim = "--headless --simulate 1 --opponents 3,4 --seed 9 --data-dir " + dir.string();
    RunResult first = RunBinary(sim + " 2>/dev/null");
    RunResult second = RunBinary(sim + " 2>/dev/null");
    EXPECT_EQ(first.code, 0);
    EXPECT_NE(first.out.find("summary: 1 matches, opponents 3 and 4, seed 9"), std::string::npos)
        << first.out;
    EXPECT_EQ(withoutWallTime(first.out), withoutWallTime(second.out));
    std::filesystem::remove_all(dir);
}
