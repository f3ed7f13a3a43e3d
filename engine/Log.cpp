#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    LogLevel consoleLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};
LogState& TheLog() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = TheLog();
    if (level >= s.consoleLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
    // A sink may remove itself while being called, so walk a copy of the keys.
    std::vector<int> ids;
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (int id : ids) {
        auto it = s.sinks.find(id);
        if (it != s.sinks.end()) it->second(level, text);
    }
}

void Log::SetConsoleLevel(LogLevel level) { TheLog().consoleLevel = level; }

void Log::SetFile(const std::string& path) {
    LogState& s = TheLog();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

int Log::AddSink(Sink sink) {
    LogState& s = TheLog();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { TheLog().sinks.erase(id); }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
