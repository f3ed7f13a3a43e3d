/*
 * Shows two ranking lists, countries and players, on one screen with a single table whose rows
 * both tabs reuse. Becoming visible subscribes to the shared OnlineRankings and asks for the
 * lists; being hidden ends the subscription. Tab presses and answers both lead to OnTabSelected,
 * which redraws the button, the remaining time and either the table or a status line. receivedData
 * decides whether there are lists to draw, and it starts again at false each time the screen is
 * enabled. Changes to the table only clear updatedTable, and the next FixedUpdate on the entered
 * screen does the layout once for all of them.
 */
#include "ui/RankingsLayer.h"

#include <algorithm>

#include "core/Ticks.h"
#include "core/TimeSpan.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/Tween.h"
#include "players/data/GameConstants.h"
#include "progression/CareerBackend.h"
#include "progression/profile/ProfileHooks.h"
#include "social/OnlineRankings.h"
#include "ui/LeagueListItem.h"
#include "ui/ScreenFrame.h"
#include "ui/UITabController.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace {

using engine::ui2d::Anchor;
using engine::ui2d::Panel;

constexpr float kTableWidth = 1000.0f;
constexpr float kRowGap = 4.0f;

// Gives an empty text when the game constants are not loaded, so callers need no check of their
// own.
engine::Text CountryNameFor(int flag) {
    const GameConstants* constants = GameConstants::Instance();
    if (!constants) return {};
    return constants->CountryForFlag(static_cast<GameConstants::Flags>(flag)).shownName();
}

// The rows of a list, one after the other: "1. A，2. B".
engine::Text Listed(const engine::Text& list, const engine::Text& next) {
    // The first entry stands alone and each later one is joined through the translated pattern, so
    // the separator can differ by language.
    return list.empty() ? next : engine::tr("{1}，{2}").arg(list).arg(next);
}

// Slot 0 is the header, and list row i sits in slot i + 1. Rows hang down from the content's
// origin: slot 0 has its centre half a row below it, and each further slot lies kRowHeight + 4
// lower.
void PlaceRow(LeagueListItem* row, int index) {
    row->transform().SetLocalPosition({0.0f,
                                       -(LeagueListItem::kRowHeight + kRowGap) * static_cast<float>(index) -
                                           LeagueListItem::kRowHeight * 0.5f,
                                       0.0f});
}

}  // namespace

