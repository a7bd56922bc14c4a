/*
 * Checks that the short builder calls used to write scenes give interactions and markers the game
 * can run. SetUp builds one scene with a touchable lamp and keeps its interaction and a hidden
 * book, which the tests then look at from two sides: one taps the lamp and watches flags and the
 * book, another reads the built conditions and reactions as data. The last test loads a scene of
 * its own and compares a marker whose content is in the main scene with one whose content has its
 * own scene.
 */
#include "content/builders/Interactions.h"

#include <gtest/gtest.h>

#include "content/builders/MarkerEntity.h"
#include "engine/ar/ar.h"
#include "engine/camera/Camera.h"
#include "engine/physics/LayerMask.h"
#include "engine/testing.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/ar/ReferencedARBridge.h"
#include "game/gameplay/ConditionCollection.h"
#include "game/gameplay/catalogue/AnimationReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/ItemReactions.h"
#include "game/gameplay/catalogue/TextReactions.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

using namespace lumora::content;
using lumora::session::SessionRunner;
using Tarvix::Lumora::FlagsManager;

// A lamp in front of the camera whose touch follows a branch when the first drawer is open and
// toggles that drawer otherwise; the branch shows the first child of "Shelf".
class InteractionsTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        LoadScene("Interactions Test", [this] {
            engine::Entity::Create("FlagsManager").AddComponent<FlagsManager>();
            // A tap takes the route of a real touch: the event system here, the raycaster on the
            // camera below and the lamp in front of it. Leave one out and the lamp is not reached.
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            engine::Entity& camera = engine::Entity::Create("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<engine::PhysicsRaycaster>();
            engine::Entity& shelf = engine::Entity::Create("Shelf");
            book = &engine::Entity::Create("Book", &shelf);
            // The book starts hidden, so finding it active later proves that the branch's Toggle
            // ran.
            book->SetActive(false);
            engine::Entity& lamp = engine::Entity::Create("Lamp");
            lamp.transform().SetPosition({0, 0, 2});
            // The list of branches comes first, each with its conditions and the reactions to run
            // when they hold, and the default reactions come last. Inside Then, the flag changes
            // are one list and the other reactions a second.
            interaction = &MakeInteraction("Lamp click",
                                           {Branch{{FC(Flag::Drawer1Open, true)},
                                                   Then({{FS(Flag::Drawer2Open, true)}, {Toggle("Shelf")}})}},
                                           {FT(Flag::Drawer1Open)});
            Touchable(lamp, interaction, nullptr, {0.5f, 0.5f, 0.5f});
        });
    }

    engine::Ref<engine::Entity> book;
    Tarvix::Lumora::Interaction* interaction = nullptr;
};

