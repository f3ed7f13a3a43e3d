#pragma once
// The league table: the season's standings with place colours, the human's row, the next match
// and the play button that counts down the wait between matches; a finished season rolls over
// (promotion or the same level again) when the table is opened.
#include <string>
#include <vector>

#include "ui/LeagueListItem.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace engine::ui2d
class LeagueController;

// The league tab's badge: the time left till the next league match.
class LeagueMainButton : public engine::Component {
public:
    engine::ui2d::Label* label = nullptr;
    engine::ui2d::Widget* sprite = nullptr;
    bool showLabel = true;

    // Shown while a season runs and its next match is not open yet. The main menu calls it each
    // frame, since a hidden badge gets no frames of its own.
    void Refresh();
};

class LeagueMenu : public UILayer {
public:
    static inline const engine::Text kPlay = engine::tr("开始游戏");
    static engine::Text Waiting(const std::string& timeLeft) {
        return engine::tr("下一场比赛\n{1}").arg(engine::Text::Verbatim(timeLeft));
    }

    engine::ui2d::Widget* table = nullptr;
    engine::ui2d::Sprite* button = nullptr;
    engine::ui2d::Label* buttonLabel = nullptr;
    engine::ui2d::Label* infoLabel = nullptr;
    engine::ui2d::Label* nextMatchLabel = nullptr;
    engine::ui2d::Label* ballsLabel = nullptr;
    std::vector<LeagueListItem*> list;
    LeagueListItem* humanObject = nullptr;

    static LeagueMenu* Build(engine::Component* canvas);

    // Rolls a finished season over or starts the first one, and fills the table.
    void Prepare();
    void Play();
    void RefreshButton();

    void OnEnter() override;
    void Update() override;

private:
    void FillTable();
};
