#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider; the fill
// and the handle follow it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
  public:
    enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList<float> onValueChanged;
    // Stretched from the start to the value, and placed at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Always within [minValue, maxValue], rounded when wholeNumbers.
    float value() const { return ClampValue(value_); }
    // Raises onValueChanged when the value changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
};

}  // namespace engine
