#pragma once
// The order of the source folders, floor by floor, and the checks that hold the tree and the
// libraries to it. docs/architecture.md shows the same table; a test keeps the two equal.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layering {

struct Row {
    int floor;
    std::string folder;
    // The other folders this one may include and link; each sits on a lower floor.
    std::vector<std::string> mayUse;
};
using Table = std::vector<Row>;

// The folder order of the game, bottom floor first.
const Table& FolderOrder();

// The row a path inside the tree belongs to: its longest folder that has a row.
std::optional<std::string> RowOf(const std::string& path, const Table& table);

// Rows that name a folder without a row, or one that is not on a lower floor.
std::vector<std::string> TableFaults(const Table& table);

// Every quoted include of a source file under |root| that reaches a folder its row does not name,
// as "file:line: text". Files outside every row are not looked at.
std::vector<std::string> IncludeViolations(const std::filesystem::path& root, const Table& table);

// Includes of platform and library backends (SDL, OpenGL, Bullet, FreeType, fontconfig, curl,
// zip, PNG, Boost) from a file of a row outside engine/.
std::vector<std::string> BackendViolations(const std::filesystem::path& root, const Table& table);

// Source folders under |root| (outside tests, benchmarks, fuzz targets, tools and the server)
// that hold code but have no row.
std::vector<std::string> FoldersWithoutARow(const std::filesystem::path& root, const Table& table);

// The libraries as the build links them: name, the folder it compiles, the libraries it links.
struct Library {
    std::string folder;
    std::vector<std::string> links;
};
using LinkGraph = std::map<std::string, Library>;

// Reads the list the build writes: one library a line, "name folder link link ...".
LinkGraph ReadLinkGraph(const std::filesystem::path& file);

// Links from one of our libraries to another whose folder its row does not name.
std::vector<std::string> LinkViolations(const LinkGraph& graph, const Table& table);

// The cycles among our libraries, each as its libraries in link order.
std::vector<std::vector<std::string>> LinkCycles(const LinkGraph& graph);

// The folder order as docs/architecture.md shows it: the rows of the table that follows the line
// "<!-- folder order -->".
Table TableInDocs(const std::filesystem::path& markdown);

}  // namespace layering
