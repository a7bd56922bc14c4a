#pragma once
// Finds the graphics of its canvas under a screen point: those whose entity is active, whose
// graphic is enabled and whose raycastTarget is on, front-most first (higher sorting order first,
// then later in hierarchy order, which is drawn on top). A canvas inside this one that has its own
// raycaster is left to it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class Canvas;
class Entity;
struct Ray;

class GraphicRaycaster : public Behaviour {
  public:
    // Graphics that turn their back to the camera are not hit.
    bool ignoreReversedGraphics = true;

    // The canvas on the same entity.
    Canvas* canvas() const;
    Camera* eventCamera() const;

    std::vector<RaycastResult> Raycast(Vector2 screenPoint);
    // Appends this canvas's hits, front-most first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);

    // Enabled raycasters, in the order they were enabled.
    static std::vector<GraphicRaycaster*> enabledRaycasters();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Walk;
    // The ray caster's classes of a component (graphic, canvas, raycaster, rect), kept on it.
    static unsigned KindOf(const Component& component);
};

}  // namespace engine
