/*
 * Builds the entities that interface tests cast and click on, and records the pointer events they
 * get. A test derives from UiTest, makes a canvas, hangs images under its entity and adds
 * recorders; both recorders write to one static journal, which the fixture empties before each
 * test.
 */
#pragma once
// Small builders for interface tests: canvases, images and a recorder of pointer events.

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/input.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"

namespace engine::testing {

// A null parent gives a root canvas. The raycaster is added here so that tests can cast on the
// canvas at once; a canvas built by hand has none unless the test adds it.
inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, Entity* parent = nullptr) {
    Entity& e = Entity::Create(name, parent);
    e.AddComponent<RectTransform>();
    Canvas& canvas = e.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    e.AddComponent<GraphicRaycaster>();
    return canvas;
}

// An image centred at `position` (in its parent's rectangle, from the parent's centre).
inline Image& MakeImage(const std::string& name, Entity& parent, Vector2 position, Vector2 size) {
    Entity& e = Entity::Create(name, &parent);
    RectTransform& rect = e.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    e.AddComponent<CanvasRenderer>();
    return e.AddComponent<Image>();
}

inline Camera& MakeMainCamera(Vector3 position = {0, 0, 0}) {
    Entity& e = Entity::Create("Main Camera");
    e.tag = "MainCamera";
    e.transform().SetPosition(position);
    return e.AddComponent<Camera>();
}

// Writes "<Event> <entity>" for each pointer event it receives into a shared journal.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
  public:
    // One journal for the whole process, so the order of events across entities is kept. It
    // outlives a test, hence the clearing in UiTest::SetUp.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // Hands over the entries and leaves the journal empty, so a second Take returns just what came
    // after the first.
    static std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }

  private:
    void Note(const char* what) { Journal().push_back(std::string(what) + " " + entity().name); }
};

// Only clicks, for the cases where pressing and dragging must find no handler.
class ClickRecorder : public Behaviour, public IPointerClickHandler {
  public:
    // Same journal and wording as PointerRecorder: a click on an entity named Button adds "Click
    // Button".
    void OnPointerClick(PointerEventData&) override {
        PointerRecorder::Journal().push_back("Click " + entity().name);
    }
};

class UiTest : public RuntimeTest {
  protected:
    void SetUp() override {
        // The base goes first, as the entity made below needs a running runtime.
        RuntimeTest::SetUp();
        PointerRecorder::Journal().clear();
        Entity::Create("EventSystem").AddComponent<EventSystem>();
    }
};

}  // namespace engine::testing
