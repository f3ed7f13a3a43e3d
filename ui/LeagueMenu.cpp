#include "ui/LeagueMenu.h"

#include "core/RVFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "ui/MainMenuLayer.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Label;
using engine::ui2d::Panel;
using menu_widgets::MakeLabel;

namespace {
constexpr float kRowHeight = LeagueListItem::kRowHeight;
constexpr float kRowGap = 4.0f;
constexpr float kTableWidth = 760.0f;
// Rows are made once and reused. FillTable hides those without a member, and a ranking longer than
// eight would show only its first eight.
constexpr int kRows = 8;

// Shared by the tab's badge and the play button, so both show the wait in the same format.
std::string WaitText(const LeagueController& league) {
    return RVFormat::FormatTimeSpan(TimeSpan{league.TimeTillNextMatchActive()});
}
}  // namespace

// Recomputed from the controller on each call, so the badge goes away by itself once the match
// opens. The text is rewritten only while it can be seen.
void LeagueMainButton::Refresh() {
    LeagueController& league = LeagueController::instance();
    const bool show = league.isLeagueInProgress() && !league.isNextMatchActive();
    if (sprite) sprite->gameObject().SetActive(show);
    if (show && showLabel) UITools::ChangeText(label, WaitText(league));
}

LeagueMenu* LeagueMenu::Build(engine::Component* canvas) {
    menu_widgets::Layer layer = menu_widgets::MakeLayer(canvas, "LeagueMenu", engine::tr("联赛"), true);
    auto* menu = layer.root->gameObject().AddComponent<LeagueMenu>();
    menu->ballsLabel = layer.balls;
    menu->infoLabel = MakeLabel(layer.root, "Info", "", 32.0f, {-220.0f, 245.0f}, {760.0f, 50.0f});
    menu->infoLabel->shrinkToFit = true;

    Panel* header = UITools::MakePanel(layer.root, "TableHeader", {kTableWidth, 40.0f}, {0, 0, 0, 0});
    header->drawBackground = false;
    header->SetPosition({-220.0f, 200.0f});
    const float left = -kTableWidth / 2.0f;
    // Over the row's own columns.
    MakeLabel(header, "Place", engine::tr("名次"), 24.0f, {left + 42.0f, 0.0f}, {60.0f, 36.0f})->shrinkToFit =
        true;
    MakeLabel(header, "Name", engine::tr("选手"), 24.0f, {left + 339.0f, 0.0f}, {378.0f, 36.0f})->align =
        engine::ui2d::TextAlign::Left;
    MakeLabel(header, "Wins", engine::tr("胜场"), 24.0f, {kTableWidth / 2.0f - 165.0f, 0.0f}, {90.0f, 36.0f})
        ->shrinkToFit = true;
    MakeLabel(header, "Points", engine::tr("积分"), 24.0f, {kTableWidth / 2.0f - 62.0f, 0.0f},
              {100.0f, 36.0f})
        ->shrinkToFit = true;

    Panel* table =
        UITools::MakePanel(layer.root, "Table", {kTableWidth, kRows * (kRowHeight + kRowGap)}, {0, 0, 0, 0});
    table->drawBackground = false;
    table->SetPosition({-220.0f, -60.0f});
    menu->table = table;
    for (int i = 0; i < kRows; ++i) {
        LeagueListItem* row = LeagueListItem::Create(table, "Row" + std::to_string(i), kTableWidth, true);
        row->gameObject().GetComponent<Panel>()->SetPosition(
            {0.0f, table->size.y / 2.0f - kRowHeight / 2.0f - i * (kRowHeight + kRowGap)});
        row->gameObject().SetActive(false);
        menu->list.push_back(row);
    }

    menu->nextMatchLabel = MakeLabel(layer.root, "NextMatch", "", 28.0f, {410.0f, 120.0f}, {420.0f, 110.0f});
    menu->nextMatchLabel->wrap = true;
    menu_widgets::PictureButton play =
        menu_widgets::MakePictureButton(layer.root, "LeaguePlay", kPlay, menu_widgets::kGreenButton,
                                        {360.0f, 130.0f}, 34.0f, {410.0f, -80.0f}, [menu] { menu->Play(); });
    play.label->wrap = true;
    menu->button = play.sprite;
    menu->buttonLabel = play.label;
    return menu;
}

