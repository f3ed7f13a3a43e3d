/*
 * Turns the arguments into help, version text or a game run, and the outcome into the exit code: 2
 * for bad arguments or unwritable output, otherwise RunGame's result, or 0 for the two texts.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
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
    // C stdio and iostreams keep separate error states, so both are checked; a failure here
    // replaces the game's own code.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        std::fprintf(stderr, "courthero: cannot write to standard output\n");
        return 2;
    }
    return code;
}