RankingsLayer* RankingsLayer::Create(engine::Component* parent) {
    Panel* screen = screen_frame::MakeScreenPanel(parent, "RankingsLayer");
    auto* layer = screen->gameObject().AddComponent<RankingsLayer>();
    screen_frame::MakeTitle(screen, engine::tr("排行榜"));
    screen_frame::MakeBackButton(screen);

    // The two tabs are 240 wide and centred at -130 and 130, so their inner edges at -10 and 10
    // leave a gap of 20.
    layer->countryRanks = screen_frame::MakeTabButton(screen, "CountryTab", engine::tr("战队"),
                                                      {240.0f, 60.0f}, {-130.0f, 235.0f});
    layer->myRank =
        screen_frame::MakeTabButton(screen, "NameTab", engine::tr("选手"), {240.0f, 60.0f}, {130.0f, 235.0f});

    layer->buttonFlag =
        engine::ui2d::MakePicture(screen, "MyFlag", "", Anchor::Center, {-400.0f, 170.0f}, {66.0f, 44.0f});
    layer->myRankLabel =
        engine::ui2d::MakeText(screen, "MyRank", 32.0f, Anchor::Center, {20.0f, 170.0f}, {760.0f, 48.0f});
    layer->myRankLabel->align = engine::ui2d::TextAlign::Left;
    layer->myRankLabel->shrinkToFit = true;
    layer->topHeader =
        engine::ui2d::MakeText(screen, "TopHeader", 26.0f, Anchor::Center, {0.0f, 125.0f}, {1100.0f, 40.0f});
    layer->topHeader->shrinkToFit = true;

    Panel* view = UITools::MakePanel(screen, "Table", {kTableWidth, 280.0f}, {0.08f, 0.1f, 0.16f, 1.0f});
    view->SetPosition({0.0f, -30.0f});
    view->clip = true;
    layer->scroll = view->gameObject().AddComponent<engine::ui2d::ScrollView>();
    layer->scroll->horizontal = false;
    // The content has no height of its own and hangs from the top of the clipped view; PlaceRow
    // puts the rows below that point, so a longer list grows downwards.
    auto* content = engine::ui2d::CreateWidget<Panel>(view, "Content");
    content->SetAnchor(Anchor::Top);
    content->size = {kTableWidth, 0.0f};
    layer->scroll->content = content;
    layer->table = content;
    layer->headerList = LeagueListItem::Create(content, "Header", kTableWidth, false);
    // All three colours are set alike, so the header looks the same whichever of them the row
    // uses.
    layer->headerList->normalColor = layer->headerList->firstPlaceColor =
        layer->headerList->finalsColor = {0.25f, 0.3f, 0.42f, 1.0f};
    PlaceRow(layer->headerList, 0);
    // The first list row is made here in slot 1, below the header. EnsureRows counts on from
    // listItems.size(), so the next one it makes is Row1 in slot 2.
    LeagueListItem* templateRow = LeagueListItem::Create(content, "Row0", kTableWidth, false);
    PlaceRow(templateRow, 1);
    layer->listItems.push_back(templateRow);

    // The status line is centred at (0, -30) like the table; ShowStatus hides the header and rows
    // when it puts a message there.
    layer->status =
        engine::ui2d::MakeText(screen, "Status", 32.0f, Anchor::Center, {0.0f, -30.0f}, {1000.0f, 60.0f});
    layer->status->depth = 1;
    layer->bottomHeader = engine::ui2d::MakeText(screen, "TimeRemaining", 28.0f, Anchor::Center,
                                                 {0.0f, -195.0f}, {900.0f, 40.0f});
    layer->addedScoreLabel =
        // Narrow enough to stay on screen while it pops in at 1.3 times its size.
        engine::ui2d::MakeText(screen, "AddedScore", 24.0f, Anchor::Center, {0.0f, -237.0f}, {960.0f, 36.0f});
    layer->addedScoreLabel->color = {0.5f, 1.0f, 0.55f, 1.0f};
    layer->addedScoreLabel->shrinkToFit = true;
    layer->status->shrinkToFit = true;
    layer->bottomHeader->shrinkToFit = true;

    layer->button = screen_frame::MakeButton(screen, "Button", kRefresh, {780.0f, 70.0f}, 28.0f,
                                             {0.0f, -298.0f}, [layer] { layer->OnButton(); });
    auto* buttonPanel = layer->button->gameObject().GetComponent<Panel>();
    // The caption is looked up before the "!" label is created under the same button, so the
    // search cannot find that one instead.
    layer->buttonLabel = layer->button->gameObject().GetComponentInChildren<engine::ui2d::Label>();
    layer->buttonLabel->size = {700.0f, 60.0f};
    layer->exclamation = engine::ui2d::MakePicture(buttonPanel, "Exclamation", "", Anchor::Right,
                                                   {-12.0f, 0.0f}, {44.0f, 44.0f});
    layer->exclamation->color = {0.9f, 0.2f, 0.15f, 1.0f};
    engine::ui2d::Label::Create(layer->exclamation, engine::Text::Verbatim("!"), 30.0f)->size = {44.0f,
                                                                                                 44.0f};
    return layer;
}

// The country tab is the first choice. The ledger may still be null here, in which case OnEnable
// asks for it again.
void RankingsLayer::Awake() {
    rankings = OnlineRankings::instance();
    selectedButton = countryRanks;
    for (UITabButton* tab : {countryRanks, myRank})
        if (tab) tab->onSelected.Add(this, [this](UITabButton* chosen) { OnTabSelected(chosen); });
}

void RankingsLayer::OnEnter() {
    UILayer::OnEnter();
}

// Shown and hidden are the screen's activation: a dialog on top (a modal push) leaves the screen
// shown, so its answer must not make it forget the lists it has.
void RankingsLayer::OnEnable() {
    // Both flags are reset before the request below, so lists from an earlier visit are not drawn
    // as current; until an answer comes, OnTabSelected shows a status text instead.
    updatedTable = false;
    receivedData = false;
    engine::Log::Info("Hiding banner");
    if (!rankings) rankings = OnlineRankings::instance();
    // Subscribing comes before the request, so that its answer finds the handlers in place. The
    // flag keeps a second enable from adding them twice, which would handle each answer twice.
    if (rankings && !subscribedTo_) {
        rankings->onSuccess.Add(this, [this](OnlineRankings& r) { OnSuccess(r); });
        rankings->onFail.Add(this, [this](OnlineRankings& r) { OnFail(r); });
        subscribedTo_ = 1;
    }
    if (rankings) rankings->RequestRankings(false);
    OnTabSelected(selectedButton);
    const int flag = CareerBackend::instance().Flag();
    UITools::ChangeText(myRankLabel, engine::tr("我在{1}的排名").arg(CountryNameFor(flag)));
    UITools::SetActive(buttonFlag, true);
    GameConstants::SetFlag(buttonFlag, static_cast<GameConstants::Flags>(flag));
    // A line about added points belongs to an earlier answer; OnSuccess shows it again when points
    // have been sent.
    UITools::SetActive(addedScoreLabel, false);
}