void LeagueMenu::Prepare() {
    LeagueController& league = LeagueController::instance();
    CareerBackend& career = CareerBackend::instance();
    UIDialog* dialog = nullptr;
    if (league.isLeagueInProgress() && league.isLeagueOver()) {
        const MyLeagueMemberDAO* human = league.HumanPlayer();
        const int place = (human ? league.RankForMember(*human) : 0) + 1;
        const int oldLevel = league.LeagueLevel();
        if (league.shouldAdvance()) {
            league.AdvanceLeague();
        } else {
            league.CreateLeagueWithFlag(career.Flag(), career.Name(), oldLevel);
        }
        FillTable();
        if ((dialog = menu_widgets::Dialog("league over"))) {
            const int advance = LeagueController::PlacesThatAdvance();
            const engine::Text text =
                league.LeagueLevel() > oldLevel
                    ? engine::tr("恭喜您！您获得了第 {1} 名！您晋级了：{2}！")
                          .arg(place)
                          .arg(league.LeagueName())
                    : engine::trn("您的名次是第 {1} 名！获得前 {2} 名将晋级下一轮联赛！", advance)
                          .arg(place)
                          .arg(advance);
            dialog->ShowOk(engine::tr("联赛结束！"), text, engine::tr("确定"),
                           [](bool) { menu_widgets::CloseDialog(); });
        }
        return;
    }
    if (!league.isLeagueInProgress()) {
        league.CreateLeagueWithFlag(career.Flag(), career.Name(), 0);
        league.Save();
        FillTable();
        menu_widgets::ShowMessage(
            engine::tr("欢迎来到联赛"),
            engine::tr("欢迎参加联赛！通过参加联赛，您可以获得球票，努力赢下您的第一个对手吧！"),
            engine::tr("确定"));
        return;
    }
    FillTable();
}

void LeagueMenu::FillTable() {
    LeagueController& league = LeagueController::instance();
    UITools::ChangeText(infoLabel, engine::tr("{1}，回合 {2}/{3}")
                                       .arg(league.LeagueName())
                                       .arg(league.MatchesPlayed() + 1)
                                       .arg(league.TotalMatchesForLeague()));
    const std::vector<const MyLeagueMemberDAO*> ranked = league.CreateListSortedByRank();
    humanObject = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        LeagueListItem* row = list[i];
        if (i >= ranked.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        const MyLeagueMemberDAO& m = *ranked[i];
        row->gameObject().SetActive(true);
        // The human's row shows the current profile, which the settings may have changed.
        const bool human = m.isHuman;
        row->SetParams(static_cast<int>(i) + 1,
                       human ? CareerBackend::instance().ShownName() : PlayerDeffinition::ShownName(m.name),
                       m.wins, m.points, human ? CareerBackend::instance().Flag() : m.flag);
        if (row->name) menu_widgets::SetFittedText(row->name, row->name->source(), 28.0f);
        if (human) {
            humanObject = row;
            if (row->name) row->name->color = {1.0f, 0.9f, 0.3f, 1.0f};
        } else if (row->name) {
            row->name->color = glm::vec4(1.0f);
        }
    }
    const MyLeagueMemberDAO* next = league.NextOpponent();
    UITools::ChangeText(nextMatchLabel, next ? engine::tr("下一场比赛: {1} VS {2}")
                                                   .arg(CareerBackend::instance().ShownName())
                                                   .arg(PlayerDeffinition::ShownName(next->name))
                                             : engine::Text());
}

void LeagueMenu::OnEnter() {
    UILayer::OnEnter();
    // Must come before RefreshButton, which would otherwise read the state of the season being
    // replaced.
    Prepare();
    RefreshButton();
    menu_widgets::ShowBalls(ballsLabel);
    MenuServices::RequestInterstitial();
}

void LeagueMenu::Update() {
    UILayer::Update();
    RefreshButton();
    menu_widgets::ShowBalls(ballsLabel);
}

void LeagueMenu::RefreshButton() {
    LeagueController& league = LeagueController::instance();
    if (league.isNextMatchActive()) {
        UITools::ChangeSprite(button, menu_widgets::kGreenButton);
        UITools::ChangeText(buttonLabel, kPlay);
    } else {
        UITools::ChangeSprite(button, menu_widgets::kRedButton);
        UITools::ChangeText(buttonLabel, Waiting(WaitText(league)));
    }
}

// All checks run before the loading flag is raised, so a refused press changes nothing and the
// button can be tried again.
void LeagueMenu::Play() {
    if (!isEntered || MenuServices::matchLoading()) return;
    LeagueController& league = LeagueController::instance();
    // A match that is not open yet ignores the button; the button says how long to wait.
    if (!league.isLeagueInProgress() || league.isLeagueOver() || !league.isNextMatchActive()) return;
    const MyLeagueMemberDAO* next = league.NextOpponent();
    if (!next) {
        engine::Log::Error("The league has no next opponent; the league match cannot start");
        return;
    }
    if (!ScreenNavigation::instance()) {
        engine::Log::Error("No scene loader in this scene; cannot start the league match");
        return;
    }
    // Raised before BeforeMatch receives the callback, so a second press is dropped by the check
    // at the top; the main menu's tabs test the same flag.
    MenuServices::SetMatchLoading(true);
    if (MenuServices::instance().showChest && !MenuServices::ShieldAddress()) gameObject().SetActive(false);
    // The callback captures nothing and asks for the opponent and the navigation again, so it does
    // not depend on the pointers checked above still being valid when it runs.
    MenuServices::BeforeMatch([] {
        LeagueController& l = LeagueController::instance();
        const MyLeagueMemberDAO* opponent = l.NextOpponent();
        if (!opponent) return;
        // Read before the round is played out, which moves the next opponent on.
        const MyLeagueMemberDAO copy = *opponent;
        l.AdvanceToNextRound();
        // After the match the menus open on the table again, with the round's results.
        MainMenuLayer::InitialTab() = "league";
        if (ScreenNavigation* nav = ScreenNavigation::instance()) nav->LoadLeagueMatch(copy);
    });
}
