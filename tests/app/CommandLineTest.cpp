/*
 * Checks the command line at two levels: by calling ParseCommandLine directly, and by running the
 * built program through the shell and examining its exit code and output. ProgramTest takes one
 * ProgramCase at a time, fills its placeholders with paths in a fresh temporary folder, runs the
 * command and matches what was printed. The tests after the table use RunShell, for runs whose
 * outputs are compared with each other or whose files are inspected. COURTHERO_BINARY has to be
 * defined by the build as the program's path.
 */
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/TestWorld.h"

// The argument lists leave out the program's name. The first one mixes both spellings, "--data-dir
// /tmp/x" and "--seed=42", and uses the largest accepted frame count; one more is refused in the
// next test.
TEST(CommandLineTest, AcceptsEveryDocumentedOption) {
    auto r = ParseCommandLine({"--headless", "--demo", "--data-dir", "/tmp/x", "--seed=42", "--scene",
                               "MenuScene", "--frames", "100000000", "--menu", "shop"});
    // Has to stop the test on failure, since the optional values below are dereferenced and
    // reading an empty one is undefined.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(ParseCommandLine({"--size", "1920x1080"}).options.size, std::make_pair(1920, 1080));
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.demo);
    EXPECT_EQ(*r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(*r.options.scene, "MenuScene");
    EXPECT_EQ(*r.options.frames, 100000000);
    EXPECT_EQ(*r.options.menu, "shop");
    // A person late or early on average: the bias is signed.
    for (const auto& [text, bias] : {std::pair{"0.04", 0.04f}, std::pair{"-0.02", -0.02f}}) {
        // "-0.02" starts with a dash and must still be taken as the value, while a following
        // "--headless" is reported as a forgotten value.
        auto b = ParseCommandLine({"--headless", "--balance", "--human-sigma", "0.04", "--human-bias", text});
        ASSERT_TRUE(b.ok()) << b.error;
        EXPECT_FLOAT_EQ(*b.options.humanBias, bias);
    }
    // Options that are accepted only in the right company, for instance --check with --simulate.
    // Just the acceptance is checked here, not the parsed values. The first list is spelled with
    // its type because the loop takes its element type from it; the bare lists after it follow.
    for (const std::vector<std::string>& companions :
         {std::vector<std::string>{"--screenshot", "a.png", "--autoplay", "--frames", "3", "--size",
                                   "1920x1080"},
          {"--simulate", "3", "--check", "--opponents", "1,2", "--json"},
          {"--balance", "--human-sigma", "0.04", "--json"},
          {"--headless", "--demo", "--online", "ws://127.0.0.1:1", "--pace", "2", "--rematch", "--points",
           "3"},
          {"--online", "wss://example.org:443"},
          {"--headless", "--tutorial", "--lesson", "serve"}}) {
        auto ok = ParseCommandLine(companions);
        EXPECT_TRUE(ok.ok()) << companions.front() << ": " << ok.error;
    }
}

