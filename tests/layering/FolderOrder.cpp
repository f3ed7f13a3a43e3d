/*
 * Holds the table of source folders, each with a floor number and the folders it may use, and
 * checks a source tree and a library link graph against such a table. The include and backend
 * checks share one path: ForEachSource picks the files and their rows, ForEachMatch reads the
 * lines, and Where formats what is reported. The link checks work instead on the graph that
 * ReadLinkGraph builds from a text file. Results come back as lists, empty when nothing was found.
 * TableInDocs reads a table of the same type out of a markdown page, so the two can be compared.
 */
#include "tests/layering/FolderOrder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

// Built on the first call and kept for the life of the program, so references and row pointers
// into it stay valid. An entry here must keep TableFaults empty: a row may list only folders that
// have a row on a strictly lower floor.
const Table& FolderOrder() {
    static const Table table = {
        {0, "engine", {}},
        {1, "engine/animation", {"engine"}},
        {1, "engine/archive", {"engine"}},
        {1, "engine/audio", {"engine"}},
        {1, "engine/net", {"engine"}},
        {1, "engine/physics", {"engine"}},
        {1, "engine/render", {"engine"}},
        {1, "engine/ui2d", {"engine"}},
        {1, "engine/web", {"engine"}},
        {2, "engine/window", {"engine", "engine/render"}},
        {3, "core", {"engine"}},
        {4, "ads/analytics", {"core", "engine"}},
        {4, "physics", {"core", "engine", "engine/physics"}},
        {4, "social/account", {"core", "engine", "engine/net", "engine/web"}},
        {4, "ui/widgets", {"engine", "engine/render", "engine/ui2d"}},
        {5, "players/data", {"engine", "physics"}},
        {5, "storage", {"core", "engine", "social/account"}},
        {6, "shop/catalogue", {"engine", "physics", "players/data"}},
        {7,
         "players",
         {"core", "engine", "engine/animation", "engine/render", "physics", "players/data",
          "shop/catalogue"}},
        {7, "progression/profile", {"core", "engine", "shop/catalogue", "storage"}},
        {8, "shop", {"core", "engine", "players/data", "progression/profile", "shop/catalogue", "storage"}},
        {8,
         "social",
         {"ads/analytics", "core", "engine", "engine/web", "progression/profile", "social/account"}},
        {9,
         "ads",
         {"ads/analytics", "core", "engine", "engine/archive", "engine/ui2d", "engine/web",
          "progression/profile", "shop", "social", "storage"}},
        {9,
         "progression",
         {"ads/analytics", "core", "engine", "engine/ui2d", "players/data", "progression/profile", "shop",
          "shop/catalogue", "social", "social/account", "storage"}},
        {10,
         "match",
         {"ads/analytics", "core", "engine", "engine/animation", "engine/physics", "engine/render",
          "engine/ui2d", "physics", "players", "players/data", "progression", "progression/profile",
          "shop/catalogue", "storage", "ui/widgets"}},
        {11,
         "ui",
         {"ads", "ads/analytics", "core", "engine", "engine/audio", "engine/render", "engine/ui2d", "match",
          "players/data", "progression", "progression/profile", "shop", "shop/catalogue", "social",
          "social/account", "storage", "ui/widgets"}},
        {12,
         "net",
         {"ads/analytics", "core", "engine", "engine/net", "engine/ui2d", "match", "physics", "players",
          "players/data", "progression", "progression/profile", "social/account", "ui", "ui/widgets"}},
        {13,
         "app",
         {"ads",
          "ads/analytics",
          "core",
          "engine",
          "engine/animation",
          "engine/archive",
          "engine/audio",
          "engine/net",
          "engine/physics",
          "engine/render",
          "engine/ui2d",
          "engine/web",
          "engine/window",
          "match",
          "net",
          "physics",
          "players",
          "players/data",
          "progression",
          "progression/profile",
          "shop",
          "shop/catalogue",
          "social",
          "social/account",
          "storage",
          "ui",
          "ui/widgets"}},
    };
    return table;
}

