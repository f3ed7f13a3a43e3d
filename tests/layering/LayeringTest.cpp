// The folders and libraries form a straight stack: every include and every link goes to a folder
// the including folder's row names, on a lower floor; only the engine talks to backends; the
// architecture page shows the same table. Each rule is also run on a small broken fixture, so a
// rule that could not fail would show.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/layering/FolderOrder.h"

namespace fs = std::filesystem;
using namespace layering;

namespace {

// Without the variable the working directory counts as the source root, so a run by hand has to
// start there.
fs::path SourceDir() {
    const char* s = std::getenv("COURTHERO_TEST_SOURCE_DIR");
    return s ? fs::path(s) : fs::current_path();
}

// ADD_FAILURE does not end the test, so one run lists every breach instead of stopping at the
// first.
void ExpectNone(const std::vector<std::string>& found) {
    for (const std::string& f : found) ADD_FAILURE() << f;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : " -> ") + n;
    return s;
}

// A scratch source tree that goes away with the test.
class ScratchTree {
public:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so leftovers are cleared before use.
    ScratchTree() : root_(fs::temp_directory_path() / ("folder-order-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
    }
    // Also runs when an ASSERT leaves the test early, so the next tree in this process starts
    // empty.
    ~ScratchTree() { fs::remove_all(root_); }
    void Write(const std::string& file, const std::string& text) {
        // An output stream does not create missing folders, so the parents have to exist before
        // the file is opened.
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

}  // namespace

TEST(FolderOrder, EveryRowUsesOnlyRowsOnLowerFloors) {
    ExpectNone(TableFaults(FolderOrder()));
}

// IncludeViolations passes over files outside every row, so this check keeps a new top-level
// folder from slipping past it.
TEST(FolderOrder, EveryFolderWithCodeHasARow) {
    ExpectNone(FoldersWithoutARow(SourceDir(), FolderOrder()));
}

TEST(FolderOrder, EveryIncludeReachesAFolderItsRowNames) {
    ExpectNone(IncludeViolations(SourceDir(), FolderOrder()));
}

TEST(FolderOrder, OnlyTheEngineIncludesPlatformAndLibraryBackends) {
    ExpectNone(BackendViolations(SourceDir(), FolderOrder()));
}

TEST(FolderOrder, EveryLinkReachesAFolderItsRowNamesAndNoLibraryLinksInACircle) {
    const LinkGraph graph = ReadLinkGraph(COURTHERO_LIBRARY_LIST);
    // An empty or cut-off list would hold no bad links and pass the checks below, so the size and
    // a few known names are tested first.
    ASSERT_GT(graph.size(), 20u) << "the build's library list is missing or short";
    for (const char* known : {"ch_engine", "ch_match", "ch_ui", "ch_profile", "ch_app"})
        EXPECT_TRUE(graph.count(known)) << known;
    ExpectNone(LinkViolations(graph, FolderOrder()));
    for (const auto& cycle : LinkCycles(graph)) ADD_FAILURE() << "cycle: " << Joined(cycle);
}

TEST(FolderOrder, TheArchitecturePageShowsTheSameTable) {
    const Table docs = TableInDocs(SourceDir() / "docs/architecture.md");
    const Table& code = FolderOrder();
    // Has to be an ASSERT: the loop indexes docs by the positions of the code's table. Rows are
    // compared in order, and so are the names inside mayUse.
    ASSERT_EQ(docs.size(), code.size()) << "rows in docs/architecture.md";
    for (std::size_t i = 0; i < code.size(); ++i) {
        EXPECT_EQ(docs[i].floor, code[i].floor) << code[i].folder;
        EXPECT_EQ(docs[i].folder, code[i].folder);
        EXPECT_EQ(docs[i].mayUse, code[i].mayUse) << code[i].folder;
    }
}

// --- the rules on broken fixtures ---

TEST(FolderOrder, AnIncludeAgainstARowIsReportedWithItsPlace) {
    ScratchTree tree;
    // Both includes are allowed: a folder may include itself, and match may use ui/widgets
    // although it may not use ui. This shows that the longest matching folder decides, not the
    // first path part.
    tree.Write("match/Good.cpp",
               "#include \"match/MatchController.h\"\n#include \"ui/widgets/UIDialog.h\"\n");
    tree.Write("match/Bad.cpp", "// leaves for the menus\n#include \"ui/ScreenNavigation.h\"\n");
    tree.Write("players/Reach.h", "#include \"shop/PlayerInventory.h\"\n");
    // The same include that is reported for match passes here, because tests has no row.
    tree.Write("tests/match/Free.cpp", "#include \"ui/ScreenNavigation.h\"\n");
    std::vector<std::string> found = IncludeViolations(tree.root(), FolderOrder());
    // Directory iteration has no fixed order, so the result is sorted before it is compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"match/Bad.cpp:2: #include \"ui/ScreenNavigation.h\"",
                                               "players/Reach.h:1: #include \"shop/PlayerInventory.h\""}));
}

