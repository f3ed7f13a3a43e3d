#pragma once
// One row of a standings table: place, name, wins, points and flag, coloured by place. The league
// table and the rankings screen both list their members with it.
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine::ui2d {
class Label;
class Panel;
class Sprite;
}  // namespace engine::ui2d

class LeagueListItem : public engine::Component {
public:
    engine::ui2d::Label* place = nullptr;
    engine::ui2d::Label* name = nullptr;
    // Optional: rows of tables without wins leave it null.
    engine::ui2d::Label* wins = nullptr;
    engine::ui2d::Label* pts = nullptr;
    engine::ui2d::Sprite* flag = nullptr;
    // What the place colour is painted on; the row's own panel when null.
    engine::ui2d::Panel* background = nullptr;
    glm::vec4 firstPlaceColor{0.85f, 0.65f, 0.15f, 1.0f};
    glm::vec4 finalsColor{0.25f, 0.55f, 0.3f, 1.0f};
    glm::vec4 normalColor{0.14f, 0.17f, 0.25f, 1.0f};

    // A row panel of the given width (height kRowHeight) under a widget, with its labels and flag.
    static inline constexpr float kRowHeight = 56.0f;
    static LeagueListItem* Create(engine::Component* parent, const std::string& objectName, float width,
                                  bool withWins);

    // Place 1 or less first-place colour, 2 and 3 finals colour, others normal; a negative flag
    // hides the flag picture.
    void SetParams(int place, const engine::Text& name, int wins, int pts, int flag);
};