// A row passes when parsing fails, the message contains the fragment and the message is one line.
// A short fragment such as "bad value" leaves the rest of the wording free, while a longer one
// pins the option's name or its range.
TEST(CommandLineTest, RejectsBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Numbers sit just past a limit where there is one: 0 and 100000001 for --frames, which takes
    // 1 to 100000000, and 100001 for --simulate, which takes up to 100000. 2147483648 is one more
    // than a signed 32-bit integer holds, so it must be refused and not wrap round to a negative
    // count.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x1"}, "bad value 'x1' for --seed: a whole number from 0"},
        {{"--seed", "-3"}, "bad value '-3' for --seed"},
        {{"--frames", "1e3"}, "bad value"},
        {{"--frames", "0"}, "bad value '0' for --frames: a whole number from 1 to 100000000"},
        {{"--frames", "2147483648"}, "bad value '2147483648' for --frames"},
        {{"--frames", "100000001"}, "bad value '100000001' for --frames"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data-dir="}, "bad value"},
        {{"headless"}, "unknown option"},
        {{"--simulate", "0"}, "bad value '0' for --simulate"},
        {{"--simulate", "100001"}, "bad value '100001' for --simulate: a number of matches from 1 to 100000"},
        {{"--opponents", "3"}, "bad value '3' for --opponents"},
        {{"--opponents", "3,-1"}, "bad value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value DIR, not the option '--headless'"},
        {{"--scene", "--frames", "3"}, "not the option '--frames'"},
        {{"--lesson", "spin"}, "bad value 'spin' for --lesson: return, timing, accuracy or serve"},
        // Options that only shape another one, and runs that exclude each other.
        {{"--headless", "--opponents", "3,4"}, "--opponents applies to --simulate only"},
        {{"--json"}, "--json applies to --simulate and --balance only"},
        {{"--headless", "--check"}, "--check applies to --simulate only"},
        {{"--headless", "--human-sigma", "0.04"}, "--human-sigma applies to --balance only"},
        {{"--simulate", "1", "--balance"}, "--simulate and --balance are separate runs"},
        {{"--menu", "shop", "--scene", "MatchScene"}, "--menu opens the menu scene"},
        {{"--headless", "--pace", "2"}, "--pace, --points and --rematch go with --headless --demo --online"},
        {{"--headless", "--online", "ws://127.0.0.1:1"},
         "--online plays in the window, or headless with --demo"},
        {{"--demo"}, "--demo plays in the terminal; add --headless"},
        {{"--headless", "--autoplay"}, "--autoplay plays in the window"},
        {{"--headless", "--lesson", "serve"}, "--lesson belongs to --tutorial"},
        {{"--headless", "--tutorial", "--demo"}, "--tutorial and --demo are separate runs"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--headless", "--size", "1920x1080"}, "--size sizes the window"},
        {{"--human-sigma", "0.04", "--human-bias", "1.5"}, "bad value '1.5' for --human-bias"},
        {{"--balance", "--human-bias", "0.04"}, "--human-bias applies to --human-sigma only"},
        {{"--size", "1920"}, "bad value '1920' for --size"},
        {{"--size", "1920x"}, "bad value"},
        {{"--size", "200x100"}, "bad value"},
        {{"--size", "99999x1080"}, "bad value"},
        {{"--size", "-1280x720"}, "bad value"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.fragment;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        // The message itself carries no line end; the program adds it when printing, as the
        // UnknownOption case below expects.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

namespace {
// code is the exit status, or -1 when the shell did not end by a normal exit. out holds standard
// output, plus standard error if the arguments send it there.
struct RunResult {
    int code;
    std::string out;
};
// The program with `args` as a shell command line (redirections included).
RunResult RunShell(const std::string& args) {
    // The shell applies redirections from left to right. With "2>&1 >/dev/null" standard error
    // first takes over the pipe and standard output is then thrown away, so out holds the error
    // text alone. With ">/dev/null 2>&1" both are thrown away.
    std::string cmd = std::string(COURTHERO_BINARY) + " " + args;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    // Waits for the command to end, so it comes after reading to the end of the pipe: a program
    // with much to print would otherwise be cut off by the closing pipe.
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A file that cannot be opened reads as an empty string, so callers assert the exit code of the
// run before they look at its files.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the program: its arguments (a shell fragment; {dir} is a data folder that does not
// exist yet, {file} a plain file, {long} a name too long for the system, {root} a data root
// whose Config_d1 nests too deeply), the exit code, texts expected in order in what it prints
// (standard error after standard output unless the fragment redirects them itself), texts
// that must not appear, and for a refused run, that it is one "courthero:" line.
struct ProgramCase {
    // Ends up in the test's name through CaseName, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::string args;
    int code;
    std::vector<std::string> expected;
    // The defaults from here on let a row end after its expected texts. Rows are filled by
    // position, so one that sets refusedUpFront has to write {} for this list first, and one that
    // sets quietAfter has to write both.
    std::vector<std::string> absent = {};
    // Refused at once: one line, and no data folder made.
    bool refusedUpFront = false;
    // No log line ("[info] ...") after this text.
    std::string quietAfter = {};
};

// googletest finds this overload by the argument's type and prints the command fragment for a
// failing row in place of the raw bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.args;
}

// Each row gets a temporary folder of its own, so no run sees a profile or log that another one
// left.
class ProgramTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override { tmp_ = testing_support::MakeTempDir("courthero-app"); }
    void TearDown() override { std::filesystem::remove_all(tmp_); }

    // Also creates what the placeholders refer to, whether or not the row uses them. The "data"
    // folder is deliberately left out: a refused run is checked by its absence. It must therefore
    // be called before the command runs, and after SetUp has made the folder.
    std::string Expand(std::string args) const {
        std::ofstream(tmp_ / "a-file") << "x";
        std::filesystem::create_directories(tmp_ / "root");
        // 200 arrays inside one another, far beyond the 64 levels named in the expected message.
        // The brackets balance, so the depth is the one thing wrong with the text.
        std::ofstream(tmp_ / "root" / "Config_d1.json") << std::string(200, '[') << std::string(200, ']');
        // The name for {long} has 300 characters, more than the 255 bytes that common Linux file
        // systems allow for one path component.
        const std::map<std::string, std::string> fill = {{"{dir}", (tmp_ / "data").string()},
                                                         {"{file}", (tmp_ / "a-file").string()},
                                                         {"{long}", (tmp_ / std::string(300, 'n')).string()},
                                                         {"{root}", (tmp_ / "root").string()}};
        // Searches again from the start after each replacement, so a placeholder may occur more
        // than once, as {dir} does in ScreenshotHeadless. The loop ends because the inserted paths
        // do not contain the placeholder.
        for (const auto& [key, value] : fill)
            for (auto at = args.find(key); at != std::string::npos; at = args.find(key))
                args.replace(at, key.size(), value);
        return args;
    }
    std::filesystem::path tmp_;
};

// Gives readable names to filter by, such as
// Runs/ProgramTest.ExitsWithItsCodeAndSaysWhatItShould/Help, where googletest would otherwise
// number the rows.
std::string CaseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    return info.param.name;
}
}  // namespace

// Builds the command, collects its output, then checks in turn the exit code, the expected texts,
// the absent ones, the quiet stretch and the form of a refusal. Most checks let the test go on, so
// one run shows all that differs.
TEST_P(ProgramTest, ExitsWithItsCodeAndSaysWhatItShould) {
    const ProgramCase& c = GetParam();
    std::string args = Expand(c.args);
    // {bin} marks the program's place in a fragment that begins with something else, as in
    // "COURTHERO_DATA_ROOT={root} {bin} --headless". The 5 added below is the length of the
    // marker. Without it the program's path simply goes in front.
    const std::size_t binary = args.find("{bin}");
    std::string command;
    if (binary != std::string::npos) {
        // An environment set for the program alone comes before it.
        command = args.substr(0, binary) + std::string(COURTHERO_BINARY) + args.substr(binary + 5);
    } else {
        command = std::string(COURTHERO_BINARY) + " " + args;
    }
    // A fragment with its own "2>" keeps its routing. Adding a second "2>&1" to "2>&1 >/dev/null"
    // would point standard error at the discarded output too and leave nothing to match.
    if (command.find("2>") == std::string::npos) command += " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int status = pclose(p);
    // The exit code can be read from the status only after a normal exit, so any other ending
    // stops the test and shows the output so far.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << out;
    // Moves past each text found, so the texts must come in the listed order and cannot overlap: "
    // wins\n" counts only after "point 1: ". A text that is missing leaves the position alone, and
    // the remaining ones are still looked for.
    std::size_t at = 0;
    for (const std::string& text : c.expected) {
        const std::size_t found = out.find(text, at);
        EXPECT_NE(found, std::string::npos) << "'" << text << "' in:\n" << out;
        if (found != std::string::npos) at = found + text.size();
    }
    for (const std::string& text : c.absent)
        EXPECT_EQ(out.find(text), std::string::npos) << text << "\n" << out;
    // Looks from the first occurrence of the text to the end of the output; log lines printed
    // before it, during start-up, are allowed.
    if (!c.quietAfter.empty()) {
        const std::size_t from = out.find(c.quietAfter);
        EXPECT_NE(from, std::string::npos) << out;
        if (from != std::string::npos) {
            EXPECT_EQ(out.find("[info]", from), std::string::npos) << out;
        }
    }
    if (c.refusedUpFront) {
        // rfind returns the last occurrence, so 0 means that the output begins with the prefix and
        // that it does not come again. Together with the single line end below, that makes the
        // refusal the whole output.
        EXPECT_EQ(out.rfind("courthero: ", 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_FALSE(std::filesystem::exists(tmp_ / "data")) << "a refused run creates nothing";
    }
}

// A row gives name, arguments, exit code, expected texts, absent texts, refusedUpFront and
// quietAfter. In these rows 2 stands for a refused option, an unusable folder or a broken standard
// output, 1 for a configuration that cannot be read, and 0 for a completed run. ">&-" starts the
// program with standard output closed, and /dev/full is the Linux device on which writing fails as
// on a full disk.
INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramTest,
    ::testing::Values(
        ProgramCase{"Help", "--headless --help", 0, {"--data-dir DIR", "--seed N"}},
        ProgramCase{"Version", "--version", 0, {"Court Hero 3D "}},
        ProgramCase{
            "UnknownOption", "--bogus", 2, {"courthero: unknown option '--bogus' (try --help)\n"}, {}, true},
        ProgramCase{"UnknownScene",
                    "--headless --data-dir {dir} --scene Nowhere",
                    2,
                    {"courthero: unknown scene 'Nowhere'"},
                    {},
                    true},
        ProgramCase{"UnknownTab",
                    "--headless --data-dir {dir} --menu nowhere",
                    2,
                    {"bad value 'nowhere' for --menu"},
                    {},
                    true},
        ProgramCase{"TooManyFrames",
                    "--headless --frames 2147483648 --data-dir {dir}",
                    2,
                    {"bad value '2147483648' for --frames: a whole number from 1 to 100000000"},
                    {},
                    true},
        ProgramCase{"LessonWithoutTutorial",
                    "--headless --lesson serve --data-dir {dir}",
                    2,
                    {"courthero: --lesson belongs to --tutorial"},
                    {},
                    true},
        ProgramCase{"AutoplayHeadless",
                    "--headless --autoplay --data-dir {dir}",
                    2,
                    {"--autoplay plays in the window"},
                    {},
                    true},
        ProgramCase{"DemoInTheWindow", "--demo --data-dir {dir}", 2, {"add --headless"}, {}, true},
        ProgramCase{"CheckWithoutSimulate",
                    "--headless --check --data-dir {dir}",
                    2,
                    {"--check applies to --simulate only"},
                    {},
                    true},
        ProgramCase{"SigmaWithoutBalance",
                    "--headless --human-sigma 0.04 --data-dir {dir}",
                    2,
                    {"--human-sigma applies to --balance only"},
                    {},
                    true},
        ProgramCase{"ScreenshotHeadless",
                    "--headless --screenshot {dir}/a.png --data-dir {dir}",
                    2,
                    {"--screenshot needs the window"},
                    {},
                    true},
        ProgramCase{"SizeHeadless",
                    "--headless --size 1920x1080 --data-dir {dir}",
                    2,
                    {"--size sizes the window"},
                    {},
                    true},
        ProgramCase{"DataRootNotAFolder",
                    "--headless --frames 1 --data-root {file} --data-dir {dir}",
                    2,
                    {"courthero: --data-root "},
                    {},
                    true},
        ProgramCase{"ForgottenValue",
                    "--headless --data-dir --frames 3",
                    2,
                    {"courthero: --data-dir needs a value DIR, not the option"},
                    {},
                    true},
        // The simulator's own refusal needs the opponent list, so the folder exists by then.
        ProgramCase{"OpponentOutOfRange",
                    "--headless --simulate 1 --opponents 3,99 --data-dir {dir} 2>&1 >/dev/null",
                    2,
                    {"courthero: --opponents takes two definition indices from 0 to "}},
        ProgramCase{"DataFolderIsAFile",
                    "--headless --frames 1 --data-dir {file} 2>&1 >/dev/null",
                    2,
                    {"courthero: unusable data folder "},
                    {},
                    true},
        ProgramCase{"DataFolderNameTooLong",
                    "--headless --frames 1 --data-dir {long} 2>&1 >/dev/null",
                    2,
                    {"courthero: unusable data folder "},
                    {},
                    true},
        // A closed standard output would otherwise be taken by the log file, results and all.
        ProgramCase{"ClosedStandardOutput",
                    "--version 2>&1 >&-",
                    2,
                    {"courthero: standard output is closed\n"},
                    {},
                    true},
        ProgramCase{"ClosedStandardOutputHeadless",
                    "--headless --seed 4 --data-dir {dir} 2>&1 >&-",
                    2,
                    {"courthero: standard output is closed\n"},
                    {},
                    true},
        ProgramCase{"FullStandardOutput",
                    "--version 2>&1 >/dev/full",
                    2,
                    {"courthero: cannot write to standard output\n"},
                    {},
                    true},
        // A configuration that is there but unreadable is not reported as missing.
        ProgramCase{
            "ConfigNestedTooDeeply",
            "COURTHERO_DATA_ROOT={root} {bin} --headless --frames 1 --data-dir {dir}",
            1,
            {"courthero: the build configuration 'Config_d1' is not valid JSON: nested deeper than 64 "
             "levels"},
            {"was not found"}},
        ProgramCase{"MenuTab",
                    "--headless --frames 30 --menu tournament --data-dir {dir}",
                    0,
                    {"Headless run finished after 30 frames in scene MenuScene"}},
        ProgramCase{"HeadlessFrames",
                    "--headless --frames 30 --seed 7 --data-dir {dir}",
                    0,
                    {"Headless run finished after 30 frames"}},
        // A bare headless run plays a whole match in the terminal, point by point, the log quiet,
        // in the player's language.
        ProgramCase{"TerminalDemo",
                    "--headless --seed 4 --lang en --data-dir {dir}",
                    0,
                    {"point 1: ", " wins\n"},
                    {},
                    false,
                    "point 1: "},
        ProgramCase{"TerminalDemoInChinese",
                    "--headless --seed 4 --lang zh --data-dir {dir}",
                    0,
                    {"第 1 分：", "获胜\n"},
                    {},
                    false,
                    "第 1 分："},
        ProgramCase{"HumanDemo",
                    "--headless --demo --seed 5 --lang en --data-dir {dir}",
                    0,
                    {"(scripted swipes)", "point 1: ", "final: "}},
        // The guided first match in the terminal: every lesson entered and passed, then the match.
        ProgramCase{"TutorialDemo",
                    "--headless --tutorial --seed 3 --data-dir {dir}",
                    0,
                    {"return (step 0 ReturnShotStep): entered", "return (step 0 ReturnShotStep): passed",
                     "timing (step 4 TimingLearnStep): passed", "accuracy (step 6 AccuracyLearnStep): passed",
                     "serve (step 7 ServeStep): passed", "lesson complete", "next: career match"}},
        // The computer match scene plays headless too (a serve and a rally in 10 s of frames).
        ProgramCase{"WatchMatch",
                    "--headless --scene WatchMatch --frames 600 --seed 3 --data-dir {dir}",
                    0,
                    {"Headless run finished after 600 frames in scene WatchMatch"},
                    {"[error]"}}),
    CaseName);

// A plain simulation keeps the terminal and the log quiet; --verbose brings the detail back.
TEST(ProgramRunTest, PerStrokeChatterIsDebugOnly) {
    // Standard output is discarded in both runs, so the texts examined are what reached standard
    // error. The quiet run may print at most three lines there.
    auto dir = testing_support::MakeTempDir("courthero-app");
    RunResult quiet =
        RunShell("--headless --simulate 1 --seed 3 --data-dir " + dir.string() + " 2>&1 >/dev/null");
    EXPECT_EQ(quiet.code, 0);
    EXPECT_LE(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 3) << quiet.out;
    // Asking for the size throws if there is no log, so the limit also shows that one was written.
    // It is read before the verbose run, which uses the same data folder.
    EXPECT_LT(std::filesystem::file_size(dir / "courthero.log"), 2000u);
    RunResult verbose = RunShell("--headless --scene WatchMatch --frames 120 --seed 3 --verbose --data-dir " +
                                 dir.string() + " 2>&1 >/dev/null");
    EXPECT_NE(verbose.out.find("[debug] Normalized penalty"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// The simulator prints the same results for the same seed; only the wall-time line differs.
TEST(ProgramRunTest, TheSameSeedSimulatesTheSameMatch) {
    auto dir = testing_support::MakeTempDir("courthero-app");
    // Drops everything from "wall time" to the end, since that part differs from run to run. A
    // text without those words comes back whole, so an output that lacks the line is still
    // compared.
    auto withoutWallTime = [](std::string out) {
        auto at = out.find("wall time");
        return at == std::string::npos ? out : out.substr(0, at);
    };
    std::string sim =
        "--headless --simulate 1 --opponents 3,4 --seed 9 --data-dir " + dir.string() + " 2>/dev/null";
    // Both runs use the same data folder, so equal results also show that what the first run left
    // there does not influence the second.
    RunResult first = RunShell(sim);
    RunResult second = RunShell(sim);
    EXPECT_EQ(first.code, 0);
    // Makes sure there is a real report for the requested seed and opponents; two empty outputs
    // would be equal as well.
    EXPECT_NE(first.out.find("summary: 1 matches, opponents 3 and 4, seed 9"), std::string::npos)
        << first.out;
    EXPECT_EQ(withoutWallTime(first.out), withoutWallTime(second.out));
    std::filesystem::remove_all(dir);
}

// The demos are exhibitions: a fresh profile may be made, but neither counts a match nor marks
// the player as taught.
TEST(ProgramRunTest, DemosLeaveTheProfileAsItWas) {
    auto dir = testing_support::MakeTempDir("courthero-app");
    // The demo and the lesson get separate folders under one parent, so neither profile can hide a
    // change made by the other. All output is thrown away here: the exit code and the saved
    // preferences are what counts.
    ASSERT_EQ(
        RunShell("--headless --demo --seed 5 --data-dir " + (dir / "demo").string() + " >/dev/null 2>&1")
            .code,
        0);
    const std::string prefs = ReadAll(dir / "demo" / "prefs.json");
    EXPECT_EQ(prefs.find("carrer.bytes"), std::string::npos) << prefs;
    // The searched characters are arcadeGamesPlayed\":1, with a backslash before the quote: the
    // pattern is for JSON kept as a string inside the JSON of prefs.json, where inner quotes are
    // escaped. The shownTutorial check below is written the same way.
    EXPECT_EQ(prefs.find("arcadeGamesPlayed\\\":1"), std::string::npos) << prefs;
    ASSERT_EQ(RunShell("--headless --tutorial --seed 3 --data-dir " + (dir / "lesson").string() +
                       " >/dev/null 2>&1")
                  .code,
              0);
    const std::string taught = ReadAll(dir / "lesson" / "prefs.json");
    EXPECT_EQ(taught.find("shownTutorial\\\":true"), std::string::npos) << taught;
    std::filesystem::remove_all(dir);
}
