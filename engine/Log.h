#pragma once
// The engine log: three levels, written to stderr and to a log file, with optional sinks so tests
// can see exactly what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level do not reach stderr (the file and the sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    // Opens (appends to) a log file; an empty path closes it.
    static void SetFile(const std::string& path);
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
