#pragma once
// What a crash leaves behind. On a fatal signal (a bad memory access, an abort, an exception
// nobody caught) the log file gets the signal and a backtrace, and the terminal one line naming
// the log; the signal then ends the process as it would have without us, so the exit status, a
// core dump or a sanitizer's report stay what they were.
namespace engine::crash_log {

// Once, early in main. `program` starts the terminal line ("courthero: unexpected error ...").
void Install(const char* program);

}  // namespace engine::crash_log
