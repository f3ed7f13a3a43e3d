#pragma once
// The engine log, written to stderr and to a log file, with optional sinks so tests can see
// exactly what was logged. Levels: debug for chatter a developer may want (per stroke, per match,
// object lifetimes; off unless turned on, so long runs do not fill the disk), info for what the
// game did, warning for what a user should act on, error for what went wrong. The file rotates
// at a fixed size and keeps two older logs.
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
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while alive; used by tests that check what the game logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