namespace {

// Matches the exact folder name, unlike RowOf, which also accepts subfolders. The pointer refers
// into the caller's table and is null when there is no such row.
const Row* FindRow(const std::string& folder, const Table& table) {
    for (const Row& row : table)
        if (row.folder == folder) return &row;
    return nullptr;
}

// Permission is neither transitive nor inherited by subfolders. For example, players may use
// physics, and physics may use engine/physics, but players does not list engine/physics and so may
// not use it.
bool MayUse(const Row& row, const std::string& other) {
    return other == row.folder || std::find(row.mayUse.begin(), row.mayUse.end(), other) != row.mayUse.end();
}

bool IsSource(const fs::path& p) {
    const auto e = p.extension();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

// Build folders, the server's packages and version control hold no source of ours.
bool Skipped(const fs::path& dir) {
    // A path that ends in a slash has an empty filename, so the empty test must come before
    // name[0] is read. The build test is a prefix match, so build-debug is skipped as well as
    // build.
    const std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || name == "node_modules";
}

// Calls |visit| with each source file under |root| that belongs to a row, and that row.
void ForEachSource(const fs::path& root, const Table& table,
                   const std::function<void(const fs::path&, const Row&)>& visit) {
    // A root that does not exist gives no visits; without this test the directory iterator would
    // throw.
    if (!fs::exists(root)) return;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && Skipped(it->path())) {
            // Keeps the iterator from descending into this directory; the loop's increment then
            // moves on to its next sibling.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path())) continue;
        // A file directly in the root gives the directory ".", which matches no row, so it is not
        // visited.
        const std::string dir = fs::relative(it->path().parent_path(), root).generic_string();
        // FindRow cannot return null here, because RowOf has just taken the name from the same
        // table.
        if (auto folder = RowOf(dir, table)) visit(it->path(), *FindRow(*folder, table));
    }
}

// Every line of |file| that |pattern| matches, with the first group, as (line number, group, text).
template <class Each>
void ForEachMatch(const fs::path& file, const std::regex& pattern, Each&& each) {
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        // Reports at most one match per line. A pattern without a capture group passes an empty
        // string as the group.
        if (std::regex_search(line, m, pattern)) each(n, m.size() > 1 ? m[1].str() : std::string(), line);
    }
}

std::string Where(const fs::path& root, const fs::path& file, int line, const std::string& text) {
    return fs::relative(file, root).generic_string() + ":" + std::to_string(line) + ": " + text;
}

}  // namespace

// The longest matching folder wins, whatever the order of the rows: engine/render/gl lies inside
// both engine and engine/render and gets the latter. The added slash keeps a folder such as
// engine2 from counting as part of engine.
std::optional<std::string> RowOf(const std::string& path, const Table& table) {
    const Row* best = nullptr;
    for (const Row& row : table) {
        const bool inside = path == row.folder || path.rfind(row.folder + "/", 0) == 0;
        if (inside && (!best || row.folder.size() > best->folder.size())) best = &row;
    }
    if (!best) return std::nullopt;
    return best->folder;
}

std::vector<std::string> TableFaults(const Table& table) {
    std::vector<std::string> faults;
    for (const Row& row : table) {
        for (const std::string& other : row.mayUse) {
            const Row* used = FindRow(other, table);
            // An equal floor is a fault too. Since each permitted use must go strictly down, a
            // table without faults cannot allow a cycle between folders.
            if (!used)
                faults.push_back(row.folder + " may use " + other + ", which has no row");
            else if (used->floor >= row.floor)
                faults.push_back(row.folder + " (floor " + std::to_string(row.floor) + ") may use " + other +
                                 " (floor " + std::to_string(used->floor) + "), which is not below it");
        }
    }
    return faults;
}

std::vector<std::string> IncludeViolations(const fs::path& root, const Table& table) {
    // The re delimiter is needed because the pattern itself contains a closing parenthesis
    // followed by a quote, which would end a plain raw string. Includes in angle brackets do not
    // match.
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    ForEachSource(root, table, [&](const fs::path& file, const Row& row) {
        ForEachMatch(file, quoted, [&](int n, const std::string& header, const std::string& text) {
            const std::string dir = fs::path(header).parent_path().generic_string();
            // The target is judged from the text of the include alone, without looking for the
            // header on disk. A header named without a folder, or in a folder that belongs to no
            // row, is passed over.
            const auto target = dir.empty() ? std::nullopt : RowOf(dir, table);
            if (target && !MayUse(row, *target)) found.push_back(Where(root, file, n, text));
        });
    });
    return found;
}

std::vector<std::string> BackendViolations(const fs::path& root, const Table& table) {
    // Only the start of the header name is compared, so SDL also covers SDL2/SDL.h. Both quoted
    // and angle-bracket includes count.
    static const std::regex backend(
        R"(^\s*#\s*include\s*[<"](SDL|GL/|GLES|EGL/|epoxy/|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|ft2build|freetype/|FT_|curl/|zip\.h|zipconf|png\.h|fontconfig/|boost/|hb\.h|hb-|harfbuzz/|unicode/))");
    std::vector<std::string> found;
    ForEachSource(root, table, [&](const fs::path& file, const Row& row) {
        // Only engine and its subfolders may include these headers; the slash in the prefix keeps
        // out a folder whose name merely begins with engine.
        if (row.folder == "engine" || row.folder.rfind("engine/", 0) == 0) return;
        ForEachMatch(file, backend, [&](int n, const std::string&, const std::string& text) {
            found.push_back(Where(root, file, n, text));
        });
    });
    return found;
}

