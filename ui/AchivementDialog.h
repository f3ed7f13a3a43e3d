#pragma once
// The dialog that announces achievements finished since the last visit of the main menu: each
// one's title, text and balls, on an opaque panel over a dimmed backdrop.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Label;
}
class AchivementBase;

class AchivementDialog : public engine::Component {
public:
    static inline const engine::Text kHeader = engine::tr("成就解锁！");

    engine::ui2d::Label* header = nullptr;
    engine::ui2d::Label* text = nullptr;
    // The row with the button to the game service's list; hidden while announcing.
    engine::GameObject* achivementsRow = nullptr;
    engine::GameObject* shareButton = nullptr;

    // Hidden dialog under a canvas.
    static AchivementDialog* Create(engine::Component* parent);

    // Checks, pays and announces finished achievements, then unlocks them on the game service;
    // true when something was announced.
    bool CheckAchivements();
    // The announcement text of these achievements.
    static engine::Text TextFor(const std::vector<AchivementBase*>& reported);
    void OnOk();

    void OnEnable() override;
};
