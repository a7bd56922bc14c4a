/*
 * Gives a graphic its rectangle and its canvas, looking both up on each call rather than storing
 * them, so a change of parent is followed at once.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Awake() {
    RectTransformUtility::EnsureRectTransform(entity());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransformUtility::EnsureRectTransform(entity());
}

Canvas* Graphic::canvas() const {
    return entity().GetComponentInParent<Canvas>(true);
}

bool Graphic::IsRaycastLocationValid(Vector2 /*localPoint*/) const {
    return true;
}

}  // namespace engine
