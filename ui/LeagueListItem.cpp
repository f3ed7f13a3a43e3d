#include "ui/LeagueListItem.h"

#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Anchor;
using engine::ui2d::Label;
using engine::ui2d::TextAlign;

LeagueListItem* LeagueListItem::Create(engine::Component* parent, const std::string& objectName, float width,
                                       bool withWins) {
    engine::ui2d::Panel* row = UITools::MakePanel(parent, objectName, {width, kRowHeight}, {1, 1, 1, 1});
    auto* item = row->gameObject().AddComponent<LeagueListItem>();
    item->background = row;
    const float h = kRowHeight - 8.0f;
    // Fixed columns, so the numbers of every row line up whatever the name.
    item->place = engine::ui2d::MakeText(row, "Place", 28.0f, Anchor::Left, {12.0f, 0.0f}, {60.0f, h});
    item->flag = engine::ui2d::MakePicture(row, "Flag", "", Anchor::Left, {84.0f, 0.0f}, {54.0f, 36.0f});
    // League points stay small; rankings scores run to seven digits and have no wins column.
    const float numbers = withWins ? 220.0f : 170.0f;
    item->name = engine::ui2d::MakeText(row, "Name", 28.0f, Anchor::Left, {150.0f, 0.0f},
                                        {width - 150.0f - numbers - 12.0f, h});
    item->name->align = TextAlign::Left;
    if (withWins) {
        item->wins = engine::ui2d::MakeText(row, "Wins", 28.0f, Anchor::Right, {-120.0f, 0.0f}, {90.0f, h});
    }
    item->pts = engine::ui2d::MakeText(row, "Points", 28.0f, Anchor::Right, {-12.0f, 0.0f},
                                       {withWins ? 100.0f : 150.0f, h});
    item->SetParams(0, "", 0, 0, -1);
    return item;
}

void LeagueListItem::SetParams(int placeValue, const engine::Text& nameText, int winsValue, int ptsValue,
                               int flagValue) {
    UITools::ChangeText(place, std::to_string(placeValue));
    UITools::ChangeText(name, nameText);
    if (wins) UITools::ChangeText(wins, std::to_string(winsValue));
    UITools::ChangeText(pts, std::to_string(ptsValue));
    engine::ui2d::Panel* paint = background ? background : gameObject().GetComponent<engine::ui2d::Panel>();
    if (paint) paint->color = placeValue <= 1 ? firstPlaceColor : placeValue <= 3 ? finalsColor : normalColor;
    if (!flag) return;
    if (flagValue < 0) {
        UITools::SetActive(flag, false);
        return;
    }
    UITools::SetActive(flag, true);
    GameConstants::SetFlag(flag, static_cast<GameConstants::Flags>(flagValue));
}
