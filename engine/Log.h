#pragma once
// The engine log, written to stderr and to a log file, with optional sinks so tests can see
// exactly what was logged. Levels: debug for chatter a developer may want (per stroke, per match,
// object lifetimes; off unless turned on, so long runs do not fill the disk), info for what the
// game did, warning for what a user should act on, error for what went wrong. The file rotates
// at a fixed size and keeps two older logs.
//
// Any thread may log (the room client and web requests run on workers): a line is written whole,
// and in the file it carries its UTC time to the millisecond and the name of its thread:
//   2026-12-03T14:05:09.231Z main [info] Court Hero 3D starting; ...
// The terminal gets the level and the text only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Silent is only a console level (tools that must print nothing), never a line's level.
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Silent = 3 };

class Log {
public:
    // Called with the log's lock held, from whichever thread logged; a sink must not block.
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level do not reach stderr (the file and the sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    // Debug lines reach stderr and the file only when enabled (--verbose); sinks always see them.
    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();
    // Whether a debug line would go anywhere (enabled, or a sink listening). A caller that builds
    // its line asks first, so a debug line nobody takes costs a test and a branch.
    static bool DebugWanted();
    // Opens (appends to) a log file; an empty path closes it. When the file would pass
    // `rotateBytes`, it becomes <path>.1 (and <path>.1 becomes <path>.2) and a new one starts.
    static void SetFile(const std::string& path, std::size_t rotateBytes = kRotateBytes);
    static constexpr std::size_t kRotateBytes = 5u << 20;
    // The open log file's path; empty when there is none.
    static std::string FilePath();
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Names the calling thread in the file's lines (and for debuggers; the system keeps 15
    // bytes of it). A thread that never names itself shows "main" or the name the system gave it.
    static void SetThreadName(std::string_view name);
    static std::string ThreadName();

    // For the fatal-signal handler, which may only read plain memory: the log file's descriptor
    // (-1 when none) and its path ("" when none). Valid until the next SetFile or rotation.
    static int FileDescriptorForSignal();
    static const char* FilePathForSignal();
};

// Collects log lines while alive; used by tests that check what the game logged. Lines logged
// by other threads arrive too, under the log's lock, so reading is safe from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    std::vector<std::string> lines() const;
    void Clear();

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
