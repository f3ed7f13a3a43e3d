#include "ui/RankingsLayer.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Panel.h"
#include "ui/UITools.h"

RankingsLayer* RankingsLayer::Create(engine::Component* parent) {
    engine::ui2d::Panel* panel =
        UITools::MakePanel(parent, "RankingsLayer", glm::vec2(0.0f), {0.05f, 0.07f, 0.12f, 1});
    panel->SetAnchor(engine::ui2d::Anchor::Stretch);
    panel->size = glm::vec2(0.0f);
    panel->gameObject().SetActive(false);
    return panel->gameObject().AddComponent<RankingsLayer>();
}

void RankingsLayer::OnTabSelected(UITabButton*) {}
void RankingsLayer::ShowStatus(const std::string&) {}
void RankingsLayer::ChangeButtonLabel() {}
void RankingsLayer::OnButton() {}
void RankingsLayer::OnSuccess(OnlineRankings&) {}
void RankingsLayer::OnFail(OnlineRankings&) {}
void RankingsLayer::UpdateTimeRemaining() {}
std::string RankingsLayer::TimeRemainingText(long long) { return {}; }
void RankingsLayer::Awake() {}
void RankingsLayer::Update() { UILayer::Update(); }
void RankingsLayer::FixedUpdate() {}
void RankingsLayer::OnEnter() { UILayer::OnEnter(); }
void RankingsLayer::OnLeave() { UILayer::OnLeave(); }
void RankingsLayer::OnCountryTab() {}
void RankingsLayer::OnMyTab() {}
void RankingsLayer::EnsureRows(std::size_t) {}
void RankingsLayer::Relayout() {}
std::string RankingsLayer::CountryName() const { return {}; }