void RankingsLayer::OnLeave() {
    UILayer::OnLeave();
}

void RankingsLayer::OnDisable() {
    // The ledger lives across scenes and may already be gone when the game closes on this screen;
    // the singleton knows (it answers null once destroyed), the kept pointer does not.
    OnlineRankings* live = subscribedTo_ ? OnlineRankings::Instance() : nullptr;
    if (live && live == rankings) {
        live->onSuccess.RemoveOwner(this);
        live->onFail.RemoveOwner(this);
    }
    // When the ledger is gone or is another object, the kept pointer is dropped without being
    // used, and the next OnEnable looks it up afresh.
    if (live != rankings) rankings = nullptr;
    subscribedTo_ = 0;
}

engine::Text RankingsLayer::CountryName() const {
    return CountryNameFor(CareerBackend::instance().Flag());
}

// Serves as the screen's redraw as well as the tab handler: OnEnable, OnSuccess and OnFail call it
// with the current tab. A null tab means the country tab. The choice is stored before the calls
// below, because the button text, end time and list all depend on it.
void RankingsLayer::OnTabSelected(UITabButton* tab) {
    if (!tab) tab = countryRanks;
    if (countryRanks) countryRanks->SetIsActive(tab == countryRanks);
    if (myRank) myRank->SetIsActive(tab == myRank);
    selectedButton = tab;
    ChangeButtonLabel();
    UpdateTimeRemaining();
    // The game server's answer is the word on whether it can be reached; the network check
    // (which asks another address) only explains a screen with nothing to show.
    if (rankings && rankings->inRequest) {
        // A running request comes first, so a refresh shows the loading text even when older lists
        // are at hand.
        ShowStatus(kLoading);
    } else if (receivedData) {
        countryTabSelected() ? OnCountryTab() : OnMyTab();
    } else if (!ProfileHooks::instance().hasNetworkConnection()) {
        ShowStatus(kOffline);
    } else {
        ShowStatus(kError);
    }
}

// The message takes the table's place: the header and every row are hidden and the scroll position
// returns to the top, so the next list starts at its first row.
void RankingsLayer::ShowStatus(const engine::Text& text) {
    UITools::SetActive(status, true);
    UITools::ChangeText(status, text);
    if (headerList) headerList->gameObject().SetActive(false);
    for (LeagueListItem* row : listItems) row->gameObject().SetActive(false);
    if (table) table->SetPosition(glm::vec2(0.0f));
    Relayout();
}

// Rows are only added, never removed, and both tabs share them. With 1 row present and 25 needed,
// it makes Row1 to Row24 in slots 2 to 25; when a shorter list follows, the callers hide the
// surplus.
void RankingsLayer::EnsureRows(std::size_t count) {
    while (listItems.size() < count) {
        const int index = static_cast<int>(listItems.size());
        LeagueListItem* row =
            LeagueListItem::Create(table, "Row" + std::to_string(index), kTableWidth, false);
        PlaceRow(row, index + 1);
        listItems.push_back(row);
    }
}

// Called only when receivedData is set, that is after an answer from the ledger, so rankings is
// used without a null check.
void RankingsLayer::OnCountryTab() {
    UITools::SetActive(status, false);
    const Rankings& lists = rankings->rank();
    EnsureRows(lists.national.size());
    headerList->gameObject().SetActive(true);
    headerList->SetParams(0, engine::tr("战队"), 0, 0, -1);
    // The column heads are written after SetParams, so they replace whatever it put there for the
    // zero place and score.
    UITools::ChangeText(headerList->place, engine::Text::Verbatim("#"));
    UITools::ChangeText(headerList->pts, engine::tr("积分"));
    for (std::size_t i = 0; i < listItems.size(); ++i) {
        // Rows beyond the end of this list may still hold entries of the other tab, so they are
        // switched off instead of filled.
        const bool used = i < lists.national.size();
        listItems[i]->gameObject().SetActive(used);
        if (!used) continue;
        const CountryRank& c = lists.national[i];
        listItems[i]->SetParams(static_cast<int>(i) + 1, CountryNameFor(c.flag), 0, c.score, c.flag);
    }
    // At most the first three countries of the previous period are joined, as in "1. A，2. B，3. C";
    // with none the whole line is hidden.
    engine::Text previous;
    for (std::size_t i = 0; i < lists.prevNational.size() && i < 3; ++i)
        previous = Listed(previous, engine::tr("{1}. {2}")
                                        .arg(static_cast<long long>(i) + 1)
                                        .arg(CountryNameFor(lists.prevNational[i].flag)));
    UITools::SetActive(topHeader, !previous.empty());
    if (!previous.empty()) UITools::ChangeText(topHeader, engine::tr("上期排名：{1}").arg(previous));
    if (table) table->SetPosition(glm::vec2(0.0f));
    Relayout();
}

