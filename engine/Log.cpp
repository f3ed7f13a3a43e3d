/*
 * Sends each log line to stderr, the log file and the registered sinks, applying the level and
 * debug switches on the way. One process-wide state holds the file, its running size and the sinks
 * behind a lock; the switches are atomics, so a debug line nobody wants is dropped without
 * locking. Opening or rotating the file also refreshes the copies a signal handler reads.
 * LogCapture is itself a sink and shares the same lock to guard its collected lines.
 */
#include "engine/Log.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {
struct LogState {
    // Recursive: a sink may log, or remove itself, while it is being called.
    std::recursive_mutex mutex;
    std::atomic<LogLevel> consoleLevel{LogLevel::Info};
    std::atomic<bool> debug{false};
    // Mirrors whether `sinks` is non-empty, so Write and DebugWanted can test it without the lock.
    std::atomic<bool> anySink{false};
    std::FILE* file = nullptr;
    std::string path;
    // Bytes in the current file, counted here so that no write has to ask the file system.
    std::size_t size = 0;
    std::size_t rotateBytes = Log::kRotateBytes;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    // Copies for the signal handler, which cannot take the lock.
    std::atomic<int> fd{-1};
    char signalPath[4096] = {};
};
// Built on first use, so code that logs during static initialisation finds it ready.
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

thread_local std::string tThreadName;

// 2026-12-03T14:05:09.231Z: sorts as text, and reads the same wherever the player lives.
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The whole count of milliseconds since the epoch, cut to its last three digits: 1500231 gives
    // 231.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void PublishForSignal(LogState& s) {
    // Leaves room for the terminator: a path over 4095 bytes is cut to its first 4095.
    const std::size_t n = std::min(s.path.size(), sizeof s.signalPath - 1);
    std::memcpy(s.signalPath, s.path.data(), n);
    s.signalPath[n] = '\0';
    s.fd.store(s.file ? fileno(s.file) : -1);
}

std::FILE* OpenForAppend(const std::string& path) {
    // Close-on-exec: the room server and other children must not hold the log open.
    return std::fopen(path.c_str(), "ae");
}

// The caller holds the lock and has a file open. The older log must move first: renaming the
// current one to .1 beforehand would replace the log that should become .2. Rename errors are
// ignored, since .1 is normally absent at the first rotation.
void Rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    const std::filesystem::path p(s.path);
    std::filesystem::rename(p.string() + ".1", p.string() + ".2", ec);
    std::filesystem::rename(p, p.string() + ".1", ec);
    s.file = OpenForAppend(s.path);
    s.size = 0;
    PublishForSignal(s);
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = TheLog();
    // Debug switch and console level are separate: `shown` gates stderr and the file, while sinks
    // get the line either way.
    const bool shown = level != LogLevel::Debug || s.debug.load(std::memory_order_relaxed);
    if (!shown && !s.anySink.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(s.mutex);
    if (shown && level >= s.consoleLevel.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (shown && s.file) {
        std::string line = Timestamp();
        line += ' ';
        line += ThreadName();
        line += ' ';
        line += Prefix(level);
        line += text;
        line += '\n';
        // Rotates before the write, so a line is never split between files. With a limit of 100, a
        // 20-byte line arriving at size 90 starts a new file; a 200-byte line in an empty file is
        // written whole, as rotating would not help.
        if (s.size > 0 && s.size + line.size() > s.rotateBytes) Rotate(s);
        // Tested again because Rotate leaves null when the new file cannot be opened.
        if (s.file) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            std::fflush(s.file);
            s.size += line.size();
        }
    }
    if (s.sinks.empty()) return;
    // A sink may remove itself while being called, so walk a copy of the keys.
    std::vector<int> ids;
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (int id : ids) {
        // Looked up afresh each time: a sink removed by an earlier one is skipped, and one added
        // during the walk is not called for this line.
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
    return s.debug.load(std::memory_order_relaxed) || s.anySink.load(std::memory_order_relaxed);
}

void Log::SetFile(const std::string& path, std::size_t rotateBytes) {
    LogState& s = TheLog();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.rotateBytes = rotateBytes;
    s.size = 0;
    s.file = path.empty() ? nullptr : OpenForAppend(path);
    // A failed open leaves the same state as no file, so FilePath returns an empty string.
    if (!s.file) s.path.clear();
    if (s.file) {
        std::error_code ec;
        auto existing = std::filesystem::file_size(path, ec);
        // Counts what earlier runs wrote, so the limit applies to the whole file and not just to
        // this run's lines.
        if (!ec) s.size = static_cast<std::size_t>(existing);
    }
    PublishForSignal(s);
}

std::string Log::FilePath() {
    LogState& s = TheLog();
    std::lock_guard lock(s.mutex);
    return s.path;
}

int Log::AddSink(Sink sink) {
    LogState& s = TheLog();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    s.anySink = true;
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = TheLog();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
    s.anySink = !s.sinks.empty();
}

void Log::SetThreadName(std::string_view name) {
    tThreadName = name;
    // The system's limit is 16 bytes with the terminator; longer names are refused, not cut.
    pthread_setname_np(pthread_self(), tThreadName.substr(0, 15).c_str());
}

std::string Log::ThreadName() {
    if (tThreadName.empty()) {
        // On Linux only the main thread's id equals the process id.
        if (gettid() == getpid()) {
            tThreadName = "main";
        } else {
            char name[16] = {};
            if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || !name[0])
                std::snprintf(name, sizeof name, "%d", static_cast<int>(gettid()));
            tThreadName = name;
        }
    }
    return tThreadName;
}

int Log::FileDescriptorForSignal() {
    return TheLog().fd.load();
}
const char* Log::FilePathForSignal() {
    return TheLog().signalPath;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay where it is. Write calls it with the log's
    // lock held, which guards `lines_`.
    id_ = Log::AddSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); });
}
LogCapture::~LogCapture() {
    // Takes the log's lock, so it waits for a line being delivered on another thread before
    // `lines_` goes away.
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(TheLog().mutex);
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(TheLog().mutex);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(TheLog().mutex);
    lines_.clear();
}

}  // namespace engine
