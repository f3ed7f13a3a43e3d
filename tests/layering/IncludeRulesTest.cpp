// The house rules between layers: only the engine talks to SDL, OpenGL, Bullet, FreeType, curl, Boost
// and zip, and the engine never reaches up into the game.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Both directions of the rule use this list: each folder is searched for backend includes, and the
// names joined together form the pattern that engine files must not match.
const char* kGameFolders[] = {"core", "physics", "players", "match", "storage", "progression",
                              "shop", "net",     "social",  "ads",   "ui",      "app"};

bool IsSource(const fs::path& p) {
    auto e = p.extension();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

// Reads line by line and counts from 1, so a hit reads "path:line: text". A folder that does not
// exist gives an empty list, since the directory iterator would throw on it.
std::vector<std::string> Violations(const fs::path& dir, const std::regex& forbidden) {
    std::vector<std::string> found;
    if (!fs::exists(dir)) return found;
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (std::regex_search(line, forbidden))
                found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    return found;
}

fs::path SourceDir() {
    const char* s = std::getenv("COURTHERO_TEST_SOURCE_DIR");
    return s ? fs::path(s) : fs::current_path();
}
}  // namespace

TEST(IncludeRulesTest, GameCodeIncludesNoPlatformOrLibraryBackends) {
    // Anchored at the line start, so an include behind // does not match, while spaces around #
    // do. Names without a closing delimiter match as prefixes: SDL also covers SDL2/SDL.h.
    std::regex forbidden(
        R"(^\s*#\s*include\s*[<"](SDL|GL/|GLES|EGL/|epoxy/|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|ft2build|freetype/|FT_|curl/|zip\.h|zipconf|png\.h|fontconfig/|boost/))");
    std::vector<std::string> all;
    for (const char* folder : kGameFolders) {
        auto v = Violations(SourceDir() / folder, forbidden);
        all.insert(all.end(), v.begin(), v.end());
    }
    for (auto& v : all) ADD_FAILURE() << v;
}

TEST(IncludeRulesTest, EngineIncludesNoGameHeader) {
    std::string alternatives;
    for (const char* folder : kGameFolders)
        alternatives += std::string(alternatives.empty() ? "" : "|") + folder;
    // The folder names become one group, as in "(core|physics|players|...)/. The slash after the
    // group makes it match a whole folder name, so "core/x.h" is caught and "corelib.h" is not.
    std::regex forbidden(R"(^\s*#\s*include\s*")" + std::string("(") + alternatives + ")/");
    for (auto& v : Violations(SourceDir() / "engine", forbidden)) ADD_FAILURE() << v;
}

TEST(IncludeRulesTest, TheRuleSeesAViolation) {
    // Guards the guard: a forbidden include in a scratch tree is reported.
    auto dir = fs::temp_directory_path() / ("include-rule-" + std::to_string(::getpid()));
    fs::create_directories(dir / "match");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Violations reads it.
    std::ofstream(dir / "match" / "Bad.cpp") << "#include <SDL2/SDL.h>\n";
    std::regex forbidden(R"(^\s*#\s*include\s*[<"](SDL))");
    EXPECT_EQ(Violations(dir / "match", forbidden).size(), 1u);
    fs::remove_all(dir);
}
