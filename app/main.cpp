#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/CrashLog.h"

namespace {
// A standard stream the caller closed would be taken by the next file the program opens (the
// log), and what belongs on the terminal would go into that file. Each closed one is filled
// with /dev/null; true when standard output was among them, since then the results have
// nowhere to go.
bool FillClosedStandardStreams() {
    bool stdoutClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) stdoutClosed = true;
        // open() takes the lowest free descriptor, which is this one.
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) return true;
    }
    return stdoutClosed;
}
}  // namespace

int main(int argc, char** argv) {
    if (FillClosedStandardStreams()) {
        std::fprintf(stderr, "courthero: standard output is closed\n");
        return 2;
    }
    engine::crash_log::Install("courthero");
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "courthero: %s\n", parsed.error.c_str());
        return 2;
    }
    int code = 0;
    if (parsed.options.help) {
        std::fputs(HelpText().c_str(), stdout);
    } else if (parsed.options.version) {
        std::puts(VersionText().c_str());
    } else {
        code = RunGame(parsed.options);
    }
    // Results piped into a full disk or a closed pipe must not look like success.
    std::cout.flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        std::fprintf(stderr, "courthero: cannot write to standard output\n");
        return 2;
    }
    return code;
}
