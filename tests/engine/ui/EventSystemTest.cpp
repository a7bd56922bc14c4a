/*
 * Drives the event system with simulated mouse and keyboard input and checks which handlers hear
 * about it, in what order and in which frame. The fixture puts two recording images on a canvas,
 * and its Play() turns a list of mouse frames into a list of delivered events. Later tests tap,
 * drag or type, run the frames that the input takes, and look at buttons, toggles, an input field,
 * a slider and a 3D object. Input has no effect until frames run, so results are read after Tick()
 * or Frames().
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/BoxCollider.h"
#include "tests/engine/ui/UiRig.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// One frame of mouse input: where it moves, and whether the button goes down or up.
struct MouseFrame {
    // Empty means the mouse stays where the previous frame left it, which is how the tables write
    // a release in place.
    std::optional<Vector2> move;
    bool press = false;
    bool release = false;
};

class EventSystemTest : public UiTest {
  protected:
    void SetUp() override {
        // Overriding SetUp() replaces the base version, so it has to be called explicitly.
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        // Piece at screen (340..440, 910..1010); Other at (640..740, 910..1010).
        piece = &MakeImage("Piece", canvas->entity(), {-150, 0}, {100, 100});
        piece->entity().AddComponent<PointerRecorder>();
        other = &MakeImage("Other", canvas->entity(), {150, 0}, {100, 100});
        other->entity().AddComponent<PointerRecorder>();
    }
    // Runs the frames and returns what each one delivered.
    std::vector<Journal> Play(const std::vector<MouseFrame>& frames) {
        std::vector<Journal> seen;
        for (const MouseFrame& f : frames) {
            // Move, press and release are queued in this order and then handled by a single
            // Tick(). A frame with a move and a press therefore presses at the new position.
            if (f.move) {
                InputSimulator::MoveMouse(*f.move);
            }
            if (f.press) {
                InputSimulator::PressMouse();
            }
            if (f.release) {
                InputSimulator::ReleaseMouse();
            }
            Tick();
            // Taking the journal after each tick ties events to their frame. A frame that delivers
            // nothing still adds an empty entry, so the result lines up with the input.
            seen.push_back(PointerRecorder::Take());
        }
        return seen;
    }

    Canvas* canvas = nullptr;
    Image* piece = nullptr;
    Image* other = nullptr;
};

TEST_F(EventSystemTest, PointerSequences) {
    struct Case {
        std::string name;
        std::vector<MouseFrame> frames;
        std::vector<Journal> expected;
    };
    const Vector2 p{390, 960};
    // The drag distance is the straight line from the press point. (6, 7) is about 9.2 pixels away
    // and starts nothing, although x and y add up to 13; 10 pixels starts a drag. The jump from
    // (6, 7) to (-9, 0) is over 16 pixels long but ends 9 from the press, so it counts as no drag.
    // Once a drag has begun, coming back to the start does not restore the click. On release the
    // order is Up, Drop, EndDrag, and Drop goes to what lies under the pointer.
    const std::vector<Case> cases = {
        {"a click", {{p, true}, {{}, false, true}}, {{"Down Piece"}, {"Up Piece", "Click Piece"}}},
        {"a drag past the threshold",
         {{p, true}, {p + Vector2{6, 0}}, {p + Vector2{10, 0}}, {p + Vector2{30, 0}}, {{}, false, true}},
         {{"Down Piece"},
          {},
          {"BeginDrag Piece", "Drag Piece"},
          {"Drag Piece"},
          {"Up Piece", "Drop Piece", "EndDrag Piece"}}},
        {"moves under the threshold are no drag",
         {{p, true}, {p + Vector2{6, 0}}, {p + Vector2{6, 7}}, {p + Vector2{-9, 0}}, {{}, false, true}},
         {{"Down Piece"}, {}, {}, {}, {"Up Piece", "Click Piece"}}},
        {"no click after a drag that comes back",
         {{p, true}, {p + Vector2{40, 0}}, {p}, {{}, false, true}},
         {{"Down Piece"},
          {"BeginDrag Piece", "Drag Piece"},
          {"Drag Piece"},
          {"Up Piece", "Drop Piece", "EndDrag Piece"}}},
        {"a drag ends with a drop on what is under the pointer",
         {{p, true}, {Vector2{690, 960}}, {{}, false, true}},
         {{"Down Piece"}, {"BeginDrag Piece", "Drag Piece"}, {"Up Piece", "Drop Other", "EndDrag Piece"}}},
        {"a release and a move in one frame drag first",
         {{p, true}, {Vector2{690, 960}, false, true}},
         {{"Down Piece"}, {"BeginDrag Piece", "Drag Piece", "Up Piece", "Drop Other", "EndDrag Piece"}}},
        {"pressing nothing delivers nothing",
         {{Vector2{50, 50}, true}, {p}, {{}, false, true}},
         {{}, {}, {}}},
    };
    ForEachCase(cases, [&](const Case& c) { EXPECT_EQ(Play(c.frames), c.expected) << c.name; });
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedEntityOrItsChild) {
    // The recorders also handle drags, and a drag would cancel the click. They are disabled and
    // replaced by ones that report clicks into the same journal.
    piece->entity().GetComponent<PointerRecorder>()->SetEnabled(false);
    piece->entity().AddComponent<ClickRecorder>();
    // Covers screen x 350 to 430 and y 980 to 1000, so the release at (390, 990) hits the label,
    // and the click must still go to its parent.
    MakeImage("Label", piece->entity(), {0, 30}, {80, 20});
    other->entity().GetComponent<PointerRecorder>()->SetEnabled(false);
    other->entity().AddComponent<ClickRecorder>();
    struct Case {
        Vector2 release;
        Journal expected;
    };
    // Nothing here drags, so moving between press and release never makes a drag.
    for (const Case& c : std::vector<Case>{{{390, 960}, {"Click Piece"}},
                                           {{390, 990}, {"Click Piece"}},
                                           {{690, 960}, {}},
                                           {{50, 50}, {}}}) {
        // The first journal is empty because the press alone reports nothing here.
        EXPECT_EQ(Play({{Vector2{390, 960}, true}, {c.release, false, true}}),
                  (std::vector<Journal>{{}, c.expected}))
            << "released at " << ToString(c.release);
    }
}

// Handles pointer down on a parent, possibly twice, for the walk up the parents.
class DownCounter : public Behaviour, public IPointerDownHandler {
  public:
    int downs = 0;
    bool fail = false;
    void OnPointerDown(PointerEventData&) override {
        // Counted before the throw, so a failing handler still shows that it was called.
        ++downs;
        if (fail) {
            throw std::runtime_error("broken handler");
        }
    }
};

TEST_F(EventSystemTest, EventsGoToTheFirstParentWithAHandlerAndToEachOfItsHandlers) {
    Entity& grandparent = Entity::Create("Grandparent", &canvas->entity());
    grandparent.AddComponent<RectTransform>().sizeDelta = {600, 600};
    auto& far = grandparent.AddComponent<DownCounter>();
    Entity& parent = Entity::Create("Parent", &grandparent);
    parent.AddComponent<RectTransform>();
    auto& first = parent.AddComponent<DownCounter>();
    first.fail = true;
    auto& off = parent.AddComponent<DownCounter>();
    off.SetEnabled(false);
    auto& second = parent.AddComponent<DownCounter>();
    // The leaf is what the pointer hits, and it has no handler itself. The search climbs to
    // Parent, whose enabled handlers both run, and stops there, so Grandparent hears nothing.
    MakeImage("Leaf", parent, {0, 0}, {100, 100});

    InputSimulator::Tap(Vector2{540, 960});
    Frames(InputSimulator::kTapFrames);
    EXPECT_EQ(first.downs, 1);
    EXPECT_EQ(second.downs, 1) << "a handler that throws does not stop the others";
    EXPECT_EQ(off.downs, 0);
    EXPECT_EQ(far.downs, 0) << "only the first entity up the parents gets it";
    // The exception is caught and logged once instead of ending the frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(EventSystemTest, ThreeDObjectsAreReachedWhenNoInterfaceElementIsHit) {
    Camera& camera = MakeMainCamera();
    Entity& cube = Entity::Create("Cube");
    cube.transform().SetPosition({0, 0, 10});
    cube.AddComponent<BoxCollider>().size = {4, 4, 4};
    cube.AddComponent<PointerRecorder>();
    struct Case {
        std::string name;
        std::function<void()> change;
        Journal expected;
        bool overSomething;
    };
    const std::vector<Case> cases = {
        {"no physics raycaster, no 3D hits", [] {}, {}, false},
        {"through the main camera",
         [&] { camera.entity().AddComponent<PhysicsRaycaster>(); },
         {"Down Cube", "Up Cube", "Click Cube"},
         true},
        {"layer outside the event mask",
         [&] {
             // Clears bit 8 and leaves the other layers in the mask, so moving the cube to layer 8
             // hides it from this raycaster.
             camera.entity().AddComponent<PhysicsRaycaster>().eventMask = ~(1 << 8);
             cube.layer = 8;
         },
         {},
         false},
        {"a panel in front blocks it",
         [&] {
             // The panel has no handlers, so the journal stays empty while the pointer still
             // counts as over an entity. The panel is not removed afterwards, so this case must
             // stay last or it would block the ones after it.
             camera.entity().AddComponent<PhysicsRaycaster>();
             MakeImage("Panel", canvas->entity(), {0, 0}, {300, 300});
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        // Cases add their own raycaster, so the one from the previous case goes first, and the
        // layer is reset below; otherwise a case could inherit a hit or a mask.
        if (auto* physics = camera.entity().GetComponent<PhysicsRaycaster>()) {
            DestroyImmediate(physics);
        }
        cube.layer = 0;
        c.change();
        // The middle of the screen lies in the gap between Piece, which ends at x 440, and Other,
        // which starts at 640, so neither takes the tap.
        InputSimulator::Tap(Vector2{540, 960});
        Frames(InputSimulator::kTapFrames);
        EXPECT_EQ(PointerRecorder::Take(), c.expected) << c.name;
        EXPECT_EQ(EventSystem::current()->IsPointerOverEntity(), c.overSomething) << c.name;
    }
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractableAndEnabled) {
    struct Case {
        std::string name;
        std::function<void(Button&)> change;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"interactable", [](Button&) {}, 1},
        {"not interactable", [](Button& b) { b.interactable = false; }, 0},
        {"disabled", [](Button& b) { b.SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        Image& image = MakeImage("Button " + c.name, canvas->entity(), {0, -500}, {200, 100});
        Button& button = image.entity().AddComponent<Button>();
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        c.change(button);
        InputSimulator::Tap(image.entity());
        Frames(InputSimulator::kTapFrames);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The next button is created at the same spot and must not share it with this one.
        // Removing it here also drops the listener before clicks, which it holds by reference,
        // goes out of scope.
        DestroyImmediate(&image.entity());
    }
}

TEST_F(EventSystemTest, ToggleClickFlipsItAndItsGroupKeepsOneOn) {
    ToggleGroup& group = canvas->entity().AddComponent<ToggleGroup>();
    Toggle& a = MakeImage("A", canvas->entity(), {0, 300}, {100, 100}).entity().AddComponent<Toggle>();
    Toggle& b = MakeImage("B", canvas->entity(), {0, 500}, {100, 100}).entity().AddComponent<Toggle>();
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<std::string> changes;
    a.onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("A ") + ToString(on)); });
    b.onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("B ") + ToString(on)); });

    InputSimulator::Tap(a.entity());
    InputSimulator::Tap(b.entity());
    InputSimulator::Tap(b.entity());
    // The three taps were queued one after another, so they need three times the frames of one.
    Frames(3 * InputSimulator::kTapFrames);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn()) << "the group does not let its last toggle go off";
    // Turning B on switches A off first, so "A False" comes before "B True". The third tap hits B
    // while it is the one toggle that is on; it stays on and reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"A True", "A False", "B True"}));
    b.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextWhileFocused) {
    Image& box = MakeImage("Field", canvas->entity(), {0, 400}, {400, 80});
    InputField& field = box.entity().AddComponent<InputField>();
    field.characterLimit = 6;
    Journal changes;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { changes.push_back("end " + t); });

    // Typed before the field has focus. The Tick() uses up this text, so it does not appear once
    // the field is focused.
    InputSimulator::TypeText("ignored");
    Tick();
    EXPECT_EQ(field.text(), "") << "not focused yet";

    InputSimulator::Tap(box.entity());
    Frames(InputSimulator::kTapFrames);
    ASSERT_TRUE(field.isFocused());
    // The limit of 6 counts characters, not bytes: the text after the fourth step has 6 characters
    // in 13 UTF-8 bytes, and the x after it is refused. The tab is dropped, and Backspace removes
    // the whole two-byte é. In the fourth step \b first takes 日本 down to 日, then five characters
    // follow. Those edits share a frame and give one change entry, and the refused x gives none.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] { InputSimulator::TypeText("日本"); }, "日本"},
        {[] { InputSimulator::TypeText("é\t"); }, "日本é"},
        {[] { InputSimulator::PressKey(Key::Backspace); }, "日本"},
        {[] {
             InputSimulator::ReleaseKey(Key::Backspace);
             InputSimulator::TypeText("\b語ab€ü");
         },
         "日語ab€ü"},
        {[] { InputSimulator::TypeText("x"); }, "日語ab€ü"},
    };
    for (const auto& [input, expected] : steps) {
        input();
        Tick();
        EXPECT_EQ(field.text(), expected);
    }
    EXPECT_EQ(changes, (Journal{"日本", "日本é", "日本", "日語ab€ü"}));

    changes.clear();
    // An empty spot outside the field. The edit ends with one onEndEdit call and no further change
    // entry.
    InputSimulator::Tap(Vector2{20, 20});
    Frames(InputSimulator::kTapFrames);
    EXPECT_FALSE(field.isFocused()) << "pressing elsewhere ends the edit";
    EXPECT_EQ(changes, (Journal{"end 日語ab€ü"}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerWithinItsRange) {
    Image& track = MakeImage("Slider", canvas->entity(), {0, -400}, {400, 40});
    Slider& slider = track.entity().AddComponent<Slider>();
    slider.minValue = 10;
    slider.maxValue = 20;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track spans screen x 340..740 at y 560.
    InputSimulator::Drag(Vector2{440, 560}, Vector2{900, 560}, 2);
    Frames(InputSimulator::DragFrames(2));
    EXPECT_EQ(values, (std::vector<float>{12.5f, 18.25f, 20}));
    slider.wholeNumbers = true;
    // Rounds to 13 and notifies, which makes the fourth entry in values. The silent setter below
    // still clamps -5 to the minimum of 10 but adds no entry.
    slider.SetValue(13.4f);
    EXPECT_EQ(slider.value(), 13);
    slider.SetValueWithoutNotify(-5);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(values.size(), 4u);
}

}  // namespace
}  // namespace engine::testing
