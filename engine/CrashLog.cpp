#include "engine/CrashLog.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine::crash_log {
namespace {

// Everything the handler calls must be async-signal-safe: no allocation, no stdio, no locks.
// Text is built in a fixed buffer and written with write(2).
class Line {
public:
    Line& Text(const char* s) {
        while (*s && used_ < sizeof buf_) buf_[used_++] = *s++;
        return *this;
    }
    Line& Number(unsigned long n, int width = 1) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n && count < 24);
        while (count < width && count < 24) digits[count++] = '0';
        while (count && used_ < sizeof buf_) buf_[used_++] = digits[--count];
        return *this;
    }
    void WriteTo(int fd) const {
        std::size_t done = 0;
        while (done < used_) {
            ssize_t n = ::write(fd, buf_ + done, used_ - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

private:
    char buf_[512];
    std::size_t used_ = 0;
};

// The UTC calendar date of a day count since 1970 (H. Hinnant's civil_from_days), since gmtime
// is not safe in a signal handler.
void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

void Timestamp(Line& line) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long days = now.tv_sec / 86400, secs = now.tv_sec % 86400;
    long y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    line.Number(static_cast<unsigned long>(y), 4).Text("-").Number(m, 2).Text("-").Number(d, 2);
    line.Text("T").Number(static_cast<unsigned long>(secs / 3600), 2).Text(":");
    line.Number(static_cast<unsigned long>(secs / 60 % 60), 2).Text(":");
    line.Number(static_cast<unsigned long>(secs % 60), 2).Text(".");
    line.Number(static_cast<unsigned long>(now.tv_nsec / 1000000), 3).Text("Z");
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPrevious[NSIG];
const char* gProgram = "program";
std::atomic<bool> gEntered{false};
// Room for a stack overflow's handler on the thread that installed it (the main thread).
char gAltStack[64 * 1024];

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    // A second thread crashing meanwhile goes straight to the previous action.
    if (!gEntered.exchange(true)) {
        const int logFd = Log::FileDescriptorForSignal();
        const int fd = logFd >= 0 ? logFd : STDERR_FILENO;
        char thread[17] = {};
        if (gettid() == getpid())
            std::memcpy(thread, "main", 5);
        else
            prctl(PR_GET_NAME, thread);
        Line head;
        Timestamp(head);
        head.Text(" ").Text(thread).Text(" [error] Fatal signal ").Number(static_cast<unsigned long>(sig));
        head.Text(" (").Text(SignalName(sig)).Text("); backtrace:\n");
        head.WriteTo(fd);
        void* frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        Line tell;
        tell.Text(gProgram).Text(": unexpected error (").Text(SignalName(sig)).Text(")");
        if (logFd >= 0) tell.Text("; the backtrace is in ").Text(Log::FilePathForSignal());
        tell.Text("\n");
        tell.WriteTo(STDERR_FILENO);
    }
    sigaction(sig, &gPrevious[sig], nullptr);
    // A signal that was sent (kill, raise, abort) is sent again and arrives, with the previous
    // action, once this handler returns; a fault comes back by itself when the instruction reruns.
    if (info->si_code <= 0) raise(sig);
}

[[noreturn]] void OnTerminate() {
    std::string what = "an unknown exception";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        Log::Error("Unhandled exception: " + what);
    } else {
        Log::Error("std::terminate called without an exception");
    }
    std::abort();
}

}  // namespace

void Install(const char* program) {
    gProgram = program;
    // The first backtrace loads the unwinder, which allocates, and the log's state is made on
    // first use; both happen here, not in the handler.
    void* warm[2];
    backtrace(warm, 2);
    Log::FileDescriptorForSignal();
    // A sanitizer may have set a stack of its own already; it keeps it.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t alt{};
        alt.ss_sp = gAltStack;
        alt.ss_size = sizeof gAltStack;
        sigaltstack(&alt, nullptr);
    }
    for (int sig : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, &gPrevious[sig]);
    }
    std::set_terminate(OnTerminate);
}

}  // namespace engine::crash_log
