#include "ui/PlayerSettingsLayer.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Panel.h"
#include "ui/UITools.h"

PlayerSettingsLayer* PlayerSettingsLayer::Create(engine::Component* parent) {
    engine::ui2d::Panel* panel =
        UITools::MakePanel(parent, "PlayerSettingsLayer", glm::vec2(0.0f), {0.05f, 0.07f, 0.12f, 1});
    panel->SetAnchor(engine::ui2d::Anchor::Stretch);
    panel->size = glm::vec2(0.0f);
    panel->gameObject().SetActive(false);
    return panel->gameObject().AddComponent<PlayerSettingsLayer>();
}

void PlayerSettingsLayer::OnDone() {}
int PlayerSettingsLayer::CentredFlag() const { return -1; }
const std::string& PlayerSettingsLayer::message() const {
    static const std::string none;
    return none;
}
void PlayerSettingsLayer::Awake() {}
void PlayerSettingsLayer::Update() { UILayer::Update(); }
void PlayerSettingsLayer::OnEnter() { UILayer::OnEnter(); }
void PlayerSettingsLayer::BuildRows() {}
void PlayerSettingsLayer::OnNameChanged(const std::string&) {}
void PlayerSettingsLayer::SetMessage(const std::string&) {}