// Works like OnCountryTab on the same rows, but with the player list, and names only the winner of
// the previous period.
void RankingsLayer::OnMyTab() {
    UITools::SetActive(status, false);
    const Rankings& lists = rankings->rank();
    EnsureRows(lists.byCountry.size());
    headerList->gameObject().SetActive(true);
    headerList->SetParams(0, engine::tr("选手"), 0, 0, -1);
    UITools::ChangeText(headerList->place, engine::Text::Verbatim("#"));
    UITools::ChangeText(headerList->pts, engine::tr("积分"));
    for (std::size_t i = 0; i < listItems.size(); ++i) {
        // The place shown is the position in the list plus one, so the order the ledger delivers
        // is the ranking on screen.
        const bool used = i < lists.byCountry.size();
        listItems[i]->gameObject().SetActive(used);
        if (!used) continue;
        const PlayerRank& p = lists.byCountry[i];
        // A name from the rankings service, as it came.
        listItems[i]->SetParams(static_cast<int>(i) + 1, engine::Text::Verbatim(p.name), 0, p.score, p.flag);
    }
    const bool anyPrevious = !lists.prevByCountry.empty();
    UITools::SetActive(topHeader, anyPrevious);
    if (anyPrevious)
        UITools::ChangeText(topHeader,
                            engine::tr("上期排名：{1}")
                                .arg(engine::tr("{1}. {2}")
                                         .arg(1)
                                         .arg(engine::Text::Verbatim(lists.prevByCountry.front().name))));
    if (table) table->SetPosition(glm::vec2(0.0f));
    Relayout();
}

// Until lists have arrived the button offers a plain refresh. After that the player tab shows the
// player's own points, and the country tab asks to add the waiting points, with the exclamation
// mark only when there are more than 0. OnButton tests the same tab and receivedData, so text and
// action must be changed together.
void RankingsLayer::ChangeButtonLabel() {
    bool mark = false;
    engine::Text text = kRefresh;
    if (receivedData && rankings) {
        if (!countryTabSelected()) {
            text = engine::tr("你的积分：{1} 刷新列表！").arg(rankings->myPoints());
        } else if (const long long points = rankings->countryPoints(); points > 0) {
            text = engine::trn("把你的 {1} 积分加到{2}的战队积分！", points).arg(points).arg(CountryName());
            mark = true;
            engine::Log::Info("Exclamation true");
        } else {
            text = engine::tr("把你的积分加到{1}的战队积分！").arg(CountryName());
        }
    }
    UITools::ChangeText(buttonLabel, text);
    UITools::SetActive(exclamation, mark);
}

void RankingsLayer::OnButton() {
    if (!rankings) return;
    if (countryTabSelected() && receivedData) {
        // Read before the request, which may change the count. The request goes out even with
        // nothing to add, and the dialog then explains how points are won.
        const bool nothingToAdd = rankings->countryPoints() <= 0;
        rankings->RequestRankings(true);
        if (nothingToAdd)
            if (UIDialog* dialog = UIDialog::instance())
                dialog->ShowOk(engine::tr("如何赢得战队积分"),
                               engine::tr("没有战队积分。您可以通过参加职业、锦标赛和联赛赢得战队积分"),
                               engine::tr("确定"), nullptr);
        return;
    }
    // On the player tab, or before any lists have arrived, a press only asks for the lists and
    // adds no points.
    rankings->RequestRankings(false);
}

