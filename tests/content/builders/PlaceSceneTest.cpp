/*
 * Plays a scripted session through scenes made by the content builders, then looks at which
 * entities are left. SetUp registers the scene recipes, and the scenes are built later, when the
 * session makes the game load them. Control runs from the menu button to the main scene, on
 * through marker 2 to the place scene and its puzzle view, and then back out. The last checks read
 * the world that the script leaves behind, so they have to follow Play.
 */
#include "content/builders/PlaceScene.h"

#include <gtest/gtest.h>

#include <string>

#include "content/SceneNames.h"
#include "content/builders/ARRig.h"
#include "content/builders/Interactions.h"
#include "content/builders/MarkerEntity.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "engine/testing.h"
#include "game/core/GameScenesEvents.h"
#include "game/gameplay/FlagsManager.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

using namespace lumora::content;
using lumora::session::SessionRunner;

// A small Orlith game built with the shared builders: a menu button starts it, the main scene holds
// the AR rig with the Paint marker, and the Paint place scene holds a touchable frame that opens
// the paint puzzle view. The other places of the game are empty scenes.
class PlaceSceneTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The number 2 ties the parts together: it stands here, in the number given to
        // BuildMarker, in the script's "show 2" and in the entity name "Marker 2 - Paint".
        // Changing one means changing all four.
        WriteTargets("lumora-targets 1\nMarker02 2\nMarker11 11\n");
        SceneCatalog().Register(kMainMenuScene, [] {
            engine::Entity& canvas = MakeCanvas("TestMenuCanvas", 20).entity();
            MakeButton("PlayButton", canvas, {0, 0}, {400, 150}).onClick.AddPersistentListener([] {
                ScenesManager::Instance()->LoadOrlithGame();
            });
        });
        SceneCatalog().Register(kOrlithMainScene, [] {
            engine::Entity::Create("GameScenesEvents").AddComponent<GameScenesEvents>();
            engine::Entity::Create("FlagsManager").AddComponent<Tarvix::Lumora::FlagsManager>();
            const ARRig rig = BuildARRig();
            BuildMarker(*rig.imageTracker, {.number = 2, .place = "Paint", .scenario = "Orlith"});
        });
        for (const char* place : kOrlithPlaceScenes) {
            // Paint gets a recipe of its own below, so the loop leaves that name free. Going
            // through std::string compares the text; comparing two char pointers would compare
            // addresses.
            if (std::string(place) != "Orlith - Paint") {
                SceneCatalog().Register(place, [] {});
            }
        }
        SceneCatalog().Register("Orlith - Paint", [] {
            engine::Entity& content = BuildPlaceContent("Paint", "OrlithPaint");
            engine::Entity& frame = engine::Entity::Create("PaintFrame", &content);
            // The view opens only while InEnigma is false. In the other case the interaction falls
            // back to its default, the text.
            Touchable(frame, &MakeInteraction("PaintFrame click",
                                              {Branch{{FC(Flag::InEnigma, false)}, OpenView("PaintEnigma")}},
                                              {Text("Orlith - Paint")}));
            BuildPuzzleView(
                {.puzzle = "PaintEnigma", .sceneName = "Orlith - Paint", .closeButton = "PaintCloseButton"});
        });
    }

    struct Catalog {
        void Register(const std::string& name, engine::SceneRecipe recipe) {
            engine::SceneCatalog::Register(name, std::move(recipe));
        }
    };
    static Catalog SceneCatalog() { return {}; }
};

TEST_F(PlaceSceneTest, TheMarkerShowsTheContentOfItsPlaceAndATouchOpensThePuzzleView) {
    StartGame();
    // InEnigma is expected false before the touch as well as after the close, so a flag stuck at
    // either value fails the script.
    EXPECT_EQ(Play("until scene \"MainMenu\" within 5\n"
                   "tap PlayButton\n"
                   "until scene \"Orlith - MainScene\" within 10\n"
                   "until log \"Pair added to references dictionary.\" within 1\n"
                   "expect flag InEnigma False\n"
                   "show 2\n"
                   "expect scene \"Orlith - Paint\"\n"
                   "tap PaintFrame\n"
                   "expect flag InEnigma\n"
                   "tap PaintCloseButton\n"
                   "expect flag InEnigma False\n"
                   "hide Paint\n"
                   "expect scene \"Orlith - MainScene\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    engine::Entity* marker = engine::Entity::Find("Marker 2 - Paint");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().parent()->entity().name, "Image Tracker");
    EXPECT_EQ(engine::Entity::Find("PaintFrame"), nullptr) << "the content hides with its marker";
    // The root is still found while the view under it is not, so closing switches off the view and
    // leaves its root in place.
    EXPECT_NE(engine::Entity::Find("PaintEnigmaRoot"), nullptr);
    EXPECT_EQ(engine::Entity::Find("PaintEnigma"), nullptr) << "the view is closed";
}

}  // namespace
}  // namespace lumora_tests
