/*
 * Finds the graphics of one canvas that lie under a screen point, front-most first. Raycast brings
 * the layout up to date, turns the point into a ray and starts a Walk at the canvas's entity;
 * Visit goes down the hierarchy numbering the graphics, and Test turns each one the ray meets into
 * a RaycastResult. The new results are then sorted by sorting order and depth. A shared list of
 * enabled raycasters tells the event system what to cast against.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// The order of enabling is kept, since the event system breaks ties between canvases by a
// raycaster's place in it.
std::vector<Ref<GraphicRaycaster>>& Enabled() {
    static std::vector<Ref<GraphicRaycaster>> raycasters;
    return raycasters;
}

const StaticReset resetRaycasters([] { Enabled().clear(); });

// What a component is to the walk.
constexpr unsigned kOther = 0;
constexpr unsigned kGraphic = 1;
constexpr unsigned kCanvas = 2;
constexpr unsigned kRaycaster = 4;
constexpr unsigned kRect = 8;
// Marks a stored kind as worked out. Without it a component that is none of the above would look
// the same as one not yet examined.
constexpr unsigned kKnown = 0x80;

// Read from the right: a point is scaled, then rotated, then moved into the parent's space.
Matrix4x4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4x4(1.0f), t.localScale());
}

}  // namespace

// The casts run once per component and the answer is kept in it; an object's type does not change,
// so it needs no refresh. The bits are combined because one component may match several of the
// types.
unsigned GraphicRaycaster::KindOf(const Component& component) {
    if ((component.rayCastKind_ & kKnown) == 0) {
        unsigned kind = kOther;
        kind |= dynamic_cast<const Graphic*>(&component) != nullptr ? kGraphic : 0u;
        kind |= dynamic_cast<const Canvas*>(&component) != nullptr ? kCanvas : 0u;
        kind |= dynamic_cast<const GraphicRaycaster*>(&component) != nullptr ? kRaycaster : 0u;
        kind |= dynamic_cast<const RectTransform*>(&component) != nullptr ? kRect : 0u;
        component.rayCastKind_ = static_cast<unsigned char>(kind | kKnown);
    }
    return component.rayCastKind_ & ~kKnown;
}

// One pass over the canvas's subtree in hierarchy order, carrying each entity's world matrix down.
struct GraphicRaycaster::Walk {
    GraphicRaycaster& raycaster;
    const Ray& ray;
    bool overlay;
    Vector3 viewDirection;
    Vector2 screenPoint;
    std::vector<RaycastResult>& hits;
    // Runs on through nested canvases without a restart, so a larger number means later in
    // hierarchy order across the whole walk.
    int depth = 0;

    // `sortingOrder` is passed by value, so a nested canvas that overrides it affects its own
    // branch and not its siblings. `root` marks the starting entity, whose canvas and raycaster
    // would otherwise be taken for nested ones and stop the walk at once.
    void Visit(Entity& entity, const RectTransform::Placement& placement, int sortingOrder, bool root) {
        if (!root && !entity.activeSelf()) {
            return;
        }
        const auto& components = entity.components();
        unsigned kinds = 0;
        for (const auto& component : components) {
            kinds |= KindOf(*component);
        }
        if (!root && (kinds & (kCanvas | kRaycaster)) != 0) {
            // A nested canvas with its own enabled raycaster reports its branch itself, so walking
            // it here would give the same graphics twice.
            if (auto* own = entity.GetComponent<GraphicRaycaster>(); own != nullptr && own->IsEnabled()) {
                return;
            }
            if (auto* nested = entity.GetComponent<Canvas>()) {
                // A disabled nested canvas takes its whole branch out of the cast, not just its
                // own entity.
                if (!nested->IsEnabled()) {
                    return;
                }
                if (nested->overrideSorting) {
                    sortingOrder = nested->sortingOrder;
                }
            }
        }
        if ((kinds & kGraphic) != 0 && (KindOf(entity.transform()) & kRect) != 0) {
            for (const auto& component : components) {
                if ((KindOf(*component) & kGraphic) == 0) {
                    continue;
                }
                auto& graphic = static_cast<Graphic&>(*component);
                if (!graphic.IsEnabled()) {
                    continue;
                }
                // A graphic that is no target still uses up a number, so depths follow the
                // hierarchy: of three graphics with the middle one not a target, the others get 0
                // and 2.
                const int drawn = depth++;
                if (graphic.raycastTarget) {
                    Test(graphic, placement, sortingOrder, drawn);
                }
            }
        }
        for (std::size_t i = 0; i < entity.childCount(); ++i) {
            Entity& child = entity.GetChild(i);
            if (!child.activeSelf()) {
                continue;
            }
            const Transform& t = child.transform();
            if ((KindOf(t) & kRect) != 0) {
                Visit(child, static_cast<const RectTransform&>(t).PlacementUnder(placement), sortingOrder,
                      false);
            } else {
                // A plain transform has no rectangle to lay children out in, so they get an empty
                // one, while the matrix chain carries on unbroken.
                const RectTransform::Placement plain{placement.localToWorld * LocalMatrix(t), Rect{},
                                                     RectTransform::NewPlacementStamp()};
                Visit(child, plain, sortingOrder, false);
            }
        }
    }

    void Test(Graphic& graphic, const RectTransform::Placement& placement, int sortingOrder, int drawn) {
        const Matrix4x4& localToWorld = placement.localToWorld;
        // The rectangle is compared in the graphic's local space, so rotation and scale need no
        // special handling.
        const auto hit = RectTransformUtility::IntersectPlane(localToWorld, ray, overlay);
        if (!hit || !placement.rect.Contains(hit->local) || !graphic.IsRaycastLocationValid(hit->local)) {
            return;
        }
        // The third column of the matrix is the local z axis in world space. Turned half way round
        // y it becomes (0, 0, -1), its dot product with an overlay's view direction is negative,
        // and the graphic counts as reversed.
        const Vector3 facing{localToWorld[2]};
        if (raycaster.ignoreReversedGraphics && glm::dot(facing, viewDirection) < 0) {
            return;
        }
        RaycastResult result;
        result.entity = &graphic.entity();
        result.graphic = &graphic;
        result.module = &raycaster;
        result.distance = overlay ? 0.0f : hit->distance;
        result.screenPosition = screenPoint;
        result.worldPosition = hit->world;
        // Points against the local z axis, towards a viewer looking along it.
        result.worldNormal = -glm::normalize(facing);
        result.sortingOrder = sortingOrder;
        result.depth = drawn;
        hits.push_back(std::move(result));
    }
};

void GraphicRaycaster::OnEnable() {
    auto& raycasters = Enabled();
    std::erase_if(raycasters, [this](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == this; });
    raycasters.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == this; });
}

// Returns plain pointers for immediate use; they do not notice when a raycaster is destroyed.
std::vector<GraphicRaycaster*> GraphicRaycaster::enabledRaycasters() {
    std::vector<GraphicRaycaster*> found;
    for (const auto& r : Enabled()) {
        if (r && r->IsActiveAndEnabled()) {
            found.push_back(r.Get());
        }
    }
    return found;
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* own = canvas();
    return own != nullptr ? own->eventCamera() : nullptr;
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    Raycast(screenPoint, results);
    return results;
}

// Appends to `results` and leaves earlier entries alone, which lets the event system collect
// several canvases in one vector.
void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (own == nullptr || !own->IsActiveAndEnabled()) {
        return;
    }
    // This has to come first: the pixel rectangle, the ray and the matrices below all depend on
    // the placement it updates.
    own->rootCanvas().UpdateLayout();
    const RenderMode mode = own->renderModeInEffect();
    Camera* camera = own->eventCamera();
    if (mode == RenderMode::WorldSpace && camera == nullptr) {
        return;
    }
    if (!own->pixelRect().Contains(screenPoint)) {
        return;
    }
    const bool overlay = mode == RenderMode::ScreenSpaceOverlay;
    const Ray ray = RectTransformUtility::ScreenPointToRay(overlay ? nullptr : camera, screenPoint);
    const std::size_t first = results.size();
    Walk walk{*this, ray, overlay, overlay ? Vector3{0, 0, 1} : ray.direction, screenPoint, results};
    const Matrix4x4 rootToWorld = own->transform().localToWorldMatrix();
    const Transform& rootTransform = own->transform();
    if ((KindOf(rootTransform) & kRect) != 0) {
        walk.Visit(own->entity(), static_cast<const RectTransform&>(rootTransform).PlacementAt(rootToWorld),
                   own->sortingOrderInEffect(), true);
    } else {
        walk.Visit(own->entity(), {rootToWorld, Rect{}, RectTransform::NewPlacementStamp()},
                   own->sortingOrderInEffect(), true);
    }
    // Only this cast's own hits are sorted. A hit with sorting order 1 and depth 2 goes ahead of
    // one with sorting order 0 and depth 5.
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingOrder != b.sortingOrder) {
                             return a.sortingOrder > b.sortingOrder;
                         }
                         return a.depth > b.depth;
                     });
}

}  // namespace engine
