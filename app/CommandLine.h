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
    // The guided first match: headless, a scripted person plays it; in the window, the match
    // scene starts as the lesson before the first career match.
    bool tutorial = false;
    // Window: the scripted person plays the human side of every match; the menus are clicked.
    bool autoplay = false;
    // The lesson the tutorial starts at: return, timing, accuracy or serve.
    std::optional<std::string> lesson;
    std::optional<std::string> dataDir;
    // Data assets from this folder first (a moved or unpacked game).
    std::optional<std::string> dataRoot;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    // Start in the menu scene, on this tab ("main": the main menu itself).
    std::optional<std::string> menu;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    // Headless computer-versus-computer runs.
    std::optional<int> simulate;
    std::optional<std::pair<int, int>> opponents;
    bool json = false;
    bool balance = false;
    // Debug lines (per stroke, per match, object lifetimes) on the terminal and in the log.
    bool verbose = false;
    bool check = false;               // --simulate watches every frame for glitches
    std::optional<float> humanSigma;  // --balance adds the scripted person's row
    std::optional<float> humanBias;   // and the person's timing comes this late on average
    // The frame-time readout in the window; with --frames the medians are printed at the end.
    bool stats = false;
    // The window's size for this run, width then height.
    std::optional<std::pair<int, int>> size;
    // Headless demo: join an online match on this room server instead of playing the computer.
    std::optional<std::string> online;
    // Online demo: how many times faster than real time it plays (both sides should agree).
    std::optional<double> pace;
    // Online demo: ask for one rematch after the match and play it too.
    bool rematch = false;
    // Online demo: games to this many points instead of 11 (both sides must say the same).
    std::optional<int> points;
    // House ads from this server instead of the build's.
    std::optional<std::string> adServer;
    // The phone build's ads on the ad simulator for this run.
    bool sampleAds = false;
    // A sample ad or a game-service screen shown at start (screenshots, trying them out).
    std::optional<std::string> show;
    // The language of this run ("zh", "en"; "pseudo" marks every text that passed the table);
    // the stored choice stays as it is.
    std::optional<std::string> lang;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// "1920x1080": a window from 320x240 up to 7680x4320 (the option and the stored preference).
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);
std::string HelpText();
std::string VersionText();
