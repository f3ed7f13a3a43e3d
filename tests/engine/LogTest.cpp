// The log as the worker threads use it: whole lines, none lost, each with its time and thread.
#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/support/TestWorld.h"

using engine::Log;
using engine::LogCapture;

namespace {
std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A file line: "2026-12-03T14:05:09.231Z thread [level] text"; false when it is not one.
struct FileLine {
    // The timestamp is checked for its shape but not kept, since no test compares its value.
    std::string thread, level, text;
};
std::optional<FileLine> ParseLine(const std::string& line) {
    // A 'd' stands for any digit and every other character must match itself. The shape includes
    // the space after the time, so its length is also where the thread name starts.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ ";
    if (line.size() < shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i])
            return std::nullopt;
    // The thread name ends at the first space, so a name containing a space would be refused. For
    // "main [warning] text" the name starts at 25, threadEnd is 29 and the level starts at 31,
    // past the space and bracket.
    const std::size_t threadEnd = line.find(' ', shape.size());
    if (threadEnd == std::string::npos || line.compare(threadEnd, 2, " [") != 0) return std::nullopt;
    const std::size_t levelEnd = line.find("] ", threadEnd);
    if (levelEnd == std::string::npos) return std::nullopt;
    return FileLine{line.substr(shape.size(), threadEnd - shape.size()),
                    line.substr(threadEnd + 2, levelEnd - threadEnd - 2), line.substr(levelEnd + 2)};
}
}  // namespace

TEST(LogTest, ThreadsWritingAtOnceLoseNoLineAndMixNone) {
    const auto dir = testing_support::MakeTempDir("courthero-log");
    const auto path = dir / "threads.log";
    constexpr int kLines = 5000;
    const char* names[] = {"alpha", "beta", "gamma", "delta"};
    // Small enough that the threads rotate the file while all are writing, large enough that the
    // file and its two older copies hold every line.
    Log::SetFile(path.string(), 500'000);
    LogCapture capture;
    Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Each thread names itself first, and the same name goes into the text. A line put together
    // from two threads would then disagree with its own thread field.
    auto writer = [](const char* name) {
        Log::SetThreadName(name);
        for (int i = 0; i < kLines; ++i) Log::Info(std::string("line of ") + name + " " + std::to_string(i));
    };
    std::vector<std::thread> threads;
    for (const char* name : names) threads.emplace_back(writer, name);
    for (std::thread& t : threads) t.join();
    // Closes the file before it is read back below. It must follow the joins, or late lines would
    // miss the file.
    Log::SetFile("");
    Log::SetConsoleLevel(engine::LogLevel::Info);

    // The capture counts lines apart from the file, so a failure here points at logging itself and
    // one below at writing or rotating.
    for (const char* name : names) EXPECT_EQ(capture.Count(std::string("line of ") + name + " "), kLines);
    int whole = 0;
    // Oldest copy first. At about 57 bytes a line, 20,000 lines make roughly 1.1 MB: more than two
    // files of 500,000 bytes hold, less than three.
    for (const char* suffix : {".2", ".1", ""}) {
        for (const std::string& line : FileLines(path.string() + suffix)) {
            const auto parsed = ParseLine(line);
            ASSERT_TRUE(parsed) << line;
            ASSERT_EQ(parsed->level, "info") << line;
            // rfind with position 0 can match only at the start, so this is a prefix test.
            ASSERT_EQ(parsed->text.rfind("line of " + parsed->thread + " ", 0), 0u)
                << "its own thread: " << line;
            ++whole;
        }
    }
    EXPECT_EQ(whole, 4 * kLines) << "every line in the file and its two older copies";
    std::filesystem::remove_all(dir);
}

TEST(LogTest, TheFileShowsTheMainThreadAndTheTerminalTheTextOnly) {
    const auto dir = testing_support::MakeTempDir("courthero-log");
    const auto path = dir / "main.log";
    Log::SetFile(path.string());
    EXPECT_EQ(Log::FilePath(), path.string());
    EXPECT_STREQ(Log::FilePathForSignal(), path.c_str());
    EXPECT_GE(Log::FileDescriptorForSignal(), 0);
    // Only the one warning falls between capture and release, so the terminal text can be compared
    // whole, including its newline and the absence of time and thread.
    testing::internal::CaptureStderr();
    Log::Warning("from the main thread");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::SetFile("");
    // With no file open the descriptor must be -1, so that a signal handler cannot write to a
    // closed or reused one.
    EXPECT_EQ(Log::FileDescriptorForSignal(), -1);
    EXPECT_EQ(terminal, "[warning] from the main thread\n");
    const auto lines = FileLines(path);
    ASSERT_EQ(lines.size(), 1u);
    const auto parsed = ParseLine(lines[0]);
    ASSERT_TRUE(parsed) << lines[0];
    EXPECT_EQ(parsed->thread, "main");
    EXPECT_EQ(parsed->level, "warning");
    EXPECT_EQ(parsed->text, "from the main thread");
    std::filesystem::remove_all(dir);
}
