/*
 * Simulates taps and drags over one room of canvas elements and 3D objects, and checks which
 * interaction runs, what is logged and what becomes of the drag image. Reactions write into a
 * single journal, so a test clears it before a gesture and compares the whole of it afterwards. A
 * gesture call only starts the input, which plays out over the following frames; results can be
 * read once those frames have run. The drop cases share one scene and run one after another, so
 * counts and used items carry over between them.
 */
#include "game/gameplay/Interactable2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/BasicItem.h"
#include "game/gameplay/BasicObject.h"
#include "tests/game/audio/AudioRig.h"
#include "tests/game/gameplay/GameplayRig.h"

namespace Tarvix::Lumora {
namespace {

using engine::InputSimulator;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;
using testing::Journal;
using testing::MakeReaction;

// SetUp gives this index the name "Interactable". The chest and the wardrobe are put on it, while
// the statue stays on layer 0, where a drop does not find it.
constexpr int kInteractableLayer = 8;

// Counts the drops that reach it through the virtual activation.
class CountingObject : public BasicObject {
  public:
    using BasicObject::Activate;
    // Grows for the whole life of the object and is not reset between cases, so the drop test
    // compares differences.
    int drops = 0;
    // Overrides only the overload that takes an item. The using declaration keeps the click
    // overload without arguments visible, which this override would otherwise hide.
    void Activate(Item& item) override {
        ++drops;
        BasicObject::Activate(item);
    }
};

// An overlay canvas over a perspective camera at the origin looking along +z. On the canvas: the
// key's slot (bottom left), a letter box with a stamp on it (bottom right), an empty note and a
// background panel over the screen's centre. In the world: a chest at the centre (behind the
// panel), a wardrobe above it in plain view, and a statue off the "Interactable" layer.
class Interactable2DTest : public engine::testing::RuntimeTest {
  protected:
    // Build runs as part of LoadScene and reads key and whoosh, so both must exist before that
    // call. The recording output and the layer name are also in place before the first scene
    // object is made.
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        engine::LayerMask::SetLayerName(kInteractableLayer, "Interactable");
        key = &engine::Assets::Create<Item>("Key Asset");
        key->itemName = "Key";
        key->type = ItemType::TOOL;
        key->sprite = &engine::Assets::Create<engine::Sprite>("Key Sprite", 64.0f, 64.0f);
        whoosh = &engine::Assets::Create<engine::AudioClip>("Whoosh", 0.5f);
        LoadScene("Room", [this] { Build(); });
    }

    // The reaction sits in the default collection and no conditions are added, so it runs at every
    // activation. Its name becomes the start of the journal line: "key click" run by the key's
    // slot gives "key click by Key Slot".
    Interaction& InteractionWith(const std::string& reaction) {
        auto& interaction = engine::Assets::Create<Interaction>(reaction + " interaction");
        interaction._defaultReactionCollection._reactions = {&MakeReaction(journal, reaction)};
        return interaction;
    }

    // The Image is what the pointer's ray hits on the canvas; the log of a drop lists such hits as
    // "- Stamp (Image)".
    engine::Entity& UiElement(const std::string& name, engine::Entity& parent, Vector2 position,
                              Vector2 size) {
        auto& entity = engine::Entity::Create(name, &parent);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        entity.AddComponent<engine::Image>();
        return entity;
    }

    // Both interactions carry the object's name, so a journal line tells which object reacted and
    // whether to a click or a drop, as in "Chest drop by Chest". The box of two units a side
    // around the position is what the pointer's ray has to hit.
    CountingObject& WorldObject(const std::string& name, Vector3 position, int layer) {
        auto& entity = engine::Entity::Create(name);
        entity.transform().SetPosition(position);
        entity.layer = layer;
        entity.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
        auto& object = entity.AddComponent<CountingObject>();
        object._clickInteraction = &InteractionWith(name + " click");
        object._dragInteraction = &InteractionWith(name + " drop");
        return object;
    }

