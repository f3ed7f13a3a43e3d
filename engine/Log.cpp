#include "engine/Log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace engine {
namespace {
struct LogState {
    LogLevel consoleLevel = LogLevel::Info;
    bool debug = false;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t size = 0;
    std::size_t rotateBytes = Log::kRotateBytes;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};
LogState& TheLog() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Silent:
            return "";
    }
    return "";
}

void Rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    const std::filesystem::path p(s.path);
    std::filesystem::rename(p.string() + ".1", p.string() + ".2", ec);
    std::filesystem::rename(p, p.string() + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.size = 0;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = TheLog();
    const bool shown = level != LogLevel::Debug || s.debug;
    if (!shown && s.sinks.empty()) return;
    if (shown && level >= s.consoleLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (shown && s.file) {
        const std::size_t bytes = std::strlen(Prefix(level)) + text.size() + 1;
        if (s.size > 0 && s.size + bytes > s.rotateBytes) Rotate(s);
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
            std::fflush(s.file);
            s.size += bytes;
        }
    }
    if (s.sinks.empty()) return;
    // A sink may remove itself while being called, so walk a copy of the keys.
    std::vector<int> ids;
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (int id : ids) {
        auto it = s.sinks.find(id);
        if (it != s.sinks.end()) it->second(level, text);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    TheLog().consoleLevel = level;
}
void Log::SetDebugEnabled(bool enabled) {
    TheLog().debug = enabled;
}
bool Log::DebugEnabled() {
    return TheLog().debug;
}
bool Log::DebugWanted() {
    const LogState& s = TheLog();
    return s.debug || !s.sinks.empty();
}

void Log::SetFile(const std::string& path, std::size_t rotateBytes) {
    LogState& s = TheLog();
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.rotateBytes = rotateBytes;
    s.size = 0;
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (s.file) {
        std::error_code ec;
        auto existing = std::filesystem::file_size(path, ec);
        if (!ec) s.size = static_cast<std::size_t>(existing);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = TheLog();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    TheLog().sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
