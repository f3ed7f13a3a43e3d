/*
 * Finds labels whose words did not come from the text table. TextsOutsideTable walks a canvas,
 * skips hidden labels and those PassedTable accepts, and reports the others by path and text.
 */
#include "engine/ui2d/TextAudit.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Utf8.h"

namespace engine::ui2d {
namespace {

bool HasWords(const std::string& text) {
    const std::u32string cps = DecodeUtf8(text);
    // Ideographs count as letters too, while "12:30" has none and needs no marks.
    return std::any_of(cps.begin(), cps.end(), [](char32_t c) { return u_isalpha(static_cast<UChar32>(c)); });
}

// The table marks a whole text; a marked part joined to words outside it is still outside.
bool WhollyMarked(const std::string& text) {
    const std::string_view open = TextTable::kOpenMark, close = TextTable::kCloseMark;
    const std::string_view t = text;
    // The length test keeps the two marks from sharing bytes.
    return t.size() >= open.size() + close.size() && t.starts_with(open) && t.ends_with(close);
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    // Prepends each parent up to the root, giving for example "Screen/Panel/Title".
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

bool PassedTable(const Label& label) {
    // Judged by the source's kind before the text is read, so a player's name passes without
    // marks.
    if (label.source().kind() == engine::Text::Kind::Verbatim) return true;
    const std::string& text = label.text();
    return !HasWords(text) || WhollyMarked(text);
}

std::vector<std::string> TextsOutsideTable(const Canvas& canvas) {
    std::vector<std::string> found;
    for (const Widget* widget : canvas.widgets()) {
        const auto* label = dynamic_cast<const Label*>(widget);
        if (!label || !label->gameObject().activeInHierarchy() || PassedTable(*label)) continue;
        found.push_back(PathOf(label->gameObject()) + ": \"" + label->text() + "\"");
    }
    return found;
}

}  // namespace engine::ui2d
