/*
 * Keeps a toggle's state, its checkmark and its page in step. Changes end in Apply; a grouped
 * toggle being turned on goes through ToggleGroup::Select, which turns the others off first.
 */
#include "engine/ui2d/Toggle.h"

#include <algorithm>

namespace engine::ui2d {

void Toggle::Apply(bool on, bool notify) {
    bool changed = on != on_;
    on_ = on;
    if (checkmark) checkmark->SetActive(on);
    if (page) page->SetActive(on);
    if (changed && notify) onValueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) {
    if (on && group_) {
        group_->Select(this);
        return;
    }
    if (!on && group_ && !group_->allowSwitchOff && on_) return;  // the group keeps one selected
    Apply(on, true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) std::erase(group_->toggles_, this);
    group_ = group;
    if (group_) {
        group_->toggles_.push_back(this);
        // A toggle that joins while on takes over the selection from one already on.
        if (on_ && group_->active() != this) group_->Select(this);
    }
}

void Toggle::Click() {
    onClick.Raise();
    // Where the group keeps one selected, clicking the selected tab asks for on again and raises
    // only onClick.
    SetIsOn(!on_ || (group_ && !group_->allowSwitchOff));
}

void Toggle::Start() {
    Button::Start();
    Apply(on_, false);
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

Toggle* ToggleGroup::active() const {
    for (Toggle* t : toggles_)
        if (t->on_) return t;
    return nullptr;
}

void ToggleGroup::Select(Toggle* toggle) {
    if (toggle && toggle->group_ != this) return;
    bool changed = active() != toggle;
    // Off first, so a page that two tabs share ends up shown.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != toggle) t->Apply(false, true);
    if (toggle) toggle->Apply(true, true);
    if (changed && toggle) onSelected.Raise(toggle);
}

void ToggleGroup::OnDestroy() {
    // Leaves no toggle pointing at the destroyed group.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine::ui2d
