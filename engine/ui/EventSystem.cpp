/*
 * Takes one pointer sample per frame, finds what lies under it and turns that into hover, press,
 * drag, click and selection calls. EventSystemDispatch calls Process on the current system;
 * ProcessPointer then ray casts and hands the target to EnterAndExit, Press, Drag and Release in
 * that order. The record kept per pointer id in pointers_ is the shared state: Press stores the
 * pressed and dragged entities, Drag and Release act on them, and Release clears them. A handler
 * may disable the system midway, so dropping the records waits until the dispatch has ended.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PhysicsRaycaster.h"

namespace engine {
namespace {

// Kept in the order the systems were enabled, which decides the one current() returns.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

const StaticReset resetEventSystems([] { Enabled().clear(); });

// The pointer of this frame: the first touch when there are touches, else the mouse.
struct PointerSample {
    int id = PointerEventData::kMousePointerId;
    Vector2 position{0, 0};
    bool pressed = false;
    bool released = false;
    bool touch = false;
};

// Any touch in the list hides the mouse for the frame. A touch counts as released once it is no
// longer in progress, and the result is empty when there is neither a touch nor a mouse.
std::optional<PointerSample> SamplePointer() {
    if (Touchscreen* screen = Touchscreen::current(); screen != nullptr && !screen->touches().empty()) {
        const Touch& t = screen->touches().front();
        return PointerSample{t.touchId, t.position, t.phase == TouchPhase::Began, !t.isInProgress(), true};
    }
    if (Mouse* mouse = Mouse::current()) {
        return PointerSample{PointerEventData::kMousePointerId, mouse->position(),
                             mouse->leftButton().wasPressedThisFrame(),
                             mouse->leftButton().wasReleasedThisFrame(), false};
    }
    return std::nullopt;
}

// An entity counts as its own ancestor here; a null `e` gives false.
bool IsSelfOrAncestor(const Entity* ancestor, const Entity* e) {
    for (; e != nullptr; e = e->parent()) {
        if (e == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    for (const auto& s : Enabled()) {
        if (s && s->IsActiveAndEnabled()) {
            return s.Get();
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& systems = Enabled();
    // Removing this system before adding it keeps it in the list once, and a system enabled again
    // goes to the end, behind those that stayed enabled.
    std::erase_if(systems, [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    systems.emplace_back(this);
    Runtime::Instance().System<EventSystemDispatch>();
}

// Pointer state is dropped without events (after the frame's dispatch when a handler disabled it);
// the selection stays.
void EventSystem::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    // During dispatch ProcessPointer and its helpers hold a reference into pointers_, so clearing
    // the map here would leave it dangling. Process does the clearing afterwards.
    if (processing_) {
        dropPointers_ = true;
    } else {
        pointers_.clear();
    }
}

void EventSystemDispatch::ProcessInput() {
    if (EventSystem* events = EventSystem::current()) {
        events->Process();
    }
}

void EventSystem::SetSelectedEntity(Entity* selected) {
    // A select or deselect handler that calls back in here changes nothing and gets the error
    // logged; without this the two changes would interleave.
    if (selecting_) {
        Debug::LogError("EventSystem: the selection was changed while it was being changed.");
        return;
    }
    if (selected == selected_.Get()) {
        return;
    }
    selecting_ = true;
    BaseEventData data;
    // The old entity is told while it is still the current selection, and the new one only after
    // the switch, so each handler sees itself in currentSelectedEntity().
    ExecuteEvents::Execute(selected_, data, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    ExecuteEvents::Execute(selected_, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

bool EventSystem::IsPointerOverEntity() const {
    return IsPointerOverEntity(lastPointerId_);
}

bool EventSystem::IsPointerOverEntity(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr && data->pointerEnter;
}

// The pointer refers to the map's own entry. It stays valid while other pointers come and go, but
// not after this one is erased, as happens when its touch ends or the system is disabled.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

namespace {

// One canvas raycaster's hits, front-most first, within the hits of all of them.
struct CanvasBlock {
    std::size_t begin, end;
    float nearest;
    std::size_t enabledAt;
};

// Every raycaster appends to the same vector, and one without hits leaves no block. Three hits
// from the first, none from the second and two from the third give the ranges [0, 3) with
// enabledAt 0 and [3, 5) with enabledAt 2.
std::vector<CanvasBlock> RaycastCanvases(Vector2 position, std::vector<RaycastResult>& hits) {
    std::vector<CanvasBlock> blocks;
    const auto raycasters = GraphicRaycaster::enabledRaycasters();
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        const std::size_t begin = hits.size();
        raycasters[i]->Raycast(position, hits);
        if (hits.size() > begin) {
            float nearest = hits[begin].distance;
            for (std::size_t h = begin; h < hits.size(); ++h) {
                nearest = std::min(nearest, hits[h].distance);
            }
            blocks.push_back({begin, hits.size(), nearest, i});
        }
    }
    return blocks;
}

// The blocks' ranks: the nearer canvas first, then the one enabled later.
std::vector<std::size_t> RankCanvases(const std::vector<CanvasBlock>& blocks) {
    std::vector<std::size_t> order(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        order[b] = b;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (blocks[a].nearest != blocks[b].nearest) {
            return blocks[a].nearest < blocks[b].nearest;
        }
        return blocks[a].enabledAt > blocks[b].enabledAt;
    });
    return order;
}

// Moves the hits into `results`: overlays first, then the higher sorting order, then the canvas's
// rank, then the greater depth.
void SortCanvasHits(std::vector<RaycastResult>& hits, const std::vector<CanvasBlock>& blocks,
                    const std::vector<std::size_t>& order, std::vector<RaycastResult>& results) {
    struct Keyed {
        int overlay;
        int sortingOrder;
        int canvasRank;
        int depth;
        std::size_t index;
    };
    std::vector<Keyed> keys;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const CanvasBlock& block = blocks[order[rank]];
        for (std::size_t h = block.begin; h < block.end; ++h) {
            const RaycastResult& hit = hits[h];
            // A hit does not say whether it came from an overlay, so that is asked of the canvas
            // of the raycaster that made it.
            auto* raycaster = dynamic_cast<GraphicRaycaster*>(hit.module.Get());
            Canvas* canvas = raycaster != nullptr ? raycaster->canvas() : nullptr;
            const bool overlay =
                canvas != nullptr && canvas->renderModeInEffect() == RenderMode::ScreenSpaceOverlay;
            keys.push_back({overlay ? 0 : 1, hit.sortingOrder, static_cast<int>(rank), hit.depth, h});
        }
    }
    // Negating the sorting order and the depth makes the larger value come first in an ascending
    // sort. No two keys are equal, since depths differ within one raycaster's hits and ranks
    // differ between raycasters, so an unstable sort is enough.
    std::sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
        return std::tuple(a.overlay, -a.sortingOrder, a.canvasRank, -a.depth) <
               std::tuple(b.overlay, -b.sortingOrder, b.canvasRank, -b.depth);
    });
    for (const Keyed& k : keys) {
        results.push_back(std::move(hits[k.index]));
    }
}

// The 3D world, through the main camera's physics raycaster.
void RaycastWorld(Vector2 position, std::vector<RaycastResult>& results) {
    // These hits are appended after the interface's, so an interface hit becomes the target even
    // when a collider is nearer to the camera.
    if (Camera* camera = Camera::main()) {
        if (auto* physics = camera->GetComponent<PhysicsRaycaster>();
            physics != nullptr && physics->IsActiveAndEnabled()) {
            physics->Raycast(position, results);
        }
    }
}

}  // namespace

// What `results` held before is discarded, and only the position is read from `eventData`.
void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // The canvases first, then the 3D world.
    std::vector<RaycastResult> hits;
    const std::vector<CanvasBlock> blocks = RaycastCanvases(eventData.position, hits);
    SortCanvasHits(hits, blocks, RankCanvases(blocks), results);
    RaycastWorld(eventData.position, results);
}

void EventSystem::Process() {
    processing_ = true;
    ProcessPointer();
    processing_ = false;
    if (dropPointers_) {
        dropPointers_ = false;
        pointers_.clear();
    }
}

// Without a sample the records stay as they were, hover included.
void EventSystem::ProcessPointer() {
    const auto sample = SamplePointer();
    if (!sample) {
        return;
    }
    // An existing record is left untouched by try_emplace. `fresh` marks a pointer that has no
    // earlier position, so its delta is zero; otherwise a mouse going from (100, 50) to (104, 50)
    // gets (4, 0).
    auto [it, fresh] = pointers_.try_emplace(sample->id);
    PointerEventData& data = it->second;
    data.pointerId = sample->id;
    data.button = InputButton::Left;
    data.delta = fresh ? Vector2{0, 0} : sample->position - data.position;
    data.position = sample->position;
    lastPointerId_ = sample->id;

    RaycastAll(data, results_);
    data.pointerCurrentRaycast = results_.empty() ? RaycastResult{} : results_.front();
    // The front hit has been copied by now. Clearing the member drops its references to entities
    // but keeps its storage for the next frame.
    results_.clear();
    Entity* target = data.pointerCurrentRaycast.entity.Get();

    // Hover comes first, so a pressed entity has already been entered. Drag comes before Release,
    // so the last move reaches the dragged entity before its end drag.
    EnterAndExit(data, target);
    if (sample->pressed) {
        Press(data, target);
    }
    Drag(data);
    if (sample->released) {
        Release(data, target);
        // A finished touch has no position to hover from, so it leaves everything and its record
        // goes. The mouse's record stays, and with it the last press that click counting needs.
        if (sample->touch) {
            EnterAndExit(data, nullptr);
            pointers_.erase(sample->id);
        }
    }
}

void EventSystem::DeselectIfSelectionChanged(Entity* target) {
    // With no select handler up from the target, `taker` is null and a current selection is
    // cleared. The taker is not selected here; that is left to a call of SetSelectedEntity.
    Entity* taker = ExecuteEvents::GetEventHandler<ISelectHandler>(target);
    if (taker != selected_.Get()) {
        SetSelectedEntity(nullptr);
    }
}

// Starts a new gesture in the record. The fields are set before any handler runs, so a pointer
// down handler sees the new press position and ray cast.
void EventSystem::Press(PointerEventData& data, Entity* target) {
    data.eligibleForClick = true;
    data.delta = {0, 0};
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    DeselectIfSelectionChanged(target);
    Entity* pressed = ExecuteEvents::ExecuteHierarchy(target, data, &IPointerDownHandler::OnPointerDown);
    // Falling back to the click handler lets an entity that handles only clicks be the pressed
    // entity, which Release requires for a click.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    }
    const double now = Time::time();
    // Time runs from press to press: presses on one entity at 1.0, 1.2 and 1.6 seconds count 1, 2,
    // 1, because the last gap of 0.4 is over the limit.
    if (pressed != nullptr && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    // Release clears pointerPress, so this second reference is what the next press is compared
    // with.
    data.lastPress = pressed;
    data.rawPointerPress = target;
    // Null when nothing up from the target handles drags; Drag then does nothing for this press.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.pointerDrag || !data.IsPointerMoving()) {
        return;
    }
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        const auto threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths are compared, which avoids a square root. With a threshold of 10, a move
        // of (6, 7) gives 85 and waits, while (6, 8) gives 100 and starts the drag.
        if (glm::dot(moved, moved) < threshold * threshold) {
            return;
        }
        // A press that became a drag is no longer a click, wherever it is released.
        data.eligibleForClick = false;
        data.dragging = true;
        ExecuteEvents::Execute(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
    }
    ExecuteEvents::Execute(data.pointerDrag, data, &IDragHandler::OnDrag);
}

// Ends the gesture: pointer up, click or drop, then end drag. The pressed entity gets its pointer
// up whatever lies under the pointer.
void EventSystem::Release(PointerEventData& data, Entity* target) {
    ExecuteEvents::Execute(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    Entity* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    Entity* pressed = data.pointerPress.Get();
    // For a button with a label as its child, releasing over the label finds the button as click
    // handler, which matches the pressed entity. If the child itself took the pointer down, the
    // two differ and the button gets no click.
    if (data.eligibleForClick && pressed != nullptr && pressed == clickHandler) {
        ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    } else if (data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy(target, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // `dragging` and `pointerDrag` are cleared only after this call, so the end drag handler can
    // still read them.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

// Moves the hover from the old target to the new one. With no new target, or with the old one
// gone, everything still recorded as hovered gets an exit first; in the second case the new
// target's whole chain is then entered from scratch.
void EventSystem::EnterAndExit(PointerEventData& data, Entity* target) {
    if (target == nullptr || !data.pointerEnter) {
        // The loop runs over a copy, because handlers receive `data` and could change the list
        // during the walk.
        for (const auto& hovered : std::vector<Ref<Entity>>(data.hovered)) {
            ExecuteEvents::Execute(hovered, data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (target == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == target) {
        return;
    }
    // Entities above both the old and the new target stay entered.
    Entity* common = nullptr;
    // Going up from the old target, the first entity that is also above the new one is the common
    // one. From label under button under panel to an image under the same panel, that is the
    // panel: label and button exit, the image enters. With no common entity both chains are walked
    // to the top.
    for (Entity* e = data.pointerEnter.Get(); e != nullptr && common == nullptr; e = e->parent()) {
        if (IsSelfOrAncestor(e, target)) {
            common = e;
        }
    }
    for (Entity* e = data.pointerEnter.Get(); e != nullptr && e != common; e = e->parent()) {
        ExecuteEvents::Execute(e, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [e](const Ref<Entity>& h) { return !h || h.Get() == e; });
    }
    // Set between the two loops, so exit handlers still see the old target and enter handlers see
    // the new one.
    data.pointerEnter = target;
    for (Entity* e = target; e != nullptr && e != common; e = e->parent()) {
        ExecuteEvents::Execute(e, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(e);
    }
}

}  // namespace engine
