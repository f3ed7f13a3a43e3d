#pragma once
// The options of the courthero command. Parsing never exits: it returns the options or a one-line
// error that main prints before exiting with code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Headless: a scripted person plays a whole match against the computer.
    bool demo = false;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    // Headless computer-versus-computer runs.
    std::optional<int> simulate;
    std::optional<std::pair<int, int>> opponents;
    bool json = false;
    bool balance = false;
    // House ads from this server instead of the build's.
    std::optional<std::string> adServer;
    // A sample ad or a game-service screen shown at start (screenshots, trying them out).
    std::optional<std::string> show;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
std::string VersionText();
