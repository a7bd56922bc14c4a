/*
 * Moves the picture by linear interpolation, one step a frame. Clone supplies the copy that is
 * flown, and SpriteAnimation runs AnimationCoroutine on it and announces the end afterwards.
 */
#include "game/ui/ItemFoundBasicAnimation.h"

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

SpriteAnimation& ItemFoundBasicAnimation::Clone() const {
    return engine::Instantiate(*this);
}

engine::Routine ItemFoundBasicAnimation::AnimationCoroutine() {
    // Returning here still counts as a normal end: BaseCoroutine goes on to End, so listeners are
    // told.
    if (!_info.startPosition || !_info.endPosition) {
        co_return;
    }
    float elapsed = 0;
    // Both ends are read once: the flight ends where the slot was when it started.
    const engine::Vector3 start = _info.startPosition->position();
    const engine::Vector3 finalPosition = _info.endPosition->position();
    // With a duration of 2 and 0.5 elapsed, t is 0.25. A duration of zero skips the loop and its
    // division.
    while (elapsed < animationDuration) {
        if (_info.entity) {
            const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
            _info.entity->transform().SetPosition(start + (finalPosition - start) * t);
        }
        elapsed += static_cast<float>(engine::Time::deltaTime());
        co_await engine::EndOfFrame();
    }
    // Inside the loop t stays below 1, so the exact end point is set here.
    if (_info.entity) {
        _info.entity->transform().SetPosition(finalPosition);
    }
    co_await engine::NextFrame();
}
