/*
 * Links a value in a range to the anchors of a fill and a handle, and turns pointer positions back
 * into values. A left press or drag is converted to a 0 to 1 position along the slider's axis,
 * flipped for reversed directions, and handed on through SetNormalizedValue. Set stores a changed
 * value and moves the visuals before it raises the event, so handlers see both up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    // Positions are measured from the rectangle's minimum, left or bottom, so directions that
    // start at the right or top are flipped.
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order, and std::clamp needs them sorted; NaN falls to the
    // lower one.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float clamped = std::isnan(v) ? low : std::clamp(v, low, high);
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) {
        return 0;
    }
    // Also works with swapped limits: minValue 10, maxValue 0 and value 4 give -6 / -10 = 0.6.
    // Equal limits returned above, so the divisor is not 0.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // An unchanged value raises no event, so a handler that sets the same value again does not
    // loop.
    if (next == value()) {
        value_ = next;
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) {
        onValueChanged.InvokeGuarded("Slider.onValueChanged", next);
    }
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 low = fill->anchorMin;
        Vector2 high = fill->anchorMax;
        // Only the slider's axis is changed; the other keeps its anchors. At n = 0.25 the fill
        // spans 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits at 0.25 or 0.75.
        low[a] = reversed() ? 1 - n : 0;
        high[a] = reversed() ? 1 : n;
        fill->anchorMin = low;
        fill->anchorMax = high;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 low = handle->anchorMin;
        Vector2 high = handle->anchorMax;
        low[a] = high[a] = reversed() ? 1 - n : n;
        handle->anchorMin = low;
        handle->anchorMax = high;
    }
}

// The pointer's place along the area the handle moves in (the handle's parent, else the slider).
void Slider::FollowPointer(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) {
        area = dynamic_cast<RectTransform*>(handle->parent());
    }
    if (area == nullptr) {
        area = &RectTransformUtility::EnsureRectTransform(entity());
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *area, eventData.position, RectTransformUtility::EventCameraOf(*area));
    // Read after the conversion above, which updates the canvas layout.
    const Rect r = area->rect();
    const int a = axis();
    if (!local || r.size()[a] <= 0) {
        return;
    }
    // Local coordinates have the pivot at 0, so the minimum is subtracted: in a 200 wide area with
    // min -100, local x 50 gives 150 / 200 = 0.75, or 0.25 when reversed. A pointer dragged past
    // an end stays at that end.
    const float along = std::clamp(((*local)[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        FollowPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        FollowPointer(eventData);
    }
}

}  // namespace engine
