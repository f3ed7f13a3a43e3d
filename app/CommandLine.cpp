/*
 * Turns the argument strings into Options and writes the help, both from one table of option
 * entries. ParseCommandLine splits off or fetches an option's value, finds its entry by exact name
 * and lets the entry's apply function check and store the value; the first bad argument ends the
 * parse. Once all arguments are in, CheckCombination looks at the options together, so their order
 * on the command line does not matter there. HelpText walks the same table, so a new entry is
 * parsed and listed without further code.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>

#include "app/GameScenes.h"
#include "engine/TextTable.h"
#include "engine/WindowSettings.h"
#include "engine/net/RoomWire.h"
#include "ui/MainMenuLayer.h"

namespace {

// True only when the whole text is one number that fits T. "12x" stores 12 but returns false, so
// read `out` only after true; callers pass uninitialised locals and test the range after `||` for
// that reason.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, hence the test of the end. It takes
    // no leading space or plus sign, reports a value too big for T through ec, and reads a decimal
    // point whatever the locale.
    return ec == std::errc() && end == text.data() + text.size();
}

// Beyond a day of frames at 1000 fps; a bigger count is a typo, and would never end in a window.
constexpr long long kMaxFrames = 100'000'000;

struct OptionSpec {
    const char* name;
    const char* valueName;  // null for a flag
    const char* help;
    // A flag gets an empty string and returns the value of its assignment, true, so it cannot
    // fail. A value option returns false to make ParseCommandLine build the error.
    std::function<bool(Options&, const std::string&)> apply;  // false: bad value
    const char* expects = nullptr;                            // what a good value is, for the error line
};

// Built on the first call and never changed, so pointers to entries stay valid. The order here is
// the order of the help.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, const std::string&) { return o.version = true; }},
        {"--headless", nullptr, "run without a window, sound or GPU (tests, simulation, terminal demo)",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--demo", nullptr, "with --headless: a scripted player plays a whole match against the computer",
         [](Options& o, const std::string&) { return o.demo = true; }},
        {"--autoplay", nullptr,
         "in the window: a scripted player plays your side of every match (menus still take the mouse)",
         [](Options& o, const std::string&) { return o.autoplay = true; }},
        {"--tutorial", nullptr,
         "the guided first match (with --headless: a scripted player takes it; in the window: with --scene "
         "MatchScene)",
         [](Options& o, const std::string&) { return o.tutorial = true; }},
        {"--lesson", "NAME", "with --tutorial: start at the lesson return, timing, accuracy or serve",
         [](Options& o, const std::string& v) {
             // The same four names stand in the help and in the expected-value text of this entry;
             // change them together.
             if (v != "return" && v != "timing" && v != "accuracy" && v != "serve") return false;
             o.lesson = v;
             return true;
         },
         "return, timing, accuracy or serve"},
        {"--data-dir", "DIR", "keep saves, settings and the log in DIR (default: the desktop's folders)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.dataDir = v;
             return true;
         }},
        {"--data-root", "DIR", "look for the data assets (pictures, sounds, data files) in DIR first",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.dataRoot = v;
             return true;
         }},
        {"--seed", "N", "seed the random source (same seed, same match)",
         [](Options& o, const std::string& v) {
             // Unsigned, so a minus sign fails to parse; 0 is a valid seed.
             std::uint64_t s;
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         },
         "a whole number from 0"},
        {"--scene", "NAME", "start in this scene instead of the consent screen",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.scene = v;
             return true;
         }},
        {"--menu", "TAB",
         "open the menus on a tab: main, career, league, tournament, multiplayer, shop, rankings, settings",
         [](Options& o, const std::string& v) {
             // "main" is the menu itself rather than one of its tabs, so it is let through before
             // IsTabName is asked.
             if (v != "main" && !MainMenuLayer::IsTabName(v)) return false;
             o.menu = v;
             return true;
         }},
        {"--frames", "N", "run N frames and quit",
         [](Options& o, const std::string& v) {
             long long n;
             // Zero frames would draw nothing headless and never stop in a window.
             if (!ParseNumber(v, n) || n < 1 || n > kMaxFrames) return false;
             o.frames = n;
             return true;
         },
         "a whole number from 1 to 100000000"},
        {"--screenshot", "FILE", "render, save a PNG to FILE and quit (with --frames N)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshot = v;
             return true;
         }},
        {"--stats", nullptr,
         "show the frame-time readout (F3 toggles it); with --frames, print the medians at the end",
         [](Options& o, const std::string&) { return o.stats = true; }},
        {"--size", "WxH", "open the window this size, e.g. 1920x1080 (the game remembers the size you leave)",
         [](Options& o, const std::string& v) {
             // A bad size leaves the option empty, and that emptiness is the answer.
             o.size = ParseWindowSize(v);
             return o.size.has_value();
         }},
        {"--simulate", "N", "play N computer-versus-computer matches headless and print the results",
         [](Options& o, const std::string& v) {
             int n;
             // A number too big for int, such as 3000000000, already fails in ParseNumber; the
             // range test sees only values that parsed.
             if (!ParseNumber(v, n) || n < 1 || n > 100000) return false;
             o.simulate = n;
             return true;
         },
         "a number of matches from 1 to 100000"},
        {"--opponents", "I,J", "opponent definitions of the two sides for --simulate",
         [](Options& o, const std::string& v) {
             // Split at the first comma: "3,7" gives 3 and 7, while "1,2,3" fails because "2,3" is
             // not one number, and "5," because the second half is empty. No upper limit is tested
             // here.
             auto comma = v.find(',');
             int i, j;
             if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), i) ||
                 !ParseNumber(v.substr(comma + 1), j) || i < 0 || j < 0)
                 return false;
             o.opponents = std::make_pair(i, j);
             return true;
         },
         "two definition indices I,J from 0"},
        {"--json", nullptr, "print --simulate and --balance results as JSON lines",
         [](Options& o, const std::string&) { return o.json = true; }},
        {"--balance", nullptr, "play a seeded round robin of opponents and print the win-rate table",
         [](Options& o, const std::string&) { return o.balance = true; }},
        {"--lang", "zh|en", "play in Chinese or English this time (the settings keep the player's choice)",
         [](Options& o, const std::string& v) {
             // Parsed only as a test; the option keeps the text as typed.
             if (!engine::TextTable::Parse(v)) return false;
             o.lang = v;
             return true;
         }},
        {"--verbose", nullptr, "also log debug lines (per stroke, per match, object lifetimes)",
         [](Options& o, const std::string&) { return o.verbose = true; }},
        {"--online", "URL",
         "play online on the room server at URL (ws:// or wss://host:port); with --headless --demo a "
         "scripted player plays",
         [](Options& o, const std::string& v) {
             if (!engine::room_wire::ParseServerAddress(v)) return false;
             o.online = v;
             return true;
         }},
        {"--pace", "F", "with --online: play F times faster than real time (default 1)",
         [](Options& o, const std::string& v) {
             double f;
             // from_chars also reads "nan", and every < or > against it is false. Asking for the
             // good range and negating it refuses nan; testing f < 0.25 || f > 20.0 would let it
             // through.
             if (!ParseNumber(v, f) || !(f >= 0.25 && f <= 20.0)) return false;
             o.pace = f;
             return true;
         },
         "a number from 0.25 to 20"},
        {"--points", "N", "with --online: play games to N points instead of 11, for tests (both sides alike)",
         [](Options& o, const std::string& v) {
             int n;
             if (!ParseNumber(v, n) || n < 1 || n > 21) return false;
             o.points = n;
             return true;
         },
         "a whole number from 1 to 21"},
        {"--rematch", nullptr, "with --online: ask for a rematch after the match and play it",
         [](Options& o, const std::string&) { return o.rematch = true; }},
        {"--human-sigma", "S",
         "with --balance: add the scripted person's row, timing noise S seconds (0 < S <= 1)",
         [](Options& o, const std::string& v) {
             float s;
             if (!ParseNumber(v, s) || !(s > 0.0f) || s > 1.0f) return false;
             o.humanSigma = s;
             return true;
         },
         "seconds above 0, at most 1"},
        {"--human-bias", "B",
         "with --human-sigma: the person's touches come B seconds late on average, early when "
         "negative (-1 <= B <= 1)",
         [](Options& o, const std::string& v) {
             float b;
             // A negative value can follow as its own argument, as in "--human-bias -0.05":
             // ParseCommandLine takes only a leading "--" for an option.
             if (!ParseNumber(v, b) || !(b >= -1.0f && b <= 1.0f)) return false;
             o.humanBias = b;
             return true;
         },
         "seconds from -1 to 1"},
        {"--check", nullptr, "with --simulate: watch every frame for glitches and count the violations",
         [](Options& o, const std::string&) { return o.check = true; }},
        {"--ad-server", "URL", "take house ads from this address (http or https) instead of the build's",
         [](Options& o, const std::string& v) {
             // rfind from position 0 can match only at the start, so this asks whether the address
             // begins with either scheme, in lower case.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return false;
             o.adServer = v;
             return true;
         }},
        {"--ads", nullptr,
         "show the phone build's ads on the desktop's ad simulator (the edition without ads is the "
         "default; Game Settings (游戏设置) has the same switch)",
         [](Options& o, const std::string&) { return o.sampleAds = true; }},
        {"--show", "WHAT",
         "show a sample ad or a game-service screen once the first scene is up: "
         "interstitial, video, chest, message-ad, leaderboard or achievements",
         [](Options& o, const std::string& v) {
             for (const char* what :
                  {"interstitial", "video", "chest", "message-ad", "leaderboard", "achievements"})
                 if (v == what) {
                     o.show = v;
                     return true;
                 }
             return false;
         }},
    };
    return specs;
}

// Options that only shape another one are an error on their own rather than silently unused,
// and runs that exclude each other are refused, all before the program touches anything.
std::string CheckCombination(const Options& o) {
    struct Rule {
        bool broken;
        const char* why;
    };
    // An optional counts as soon as it was given, whatever its value: --human-bias 0 without
    // --human-sigma is refused as well. The --menu row reads *o.scene only after testing that
    // there is one, and lets --scene through when it names the menu scene anyway.
    const Rule rules[] = {
        {o.opponents && !o.simulate, "--opponents applies to --simulate only"},
        {o.check && !o.simulate, "--check applies to --simulate only"},
        {o.json && !o.simulate && !o.balance, "--json applies to --simulate and --balance only"},
        {o.humanSigma && !o.balance, "--human-sigma applies to --balance only"},
        {o.humanBias && !o.humanSigma, "--human-bias applies to --human-sigma only"},
        {o.simulate && o.balance, "--simulate and --balance are separate runs; choose one"},
        {o.menu && o.scene && *o.scene != scenes::kMenu, "--menu opens the menu scene; leave out --scene"},
        {(o.pace || o.rematch || o.points) && !(o.demo && o.headless && o.online),
         "--pace, --points and --rematch go with --headless --demo --online"},
        {o.online && o.headless && !o.demo, "--online plays in the window, or headless with --demo"},
        {o.demo && !o.headless, "--demo plays in the terminal; add --headless"},
        {o.autoplay && o.headless, "--autoplay plays in the window; headless, use --demo"},
        {o.lesson && !o.tutorial, "--lesson belongs to --tutorial"},
        {o.tutorial && o.demo, "--tutorial and --demo are separate runs; choose one"},
        {o.screenshot && o.headless, "--screenshot needs the window; leave out --headless"},
        {o.size && o.headless, "--size sizes the window; leave out --headless"},
    };
    // Only the first broken rule is reported, so the order of the table decides the message:
    // --json with --check and nothing else gives the --check line.
    for (const Rule& r : rules)
        if (r.broken) return r.why;
    return {};
}

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    // The window's own rule, so --size takes exactly what the window stores.
    const std::optional<glm::ivec2> size = engine::WindowSettings::ParseSize(text);
    if (!size) return std::nullopt;
    return std::make_pair(size->x, size->y);
}

// `args` must leave out the program's name, since the first element is already read as an option.
// There are no positional arguments. When an option is repeated the last value stands: --seed 1
// --seed 2 gives 2. After an error the options hold whatever was parsed before it, so test ok()
// first.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--data-dir=a=b" gives the name "--data-dir" and the value
        // "a=b". The value has to be cut out before arg is shortened.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            // Tells "--data-dir=", an empty value that was given, from "--data-dir", whose value
            // is the next argument.
            inlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : Specs())
            if (arg == s.name) spec = &s;
        if (!spec) {
            // Quotes args[i], since arg may have lost its "=value" by now.
            result.error = "unknown option '" + args[i] + "' (try --help)";
            return result;
        }
        if (spec->valueName) {
            if (!inlineValue) {
                // Must come before the look at args[i + 1], which does not exist after the last
                // argument.
                if (i + 1 >= args.size()) {
                    result.error = std::string(spec->name) + " needs a value " + spec->valueName;
                    return result;
                }
                // "--data-dir --headless" is a forgotten value, not a folder named "--headless";
                // a value that really starts with "--" can still be given as --data-dir=--x.
                if (args[i + 1].rfind("--", 0) == 0) {
                    result.error = std::string(spec->name) + " needs a value " + spec->valueName +
                                   ", not the option '" + args[i + 1] + "'";
                    return result;
                }
                // Steps over the value, or the loop would read it next as an option.
                value = args[++i];
            }
        } else if (inlineValue) {
            // "--headless=0" ends here; without this test it would switch the flag on.
            result.error = std::string(spec->name) + " takes no value";
            return result;
        }
        if (!spec->apply(result.options, value)) {
            result.error = "bad value '" + value + "' for " + spec->name;
            if (spec->expects) result.error += std::string(": ") + spec->expects;
            return result;
        }
    }
    // Reached only when each argument was good by itself, so a bad value is reported before a bad
    // combination.
    result.error = CheckCombination(result.options);
    return result;
}

std::string HelpText() {
    std::string out =
        "Usage: courthero [options]\n\nCourt Hero 3D, table tennis played with swipes.\n\nOptions:\n";
    for (const auto& s : Specs()) {
        std::string left = std::string("  ") + s.name + (s.valueName ? std::string(" ") + s.valueName : "");
        // Pads to a column of 24: "  --seed N" is 10 characters and gets 14 spaces. A longer entry
        // is not cut, as resize would do, but gets two spaces.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        out += left + s.help + "\n";
    }
    out +=
        "\nFiles: saves in $XDG_DATA_HOME/courthero (~/.local/share/courthero), settings in "
        "$XDG_CONFIG_HOME/courthero (~/.config/courthero), the log in $XDG_STATE_HOME/courthero "
        "(~/.local/state/courthero).\nEnvironment: COURTHERO_DATA_DIR (one folder for all, as --data-dir), "
        "COURTHERO_DATA_ROOT (data assets, as --data-root).\n";
    return out;
}

std::string VersionText() {
    // Starts as a std::string so that + joins the text; COURTHERO_VERSION has to be text as well.
    return std::string("Court Hero 3D ") + COURTHERO_VERSION;
}
