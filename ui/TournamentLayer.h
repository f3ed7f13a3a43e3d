#pragma once
// Tournaments: the selection screen's buttons (medals won, the prerequisite that opens each type)
// and the bracket of eight with its links lit as the rounds are played, the entry price and the
// play button.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "ui/BallsLayer.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace engine::ui2d
class Tournament;

class TournamentLayer : public UILayer {
public:
    struct Flag {
        engine::ui2d::Sprite* flag = nullptr;
        engine::ui2d::Panel* bck = nullptr;
        engine::ui2d::Label* name = nullptr;
    };
    struct TreeLink {
        engine::ui2d::Widget* horizontal = nullptr;
        engine::ui2d::Widget* vertical = nullptr;
    };
    static inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const glm::vec4 kGreen{0.3f, 0.85f, 0.4f, 1.0f};
    static inline const glm::vec4 kRed{0.9f, 0.3f, 0.3f, 1.0f};

    std::array<Flag, 8> flags{};
    std::array<Flag, 2> finalFlags{};
    std::array<TreeLink, 14> tree{};
    engine::ui2d::Label* finalName = nullptr;
    engine::ui2d::Label* title = nullptr;
    engine::ui2d::Label* playButtonLabel = nullptr;
    engine::ui2d::Label* price = nullptr;
    engine::ui2d::Widget* priceContainer = nullptr;
    engine::ui2d::Label* ballsLabel = nullptr;
    engine::ui2d::Label* headerTitle = nullptr;  // the tournament's name
    float fadeOutAlpha = 0.25f;
    Tournament* tournament = nullptr;

    static TournamentLayer* Build(engine::Component* canvas);

    // Shows the tournament and opens the layer.
    void Load(Tournament* t);
    void UpdateLayout();
    void Play();
    // The link of a slot's path in a round (0..2).
    static int LinkFor(int slot, int round);

    void OnEnter() override;
    void Update() override;

private:
    void LightPath(int slot, int lastRound, const std::function<glm::vec4(int round)>& colour);
};

class TournamentSelectButton : public engine::Component {
public:
    int tournamentType = 0;
    int prerequisit = 0;
    bool usePrerequisit = false;
    engine::ui2d::Label* gold = nullptr;
    engine::ui2d::Label* silver = nullptr;
    engine::ui2d::Label* bronze = nullptr;
    engine::ui2d::Label* title = nullptr;
    std::array<engine::ui2d::Sprite*, 3> tags{};
    engine::ui2d::Sprite* background = nullptr;
    engine::GameObject* message = nullptr;
    TournamentLayer* tournamentLayer = nullptr;
    engine::GameObject* screen = nullptr;  // the selection screen it sits on

    bool isOpen() const;
    void Refresh();
    void OnPress();
    void OnEnable() override { Refresh(); }
};

// The screen of the three tournament types.
struct TournamentScreens {
    engine::GameObject* select = nullptr;
    TournamentLayer* layer = nullptr;
    std::array<TournamentSelectButton*, 3> buttons{};
};
TournamentScreens BuildTournamentScreens(engine::Component* canvas);
