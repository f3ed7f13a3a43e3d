#pragma once
// A button that stays on or off. Toggles in one ToggleGroup are exclusive: turning one on turns
// the others off, which makes tab strips: each toggle may show its `page` only while it is on.
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"

namespace engine::ui2d {

class ToggleGroup;

class Toggle : public Button {
public:
    GameObject* checkmark = nullptr;  // shown while on
    GameObject* page = nullptr;       // shown while on (a tab's panel)
    Event<bool> onValueChanged;

    bool isOn() const { return on_; }
    // Raises onValueChanged only when the value changes.
    void SetIsOn(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

    void Click() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    bool on_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
public:
    // A tab strip always has one tab selected; radio buttons may allow none.
    bool allowSwitchOff = false;
    Event<Toggle*> onSelected;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    Toggle* active() const;
    void Select(Toggle* toggle);

    void OnDestroy() override;

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui2d
