#pragma once
// The rankings screen: the table of countries ("Country") and of the players of the player's own
// country ("Name"), status texts while there is nothing to list, the time left in the competition
// and one button that refreshes the lists or adds the pending country points. It reads the local
// rankings ledger (OnlineRankings); a rankings service would fill the same lists and raise the
// ledger's completion events. Its texts are English.
//
// The main menu makes it once with RankingsLayer::Create(canvas) and pushes its object.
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
class LeagueListItem;
class OnlineRankings;
class UITabButton;

class RankingsLayer : public UILayer {
public:
    static inline const engine::Text kOffline = engine::tr("连接网络以加载排名…");
    static inline const engine::Text kLoading = engine::tr("正在加载排名…");
    static inline const engine::Text kError = engine::tr("出错了，请稍后再试…");
    static inline const engine::Text kServerError = engine::tr("无法连接服务器，请稍后再试…");
    static inline const engine::Text kRefresh = engine::tr("刷新列表");

    UITabButton* countryRanks = nullptr;
    UITabButton* myRank = nullptr;
    engine::ui2d::Label* status = nullptr;
    engine::ui2d::Label* topHeader = nullptr;
    engine::ui2d::Label* bottomHeader = nullptr;
    engine::ui2d::Label* buttonLabel = nullptr;
    engine::ui2d::Button* button = nullptr;
    engine::ui2d::Widget* table = nullptr;
    engine::ui2d::ScrollView* scroll = nullptr;
    LeagueListItem* headerList = nullptr;
    engine::ui2d::Label* myRankLabel = nullptr;
    engine::ui2d::Sprite* buttonFlag = nullptr;
    engine::ui2d::Sprite* exclamation = nullptr;
    engine::ui2d::Label* addedScoreLabel = nullptr;

    UITabButton* selectedButton = nullptr;
    // Rows made so far; the first is the template row.
    std::vector<LeagueListItem*> listItems;
    OnlineRankings* rankings = nullptr;
    bool receivedData = false;
    bool updatedTable = false;

    static RankingsLayer* Create(engine::Component* parent);

    void OnTabSelected(UITabButton* tab);
    void ShowStatus(const engine::Text& text);
    void ChangeButtonLabel();
    void OnButton();
    void OnSuccess(OnlineRankings& rankings);
    void OnFail(OnlineRankings& rankings);
    void UpdateTimeRemaining();
    // "2h 5s": the remaining time's parts without "and".
    static engine::Text TimeRemainingText(long long milliseconds);
    bool countryTabSelected() const { return selectedButton == countryRanks; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCountryTab();
    void OnMyTab();
    void EnsureRows(std::size_t count);
    void Relayout();
    engine::Text CountryName() const;
    int subscribedTo_ = 0;
};