void RankingsLayer::OnSuccess(OnlineRankings& answer) {
    // Must be set before the redraw, since OnTabSelected would otherwise choose an offline or
    // error text over the new lists.
    receivedData = true;
    OnTabSelected(selectedButton);
    if (answer.sentCountryPoints <= 0 || !addedScoreLabel) return;
    const int flag = CareerBackend::instance().Flag();
    const long long sent = answer.sentCountryPoints;
    engine::Text text = engine::trn("你为{2}增加了 +{1} 积分！", sent).arg(sent).arg(CountryName());
    // The longer text replaces the first one when the player's country is in the list. Position
    // counts from 0: with 30 points sent, position 4 and score 1200 it reads +30, place 5, 1200
    // points in total.
    if (const CountryRank* rank = answer.rank().RankForCountry(flag))
        text = engine::trn("你为{2}增加了 +{1} 积分！排名第 {3}，共 {4} 积分！", sent)
                   .arg(sent)
                   .arg(CountryName())
                   .arg(rank->position + 1)
                   .arg(rank->score);
    UITools::ChangeText(addedScoreLabel, text);
    UITools::SetActive(addedScoreLabel, true);
    engine::GameObject* label = &addedScoreLabel->gameObject();
    // An earlier fade may have left the label at alpha 0, so it is made opaque again before the
    // new animation. It shrinks from 1.3 to normal size in 0.5 seconds, waits until 1.5, then
    // fades for 3 and is gone at 4.5.
    addedScoreLabel->alpha = 1.0f;
    label->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    engine::ui2d::TweenScale::Begin(label, 0.5f, {1.0f, 1.0f, 1.0f});
    auto* fade = engine::ui2d::TweenAlpha::Begin(label, 3.0f, 1.0f, 0.0f);
    fade->delay = 1.5f;
    fade->Play();
}

// A failure leaves receivedData as it was, so lists from an earlier answer during this visit
// remain available to the redraw.
void RankingsLayer::OnFail(OnlineRankings&) {
    if (!receivedData) ShowStatus(kServerError);
    OnTabSelected(selectedButton);
}

// Parts that are zero are left out: 93,784,000 ms gives "1 天 2 小时 3 分 4 秒", while 3,605,000 ms
// gives "1 小时 5 秒". Less than one second gives an empty text.
engine::Text RankingsLayer::TimeRemainingText(long long milliseconds) {
    // The parts of RVFormat::FormatTimeSpanHuman ("1d 2h 5s", no "and"), each in the table's units.
    const TimeSpan span{milliseconds * ticks::kPerMillisecond};
    engine::Text text;
    auto add = [&text](const engine::Text& part) {
        text = text.empty() ? part : engine::tr("{1} {2}").arg(text).arg(part);
    };
    if (span.days() != 0) add(engine::tr("{1} 天").arg(span.days()));
    if (span.hours() != 0) add(engine::tr("{1} 小时").arg(span.hours()));
    if (span.minutes() != 0) add(engine::tr("{1} 分").arg(span.minutes()));
    if (span.seconds() != 0) add(engine::tr("{1} 秒").arg(span.seconds()));
    return text;
}

void RankingsLayer::UpdateTimeRemaining() {
    // The two lists have separate end times, so the selected tab decides which one counts. Without
    // a ledger it is 0, which hides the line just as an unset end does.
    const std::int64_t end = !rankings              ? 0
                             : countryTabSelected() ? rankings->rank().nationalEnd
                                                    : rankings->rank().playerEnd;
    if (!receivedData || end == 0) {
        UITools::SetActive(bottomHeader, false);
        return;
    }
    UITools::SetActive(bottomHeader, true);
    // Both values are Unix milliseconds. At zero or below the period is over and the text says so
    // instead of showing a negative time.
    const std::int64_t left = end - ticks::UnixMillisecondsNow();
    UITools::ChangeText(bottomHeader, left > 0 ? engine::tr("剩余时间：{1}").arg(TimeRemainingText(left))
                                               : engine::tr("本期比赛已结束"));
}

// Only marks the table as changed; several calls before the next FixedUpdate cost a single layout.
void RankingsLayer::Relayout() {
    updatedTable = false;
}

void RankingsLayer::Update() {
    UILayer::Update();
}

void RankingsLayer::FixedUpdate() {
    if (!isEntered) return;
    // Runs ahead of the layout check, so the countdown keeps moving while the table itself is
    // unchanged.
    UpdateTimeRemaining();
    if (updatedTable) return;
    // Set before the layout, so it runs once per change and not on every fixed step.
    updatedTable = true;
    if (engine::ui2d::Canvas* canvas = table ? table->canvas() : nullptr) canvas->LayoutNow();
}