TEST_F(InteractionsTest, ATouchRunsTheFirstBranchThatHoldsElseTheDefault) {
    // Drawer1Open starts false, so the first tap finds no branch that holds and the default
    // toggles the flag to true. The second tap finds the condition met and runs the branch, which
    // sets Drawer2Open. Drawer1Open staying true after it shows that the default did not run as
    // well, since that would have toggled it back.
    EXPECT_EQ(Play("tap Lamp\n"
                   "expect flag Drawer1Open\n"
                   "expect flag Drawer2Open False\n"
                   "tap Lamp\n"
                   "expect flag Drawer1Open\n"
                   "expect flag Drawer2Open\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->activeSelf()) << "the branch showed the shelf's first child";
}

TEST_F(InteractionsTest, TheDataReadsAsItIsWritten) {
    // The sizes are asserted before the elements are read, as an index into a shorter list would
    // be out of bounds.
    ASSERT_EQ(interaction->_conditionCollections.size(), 1u);
    const auto& branch = *interaction->_conditionCollections[0];
    ASSERT_EQ(branch.requiredConditions.size(), 1u);
    // Each condition and reaction is named after the call that made it, with true shortened to T,
    // so the names alone show both the kind and its arguments.
    EXPECT_EQ(branch.requiredConditions[0]->name, "FC(Drawer1Open,T)");
    // The two lists given to Then end up as one, with the flag change before the toggle.
    ASSERT_EQ(branch.reactionCollection._reactions.size(), 2u);
    EXPECT_EQ(branch.reactionCollection._reactions[0]->name, "FS(Drawer2Open,T)");
    EXPECT_EQ(branch.reactionCollection._reactions[1]->name, "Toggle(Shelf)");
    ASSERT_EQ(interaction->_defaultReactionCollection._reactions.size(), 1u);
    EXPECT_EQ(interaction->_defaultReactionCollection._reactions[0]->name, "FT(Drawer1Open)");

    // From one view name come two reactions: the InEnigma flag is set, then the entity called by
    // that name plus "Root" is toggled. The entity in a scene therefore has to be named
    // PhoneEnigmaRoot.
    const Reactions open = OpenView("PhoneEnigma");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->name, "FS(InEnigma,T)");
    EXPECT_EQ(open[1]->name, "Toggle(PhoneEnigmaRoot)");

    auto& ring = engine::Assets::Create<Tarvix::Lumora::Item>("Ring");
    // The cast gives null when the helper made another kind of reaction, so the assertion checks
    // the type before the field is read. Comparing addresses shows that the reaction refers to
    // this very item.
    auto* use = dynamic_cast<Tarvix::Lumora::UseItem*>(Use(ring).Get());
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->Item.Get(), &ring);
    auto* get = dynamic_cast<Tarvix::Lumora::GetItem*>(Get(ring).Get());
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->item.Get(), &ring);
    auto* lost = dynamic_cast<Tarvix::Lumora::LostItem*>(Lost(ring).Get());
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->_item.Get(), &ring) << "a lost item is always named";
    auto* trigger = dynamic_cast<Tarvix::Lumora::AnimationTrigger*>(Trig("Success").Get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->triggerName, "Success");
    auto* text = dynamic_cast<Tarvix::Lumora::ChangeText*>(Text("Orlith - Paint").Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->localizationKey, "Orlith - Paint");
    EXPECT_NE(dynamic_cast<Tarvix::Lumora::DestroyEntity*>(Destroy().Get()), nullptr);

    engine::Entity* lamp = engine::Entity::Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    // SetUp never sets a layer itself, so this shows that making the lamp touchable also moves it
    // to the Interactable layer.
    EXPECT_EQ(lamp->layer, engine::LayerMask::NameToLayer("Interactable"));
}

TEST_F(InteractionsTest, AMarkerWithItsContentInTheGameSceneUsesAPlainBridge) {
    // The scene carries the name of the scenario's main scene because the first marker's content
    // is expected in that very scene.
    LoadScene("Haunted - MainScene", [] {
        auto& tracker = engine::Entity::Create("Image Tracker").AddComponent<engine::ar::ImageTracker>();
        BuildMarker(tracker, {.number = 8, .place = "Door", .scenario = "Haunted", .referenced = false});
        // Leaving out referenced gives the referenced kind, as the checks on this marker show, so
        // only a marker with its content in the main scene has to say so.
        BuildMarker(tracker, {.number = 6, .place = "Books", .scenario = "Haunted"});
    });
    engine::Entity* door = engine::Entity::Find("Marker 8 - Door");
    ASSERT_NE(door, nullptr);
    // The target's name pads the number to two digits, Marker08, while the entity's name keeps the
    // plain 8.
    EXPECT_EQ(door->GetComponent<engine::ar::ImageTrackable>()->targetNames,
              std::vector<std::string>{"Marker08"});
    // For content in the game scene, the scene to change to and the main scene are the same.
    EXPECT_EQ(door->GetComponent<SceneChanger>()->_sceneName, "Haunted - MainScene");
    EXPECT_EQ(door->GetComponent<SceneChanger>()->mainSceneName, "Haunted - MainScene");
    engine::Entity* doorBridge = engine::Entity::Find("Bridge");
    ASSERT_NE(doorBridge, nullptr);
    // Both checks are needed: the first rules out the referenced kind and the second makes sure
    // that there is a bridge at all.
    EXPECT_EQ(door->GetComponentInChildren<Tarvix::Lumora::AR::ReferencedARBridge>(), nullptr);
    EXPECT_NE(door->GetComponentInChildren<Tarvix::Lumora::AR::ARBridge>(), nullptr);

    engine::Entity* books = engine::Entity::Find("Marker 6 - Books");
    ASSERT_NE(books, nullptr);
    // The content scene's name joins scenario and place with a dash, "Haunted - Books", while the
    // label further down joins them with nothing between, "HauntedBooks".
    EXPECT_EQ(books->GetComponent<SceneChanger>()->_sceneName, "Haunted - Books");
    auto* referenced = books->GetComponentInChildren<Tarvix::Lumora::AR::ReferencedARBridge>();
    ASSERT_NE(referenced, nullptr);
    ASSERT_NE(referenced->_augmentedContentLabel, nullptr);
    EXPECT_EQ(referenced->_augmentedContentLabel->label, "HauntedBooks");
}

}  // namespace
}  // namespace lumora_tests