std::vector<std::string> FoldersWithoutARow(const fs::path& root, const Table& table) {
    static const std::set<std::string> outsideTheGame = {"tests",  "bench", "fuzz", "tools",
                                                         "server", "docs",  "data"};
    // A set, so a folder with many source files is reported once and the result comes out sorted.
    std::set<std::string> missing;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        // Only the first path component is compared with the outside names. A top-level data
        // folder is therefore skipped, while players/data is still searched.
        if (it->is_directory() && (Skipped(it->path()) || outsideTheGame.count(relative.begin()->string()))) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path())) continue;
        const std::string dir = relative.parent_path().generic_string();
        // The exact lookup is deliberate in effect: a new subfolder such as engine/render/gl is
        // reported even though RowOf would place it under engine/render. Sources directly in the
        // root are reported as ".".
        if (!FindRow(dir, table)) missing.insert(dir.empty() ? "." : dir);
    }
    return {missing.begin(), missing.end()};
}

LinkGraph ReadLinkGraph(const fs::path& file) {
    LinkGraph graph;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        Library library;
        // Each line holds a library name, its folder, then any number of linked libraries,
        // separated by white space. Lines with fewer than two words are skipped, and a repeated
        // name replaces the earlier entry.
        if (!(words >> name >> library.folder)) continue;
        for (std::string link; words >> link;) library.links.push_back(link);
        graph[name] = std::move(library);
    }
    return graph;
}

std::vector<std::string> LinkViolations(const LinkGraph& graph, const Table& table) {
    std::vector<std::string> found;
    for (const auto& [name, library] : graph) {
        // The folder must be a row's exact name; a library that compiles a subfolder without its
        // own row is reported, and its links are not checked.
        const Row* row = FindRow(library.folder, table);
        if (!row) {
            found.push_back(name + " compiles " + library.folder + ", which has no row");
            continue;
        }
        for (const std::string& link : library.links) {
            auto other = graph.find(link);
            if (other == graph.end()) continue;  // a library from outside (protobuf, the system's)
            if (!MayUse(*row, other->second.folder))
                found.push_back(name + " (" + library.folder + ") links " + link + " (" +
                                other->second.folder + ")");
        }
    }
    return found;
}

// Depth-first search that reports a cycle when a link leads back to a library still on the current
// path. Finished libraries are not entered again, so a graph with cycles yields at least one, but
// not necessarily each distinct one.
std::vector<std::vector<std::string>> LinkCycles(const LinkGraph& graph) {
    std::vector<std::vector<std::string>> cycles;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    // A std::function, because the lambda has to call itself by name. It may only be called with
    // names in the graph, since graph.at throws for others.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        state[name] = 1;
        path.push_back(name);
        for (const std::string& link : graph.at(name).links) {
            if (!graph.count(link)) continue;
            if (state[link] == 1) {
                // Cuts off the part of the path that leads into the cycle. With path d, a, b and a
                // link from b to a, the result is a, b, a.
                auto from = std::find(path.begin(), path.end(), link);
                std::vector<std::string> cycle(from, path.end());
                cycle.push_back(link);
                cycles.push_back(cycle);
            } else if (state[link] == 0) {
                visit(link);
            }
        }
        path.pop_back();
        state[name] = 2;
    };
    for (const auto& entry : graph)
        if (state[entry.first] == 0) visit(entry.first);
    return cycles;
}

// Rows count only after the marker line, so a page without it gives an empty table. A row has a
// floor, a backquoted folder and a cell of backquoted folders, which may be empty.
Table TableInDocs(const fs::path& markdown) {
    static const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`([^`]+)`\s*\|(.*)\|\s*$)");
    static const std::regex name("`([^`]+)`");
    Table table;
    std::ifstream in(markdown);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.find("<!-- folder order -->") != std::string::npos) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            Row r{std::stoi(m[1].str()), m[2].str(), {}};
            // A named copy, because the regex iterators below point into this string and it must
            // outlive them.
            const std::string uses = m[3].str();
            for (auto it = std::sregex_iterator(uses.begin(), uses.end(), name); it != std::sregex_iterator();
                 ++it)
                r.mayUse.push_back((*it)[1].str());
            table.push_back(std::move(r));
        } else if (!table.empty() && line.rfind("|", 0) != 0) {
            break;  // the table ended
        }
    }
    return table;
}

}  // namespace layering