TEST(FolderOrder, ABackendIncludeOutsideTheEngineIsReported) {
    ScratchTree tree;
    // The counterpart that must stay silent: engine may include SDL, so only the two files outside
    // it are expected.
    tree.Write("engine/window/Window.cpp", "#include <SDL.h>\n");
    tree.Write("match/Bad.cpp", "#include <SDL2/SDL.h>\n");
    tree.Write("progression/profile/Bad.h", "#include <png.h>\n");
    std::vector<std::string> found = BackendViolations(tree.root(), FolderOrder());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"match/Bad.cpp:1: #include <SDL2/SDL.h>",
                                               "progression/profile/Bad.h:1: #include <png.h>"}));
}

TEST(FolderOrder, AFolderWithoutARowIsReported) {
    ScratchTree tree;
    tree.Write("match/Fine.cpp", "");
    // A row for match does not cover match/replays; a subfolder with code needs its own. The files
    // are empty, so their presence counts and not their content.
    tree.Write("match/replays/Loose.cpp", "");
    tree.Write("tests/anything/Free.cpp", "");
    EXPECT_EQ(FoldersWithoutARow(tree.root(), FolderOrder()), std::vector<std::string>{"match/replays"});
}

TEST(FolderOrder, ARowThatReachesUpOrToNothingIsAFault) {
    // A copy, so the two bad entries do not touch the real table. The faults come back unsorted,
    // in table order: core sits below match and is reported first.
    Table table = FolderOrder();
    for (Row& row : table) {
        if (row.folder == "match") row.mayUse.push_back("ui");
        if (row.folder == "core") row.mayUse.push_back("gadgets");
    }
    EXPECT_EQ(TableFaults(table),
              (std::vector<std::string>{"core may use gadgets, which has no row",
                                        "match (floor 10) may use ui (floor 11), which is "
                                        "not below it"}));
}

TEST(FolderOrder, AnUpwardLinkAndALinkCycleAreReported) {
    ScratchTree tree;
    // Threads::Threads has no line of its own here, so it is not judged as one of our libraries.
    // ch_ui to ch_match points downward and is allowed; only ch_match to ch_ui breaks a row, yet
    // the two together close a cycle.
    tree.Write("libraries.txt",
               "ch_match match ch_players ch_ui Threads::Threads\n"
               "ch_ui ui ch_match ch_ui_widgets\n"
               "ch_players players ch_engine\n"
               "ch_ui_widgets ui/widgets ch_engine\n"
               "ch_engine engine\n");
    const LinkGraph graph = ReadLinkGraph(tree.root() / "libraries.txt");
    EXPECT_EQ(LinkViolations(graph, FolderOrder()),
              std::vector<std::string>{"ch_match (match) links ch_ui (ui)"});
    const auto cycles = LinkCycles(graph);
    // The cycle can be entered from either library but counts once. Its list repeats the first
    // name at the end, which gives "ch_match -> ch_ui -> ch_match".
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(Joined(cycles[0]), "ch_match -> ch_ui -> ch_match");
}

TEST(FolderOrder, TheDocsTableIsReadFromItsMarker) {
    ScratchTree tree;
    // Rows on either side of the table are bait: one stands before the marker, one after the text
    // that ends the table. Of the rest, the header and the dashes are skipped, which leaves engine
    // and core.
    tree.Write("page.md",
               "| 1 | `not` | this one is before the marker |\n"
               "<!-- folder order -->\n"
               "| floor | folder | may use |\n|---|---|---|\n"
               "| 0 | `engine` | nothing |\n"
               "| 3 | `core` | `engine` |\n"
               "\nafter the table\n| 9 | `late` | `core` |\n");
    const Table docs = TableInDocs(tree.root() / "page.md");
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1].folder, "core");
    EXPECT_EQ(docs[1].floor, 3);
    EXPECT_EQ(docs[1].mayUse, std::vector<std::string>{"engine"});
    // The word "nothing" stands for an empty list and is not read as a folder name.
    EXPECT_TRUE(docs[0].mayUse.empty());
}