    void Build() {
        Audio::testing::BuildAudioRig(2);
        auto& cameraEntity = engine::Entity::Create("Main Camera");
        cameraEntity.tag = "MainCamera";
        cameraEntity.AddComponent<engine::Camera>();
        cameraEntity.AddComponent<engine::PhysicsRaycaster>();
        engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();

        // The canvas gets its ray caster before any item is made under it, because an item looks
        // for one when it is created and does not look again after a later move.
        auto& canvasEntity = engine::Entity::Create("Canvas");
        canvas = &canvasEntity.AddComponent<engine::Canvas>();
        canvasEntity.AddComponent<engine::GraphicRaycaster>();
        // Reaches 200 units each way from the centre: enough to cover the chest, yet clear of the
        // slot, the letter box and the note, whose nearest edges are at 240 to the side.
        background = &UiElement("Background", canvasEntity, {0, 0}, {400, 400});

        slot = &UiElement("Key Slot", canvasEntity, {-300, -700}, {120, 120});
        keyItem = &slot->AddComponent<BasicItem>();
        keyItem->SetItem(key);
        keyItem->SetDragSound(whoosh);
        keyItem->_clickInteraction = &InteractionWith("key click");
        slot->AddComponent<Audio::AudioPlayer>();

        letterBox = &UiElement("Letter Box", canvasEntity, {300, -700}, {120, 120});
        // Has an interaction for drops but no item of its own, so it can receive the key and
        // cannot be dragged itself.
        box = &letterBox->AddComponent<BasicItem>();
        box->_dragInteraction = &InteractionWith("box drop");
        // Lies on the middle of the letter box and has no BasicItem, so a drop on it has to find
        // its way up to the parent.
        stamp = &UiElement("Stamp", *letterBox, {0, 0}, {40, 40});

        // Without an item it cannot be dragged, which the click test relies on.
        note = &UiElement("Note", canvasEntity, {-300, -400}, {120, 120}).AddComponent<BasicItem>();
        note->_clickInteraction = &InteractionWith("note click");

        chest = &WorldObject("Chest", {0, 0, 10}, kInteractableLayer);
        wardrobe = &WorldObject("Wardrobe", {0, 4, 10}, kInteractableLayer);
        statue = &WorldObject("Statue", {2, -2.5f, 10}, 0);
    }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. An
    // entity without a screen position therefore fails the test, and the caller goes on with (0,
    // 0).
    Vector2 ScreenOf(engine::Entity& entity) {
        const auto at = InputSimulator::ScreenPositionOf(entity);
        EXPECT_TRUE(at.has_value()) << entity.name;
        return at.value_or(Vector2{0, 0});
    }

    // Returns after the whole drag has played, release included. The same step count goes to Drag
    // and DragFrames, so the wait fits the gesture. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void DragKeyTo(Vector2 to) {
        ASSERT_TRUE(InputSimulator::Drag(ScreenOf(*slot), to, 4));
        Frames(InputSimulator::DragFrames(4));
    }

    // The reactions hold its address, so it is cleared between gestures and lives as long as the
    // fixture.
    Journal journal;
    engine::RecordingAudioOutput* audio = nullptr;
    Item* key = nullptr;
    engine::AudioClip* whoosh = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Entity* background = nullptr;
    engine::Entity* slot = nullptr;
    engine::Entity* letterBox = nullptr;
    engine::Entity* stamp = nullptr;
    BasicItem* keyItem = nullptr;
    BasicItem* box = nullptr;
    BasicItem* note = nullptr;
    CountingObject* chest = nullptr;
    CountingObject* wardrobe = nullptr;
    CountingObject* statue = nullptr;
};

