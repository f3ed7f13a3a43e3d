#pragma once
// The career map: every group of the ladder as a card of its opponents (flag, name, entry price,
// stars earned), a prize card after each group with prizes, the welcome for a new player, and the
// entry price charged in balls before the match is loaded.
#include <array>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Button;
class Label;
class Panel;
class ScrollView;
class Sprite;
class Widget;
}  // namespace engine::ui2d
class CareerPlayer;
class CareerGroup;

class CareerPlayButton : public engine::Component {
public:
    engine::ui2d::Label* name = nullptr;
    engine::ui2d::Sprite* flag = nullptr;
    engine::ui2d::Label* balls = nullptr;
    std::array<engine::ui2d::Sprite*, 3> stars{};
    engine::ui2d::Button* button = nullptr;
    const CareerPlayer* careerPlayer = nullptr;

    // Name, flag, price and as many white stars as were earned against the opponent.
    void Refresh(bool enabled);
    int whiteStars() const;
};

class CareerTableElement : public engine::Component {
public:
    static inline const engine::Text kLockedHeader = engine::tr("赢得前面所有对手解锁关卡");

    engine::ui2d::Label* header = nullptr;
    engine::ui2d::Panel* background = nullptr;
    float padding = 10.0f;
    const CareerGroup* group = nullptr;
    bool isEnabled = false;
    std::vector<CareerPlayButton*> buttons;

    void Refresh(bool enabled);
};

// The card after a group with prizes; the ladder's own prize record is CareerPrize.
class CareerPrizeCard : public engine::Component {
public:
    engine::ui2d::Label* header = nullptr;
    engine::ui2d::Sprite* prize = nullptr;
    const CareerGroup* group = nullptr;

    void Refresh();
    // The picture of the group's first prize: the racket's or shoe's catalogue picture.
    static std::string PrizeSprite(const CareerGroup& group);
};

class CareerMenu : public UILayer {
public:
    engine::ui2d::Widget* table = nullptr;
    engine::ui2d::ScrollView* scrollView = nullptr;
    engine::ui2d::Label* ballsLabel = nullptr;
    CareerTableElement* firstGroup = nullptr;
    bool enableAll = false;
    bool showWelcome = false;
    std::vector<CareerTableElement*> cards;
    std::vector<CareerPrizeCard*> prizes;

    static CareerMenu* instance();
    // The layer with a card per group (and prize cards), hidden, under a canvas.
    static CareerMenu* Build(engine::Component* canvas);

    // Pays the entry price and loads the match, or asks about the shop when the balls are short.
    void Play(const CareerPlayer& opponent);
    void Refresh();
    CareerPlayButton* ButtonFor(const std::string& opponentId) const;

    void Awake() override;
    void OnDestroy() override;
    void OnEnter() override;
    void Update() override;

private:
    void ShowWelcomeDialog();
    bool aligned_ = false;
};
