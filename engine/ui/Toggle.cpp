/*
 * Switches a toggle on or off and keeps its group to one choice. Each change of state goes through
 * Set, which consults the group before it shows the mark and raises the event; the group answers
 * by calling Set on the other toggles. That nesting ends because a toggle already in the wanted
 * state returns at once. Only registered toggles take part, and registration follows enabling and
 * disabling.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    // Stored before the group is consulted: with A on and B turned on, A's nested Set(false) finds
    // B on through AnyTogglesOn, so A goes off. Had A been turned off alone, nothing would be on
    // and A would be put back on.
    isOn_ = on;
    ToggleGroup* owner = group_.Get();
    if (owner != nullptr && owner->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!owner->AnyTogglesOn() && !owner->allowSwitchOff)) {
            isOn_ = true;
            owner->NotifyToggleOn(*this, notify);
        }
    }
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn_);
    }
    // A toggle the group put back on has not changed, so its listeners hear nothing.
    if (notify && isOn_ == on) {
        onValueChanged.InvokeGuarded("Toggle.onValueChanged", isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group_.Get()) {
        old->UnregisterToggle(*this);
    }
    group_ = newGroup;
    // An inactive toggle joins later, in OnEnable.
    if (newGroup != nullptr && IsActiveAndEnabled()) {
        newGroup->RegisterToggle(*this);
        if (isOn_) {
            newGroup->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* owner = group_.Get()) {
        owner->RegisterToggle(*this);
    }
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn_);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* owner = group_.Get()) {
        owner->UnregisterToggle(*this);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_) {
        if (t && t->isOn()) {
            on.push_back(t.Get());
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Lifting the rule during the loop lets Set turn the last toggle off too; the previous setting
    // returns afterwards.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // The loop runs over a copy, since listeners may register or unregister toggles meanwhile.
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* toggle = t.Get()) {
            sendCallback ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* other = t.Get();
        if (other != nullptr && other != &toggle) {
            sendCallback ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

}  // namespace engine
