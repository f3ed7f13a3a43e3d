#pragma once
// The check that no text reaches the screen without the table: run a screen with the table in
// its pseudo-locale (engine::Language::Pseudo), where every text the table gives comes wrapped in
// ⟦ ⟧, and every label showing words must show them so, whole, unless it holds a verbatim text
// (a name, what a player typed). Numbers, scores and punctuation alone need no table.
//
//   engine::TextTable::SetLanguage(engine::Language::Pseudo);
//   ... build and lay out the screen ...
//   EXPECT_THAT(engine::ui2d::TextsOutsideTable(*canvas), testing::IsEmpty());
#include <string>
#include <vector>

namespace engine::ui2d {

class Canvas;
class Label;

// Whether the label's text passed the table (or needs none), as the check sees it.
bool PassedTable(const Label& label);
// One line per visible label of the canvas whose text did not: where it is, and what it shows.
std::vector<std::string> TextsOutsideTable(const Canvas& canvas);

}  // namespace engine::ui2d