TEST_F(Interactable2DTest, APressReleasedWithoutADragIsAClick) {
    struct Case {
        const char* what;
        std::function<void()> gesture;
        Journal expected;
    };
    const Case cases[] = {
        {"a tap on the item runs its click",
         [this] { InputSimulator::Tap(*slot); },
         {"key click by Key Slot"}},
        {"a drag of the item is no click",
         [this] {
             // Ends over empty space, so the only thing that could fill the journal is the press
             // being taken for a click.
             InputSimulator::Drag(ScreenOf(*slot), {100, 1800}, 4);
         },
         {}},
        {"an element without an item never drags, so a moving press still clicks",
         [this] {
             // The pointer moves 300 to the right before the release, and the click still goes to
             // the note, where the press began.
             InputSimulator::Drag(ScreenOf(note->entity()), ScreenOf(note->entity()) + Vector2{300, 0}, 4);
         },
         {"note click by Note"}},
        {"a tap on a 3D interactable in plain view runs its click",
         [this] { InputSimulator::Tap(wardrobe->entity()); },
         {"Wardrobe click by Wardrobe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.gesture();
        // Gestures play out frame by frame, so comparing the journal any earlier would miss the
        // click at the release.
        Frames(InputSimulator::DragFrames(4));
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(Interactable2DTest, TheDragImageFollowsThePointerOnTheCanvasAndTheDragSoundPlays) {
    const Vector2 from = ScreenOf(*slot);
    const Vector2 to = from + Vector2{400, 400};
    ASSERT_TRUE(InputSimulator::Drag(from, to, 4));
    // After two frames the pointer has made the first of its four moves. The loop below therefore
    // checks step 1 without a tick, and each further tick adds another quarter of the way, here
    // (100, 100).
    Frames(2);
    engine::Entity* image = engine::Entity::Find("AnimatedSprite");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parent(), &canvas->entity());
    EXPECT_EQ(image->transform().localScale(), Vector3(3, 3, 3));
    auto* picture = image->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    // The image lies under the pointer, so if it caught rays it would be hit at the release in
    // front of the real target.
    EXPECT_FALSE(picture->raycastTarget);
    EXPECT_EQ(picture->sprite.Get(), key->sprite.Get());
    EXPECT_EQ(audio->Count("play", "Whoosh"), 1);

    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        if (step > 1) {
            Tick();
        }
        const Vector2 pointer = from + (to - from) * (static_cast<float>(step) / 4.0f);
        const Vector3 at = image->transform().position();
        EXPECT_NEAR(at.x, pointer.x, 1e-3);
        EXPECT_NEAR(at.y, pointer.y, 1e-3);
    }
    // The release removes it.
    Tick();
    Tick();
    EXPECT_EQ(engine::Entity::Find("AnimatedSprite"), nullptr);
}

TEST_F(Interactable2DTest, ADropActivatesTheInteractableInFrontOfItOrNothing) {
    struct Case {
        const char* what;
        std::function<Vector2()> where;
        Journal expected;
        // Info lines in order: the interface elements under the pointer from front to back, then
        // the activation if there was one. The stamp therefore comes before the letter box it lies
        // on.
        std::vector<std::string> logged;
        // nullptr where nothing may take the drop; the used item is then not checked.
        Interactable* target;
    };
    const Case cases[] = {
        {"an interface target takes it through its child",
         [this] { return ScreenOf(*stamp); },
         {"box drop by Letter Box"},
         {"- Stamp (Image)", "- Letter Box (Image)", "Letter Box Drag Activation with Key Asset!"},
         box},
        {"a 3D target behind no interface takes it",
         [this] { return ScreenOf(wardrobe->entity()); },
         {"Wardrobe drop by Wardrobe"},
         {"Wardrobe Drag Activation with Key Asset!"},
         wardrobe},
        {"a background panel keeps the 3D target behind it out of reach",
         [this] { return ScreenOf(chest->entity()); },
         {},
         {"- Background (Image)"},
         nullptr},
        {"empty space only removes the drag image",
         [] {
             return Vector2{100, 1800};
         },
         {},
         {},
         nullptr},
        {"the dragged element itself is no target",
         [this] {
             // 20 to the right of the slot's centre is still on the slot, which is 60 wide to
             // either side, so the release hits the element being dragged.
             return ScreenOf(*slot) + Vector2{20, 0};
         },
         {},
         {"- Key Slot (Image)"},
         nullptr},
        {"a 3D interactable off the Interactable layer is not searched",
         [this] { return ScreenOf(statue->entity()); },
         {},
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        log.Clear();
        // Earlier cases have already added to the counters, so the total before the drop is kept
        // for the comparison.
        const int drops = chest->drops + wardrobe->drops + statue->drops;
        DragKeyTo(c.where());
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(log.Texts(LogLevel::Info), c.logged);
        EXPECT_EQ(engine::Entity::Find("AnimatedSprite"), nullptr);
        if (c.target != nullptr) {
            EXPECT_EQ(c.target->ItemUsed(), key);
        }
        // The letter box is no CountingObject, so its drop adds nothing here; of all the cases
        // only the wardrobe's raises the sum by one.
        EXPECT_EQ(chest->drops + wardrobe->drops + statue->drops, drops + (c.target == wardrobe ? 1 : 0));
    }
    // The panel alone hid the chest: without it the same drop reaches it.
    background->SetActive(false);
    journal.clear();
    DragKeyTo(ScreenOf(chest->entity()));
    EXPECT_EQ(journal, (Journal{"Chest drop by Chest"}));
    EXPECT_EQ(chest->ItemUsed(), key);
}

TEST_F(Interactable2DTest, AnElementOutsideARayCastingCanvasCannotDrop) {
    // Made outside any canvas, it found no ray caster when it was created; moving it in later
    // does not help.
    auto& loose = engine::Entity::Create("Loose Item");
    auto& rect = loose.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {120, 120};
    loose.AddComponent<engine::Image>();
    auto& item = loose.AddComponent<BasicItem>();
    item.SetItem(key);
    loose.transform().SetParent(&canvas->transform(), false);
    // Set after the move, because the anchored position is measured within the new parent.
    rect.anchoredPosition = {-300, 400};

    ASSERT_TRUE(InputSimulator::Drag(ScreenOf(loose), ScreenOf(wardrobe->entity()), 4));
    Frames(InputSimulator::DragFrames(4));
    // The element holds the key and does drag, as its image shows; it is only the drop that
    // reaches nothing.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(wardrobe->drops, 0);
    // Its drag image stays behind until its next drag begins.
    ASSERT_NE(engine::Entity::Find("AnimatedSprite"), nullptr);
    ASSERT_TRUE(InputSimulator::Drag(ScreenOf(loose), ScreenOf(wardrobe->entity()), 4));
    Frames(2);
    // Find returns a single entity and could not tell one image from two, so all images are
    // counted. One means that the second drag replaced the image left by the first.
    int dragImages = 0;
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        dragImages += image->entity().name == "AnimatedSprite" ? 1 : 0;
    }
    EXPECT_EQ(dragImages, 1);
}

}  // namespace
}  // namespace Tarvix::Lumora
