/*
 * Holds a table of the Haunted place scenes and compares it with what the running game has loaded.
 * The single test first looks for each scene name in the catalog, then enters the game, since the
 * later checks read the loaded scenes. For each row it sorts the scene's root entities into the
 * content root and the rest, then checks the content's label and, below the remaining roots, the
 * closed puzzle views with their close buttons.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/SceneNames.h"
#include "engine/core/Find.h"
#include "game/ar/AugmentedContent.h"
#include "game/enigmas/HauntedEnigma.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

struct PlaceCase {
    const char* scene;
    const char* content;
    const char* label;
    // Each view: its root and the close button on it.
    std::vector<std::pair<std::string, std::string>> views;
};

// The rows carry literal names instead of deriving them, because they are irregular: the Paint
// scene holds PortraitContent, and the mirror's view is MirrorEnigma with no Haunted prefix. An
// empty view list is also a check: such a scene may have no root besides its content.
const PlaceCase kPlaces[] = {
    {"Haunted - Nightstand", "NightstandContent", "HauntedNightstand", {}},
    {"Haunted - Paint",
     "PortraitContent",
     "HauntedPaint",
     {{"HauntedPaintEnigma", "HauntedPaintCloseButton"}}},
    {"Haunted - Fireplace", "FireplaceContent", "HauntedFireplace", {}},
    {"Haunted - Mirror", "MirrorContent", "HauntedMirror", {{"MirrorEnigma", "MirrorCloseButton"}}},
    {"Haunted - Clock",
     "ClockContent",
     "HauntedClock",
     {{"RepairClockEnigma", "RepairClockCloseButton"}, {"ClockEnigma", "ClockCloseButton"}}},
    {"Haunted - Books", "BooksContent", "HauntedBooks", {}},
    {"Haunted - Wall", "WallContent", "HauntedWall", {}},
    {"Haunted - Candlestick", "CandlestickContent", "HauntedCandlestick", {}},
    {"Haunted - JewelryBox",
     "JewelryBoxContent",
     "HauntedJewelryBox",
     {{"JewelryBoxEnigma", "JewelryBoxCloseButton"}}},
    {"Haunted - Phone", "PhoneContent", "HauntedPhone", {{"PhoneEnigma", "PhoneCloseButton"}}},
    {"Haunted - Trapdoor", "TrapdoorContent", "HauntedTrapdoor", {}},
    {"Haunted - Book", "BookContent", "HauntedBook", {}},
    {"Haunted - Typewriter",
     "TypewriterContent",
     "HauntedTypewriter",
     {{"TypewriterEnigma", "TypewriterCloseButton"}}},
    {"Haunted - Sink", "SinkContent", "HauntedSink", {}},
    {"Haunted - Hand", "HandContent", "HauntedHand", {}},
};

// Depth-first search that includes the starting entity and returns the first match, or null when
// the subtree has none. It never looks at the active state, so it finds a close button inside a
// view that is still closed.
engine::Entity* Named(engine::Entity& root, const std::string& name) {
    if (root.name == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
        if (engine::Entity* found = Named(root.transform().GetChild(i).entity(), name)) {
            return found;
        }
    }
    return nullptr;
}

class HauntedPlaceScenesTest : public HauntedPlaceTest {};

TEST_F(HauntedPlaceScenesTest, EveryPlaceHoldsItsLabelledContentAndItsClosedViews) {
    for (const char* scene : lumora::content::kHauntedPlaceScenes) {
        EXPECT_TRUE(engine::SceneCatalog::Contains(scene)) << scene;
    }
    EnterHauntedGame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    // The loop below covers just the table, so a scene added to kHauntedPlaceScenes without a row
    // here must stop the test instead of going unchecked.
    ASSERT_EQ(std::size(kPlaces), lumora::content::kHauntedPlaceScenes.size());
    for (const PlaceCase& place : kPlaces) {
        SCOPED_TRACE(place.scene);
        const engine::Scene scene = engine::SceneManager::GetSceneByName(place.scene);
        ASSERT_TRUE(scene.isLoaded());
        const std::vector<engine::Entity*> roots = scene.GetRootEntities();
        engine::Entity* content = nullptr;
        std::map<std::string, engine::Entity*> viewRoots;
        for (engine::Entity* root : roots) {
            if (root->name == place.content) {
                content = root;
            } else {
                // Anything that isn't the content lands here, expected or not, so that a stray
                // root shows up in the count below.
                viewRoots[root->name] = root;
            }
        }
        ASSERT_NE(content, nullptr) << "no content root " << place.content;
        const auto* labelled = content->GetComponent<Tarvix::Lumora::AR::AugmentedContentWithLabel>();
        ASSERT_NE(labelled, nullptr);
        ASSERT_NE(labelled->label, nullptr);
        EXPECT_EQ(labelled->label->label, place.label);
        EXPECT_FALSE(content->activeSelf()) << "the bridge hides the content while no marker is seen";
        // Must run before the lookups below: operator[] on the map inserts a null entry for a
        // missing name, which would change the size.
        EXPECT_EQ(viewRoots.size(), place.views.size());
        for (const auto& [view, close] : place.views) {
            SCOPED_TRACE(view);
            // For MirrorEnigma this looks up MirrorEnigmaRoot. The root stays active while its
            // first child, the view itself, is inactive until opened.
            engine::Entity* root = viewRoots[view + "Root"];
            ASSERT_NE(root, nullptr);
            EXPECT_TRUE(root->activeSelf());
            ASSERT_GT(root->transform().childCount(), 0u);
            engine::Entity& shown = root->transform().GetChild(0).entity();
            EXPECT_EQ(shown.name, view);
            EXPECT_FALSE(shown.activeSelf());
            auto* puzzle = shown.GetComponent<Tarvix::Lumora::HauntedEnigma>();
            ASSERT_NE(puzzle, nullptr);
            EXPECT_EQ(puzzle->_sceneName, place.scene);
            // The waits of 1.3 in the walkthrough's scripts sit just above this value, so raising
            // it means revisiting them.
            EXPECT_FLOAT_EQ(puzzle->resolutionCooldown, 1.2f);
            EXPECT_NE(Named(shown, close), nullptr) << close;
        }
    }
}

}  // namespace
}  // namespace lumora_tests
