/*
 * Checks the static list of tracker handlers and what a handler does with its tracker and
 * trackables. Markers come from BuildMarker, which puts an image tracker and a handler on one
 * entity and a trackable on its child. The tests raise events on the trackables directly and
 * record what comes out of the shared TrackingFound and TrackingLost events. Activate and
 * Deactivate are then checked to work through the list and switch the trackers.
 */
#include "game/ar/TrackerHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ar/TrackingRig.h"

namespace {

using engine::Entity;
using engine::LogLevel;
using lumora_tests::BuildMarker;
using lumora_tests::Live;
using lumora_tests::Marker;
using Tarvix::Lumora::AR::AREvents;
using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;
using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;

class TrackerHandlerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
        // Both events are static, so they can be subscribed to before a scene has created a
        // handler.
        TrackerHandler::TrackingFound.Add([this] { seen.push_back("found"); });
        TrackerHandler::TrackingLost.Add([this] { seen.push_back("lost"); });
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    static std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        // A dead reference is written as "<gone>", so an entry left behind shows up in the
        // comparison instead of being dereferenced.
        for (const auto& handler : TrackerHandler::list) {
            names.push_back(handler ? handler->entity().name : "<gone>");
        }
        return names;
    }

    // Calls the component's own entry points, so no camera, target file or scripted marker is
    // involved.
    static void Raise(ImageTrackerAREvents& events, bool start) {
        const engine::ar::ImageTarget target{"NightStand", 1, nullptr, {}};
        start ? events.OnImageRecognized(target) : events.OnImageLost(target);
    }

    std::vector<std::string> seen;
};

TEST_F(TrackerHandlerTest, RegistersInCreationOrderAndDisablesItsTrackerUnlessToldNot) {
    std::vector<Marker> markers;
    LoadScene("Game", [&] {
        markers.push_back(BuildMarker("NightStand", 1));
        // The false clears _disableTrackerAtInit, which is why this tracker alone is expected to
        // be on below.
        markers.push_back(BuildMarker("Mirror", 4, false));
        markers.push_back(BuildMarker("TrapDoor", 12));
    });
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Marker 1 - NightStand", "Marker 4 - Mirror",
                                                       "Marker 12 - TrapDoor"}));
    EXPECT_FALSE(Live(markers[0].tracker).IsEnabled());
    EXPECT_TRUE(Live(markers[1].tracker).IsEnabled());
    EXPECT_FALSE(Live(markers[2].tracker).IsEnabled());

    engine::Destroy(Live(markers[1].handler).entity());
    // The list is read one frame after the destroy request, when the handler has to be out of it.
    Tick();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Marker 1 - NightStand", "Marker 12 - TrapDoor"}));

    // Unloading the scene empties the list; the next scene's handlers join it.
    LoadScene("Next", [&] { BuildMarker("Mirror", 4); });
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Marker 4 - Mirror"});
}

TEST_F(TrackerHandlerTest, RepublishesTrackingOfTheTrackablesActiveAtCreationWhileEnabled) {
    Marker marker;
    engine::Ref<ImageTrackerAREvents> inactive;
    engine::Ref<ImageTrackerAREvents> deeper;
    LoadScene("Game", [&] {
        marker = BuildMarker("NightStand", 1);
        Entity& hidden = Entity::Create("Hidden", &Live(marker.handler).entity());
        // Hidden before its component is added, so the trackable is inactive when the handler
        // collects its trackables.
        hidden.SetActive(false);
        inactive = &hidden.AddComponent<ImageTrackerAREvents>();
        // A grandchild of the handler's entity, which shows that the search goes deeper than
        // direct children.
        Entity& child = Entity::Create("Deeper", &Live(marker.events).entity());
        deeper = &child.AddComponent<ImageTrackerAREvents>();
    });
    // The two are the marker's own trackable and the deeper one; the hidden one is not collected.
    ASSERT_EQ(Live(marker.handler).Trackables().size(), 2u);

    Raise(Live(marker.events), true);
    Raise(Live(deeper), false);
    Raise(Live(inactive), true);
    EXPECT_EQ(seen, (std::vector<std::string>{"found", "lost"})) << "an inactive trackable is not followed";

    seen.clear();
    Live(marker.handler).SetEnabled(false);
    Raise(Live(marker.events), true);
    EXPECT_TRUE(seen.empty());
    // Enabling again must subscribe exactly once: a second subscription would record "lost" twice
    // for the one event raised below.
    Live(marker.handler).SetEnabled(true);
    Raise(Live(marker.events), false);
    EXPECT_EQ(seen, std::vector<std::string>{"lost"});
}

TEST_F(TrackerHandlerTest, ActivateSwitchesEveryTrackerAndSkipsAHandlerWithoutOne) {
    std::vector<Marker> markers;
    LoadScene("Game", [&] {
        markers.push_back(BuildMarker("NightStand", 1));
        // Placed between two complete markers, so that the TrapDoor tracker coming on proves the
        // loop carries on after the handler without a tracker.
        Entity::Create("Bare").AddComponent<TrackerHandler>();
        markers.push_back(BuildMarker("TrapDoor", 12));
    });
    TrackerHandler::Activate();
    EXPECT_TRUE(Live(markers[0].tracker).IsEnabled());
    EXPECT_TRUE(Live(markers[1].tracker).IsEnabled());
    // The log was not cleared after loading, so this single line also shows that creating the bare
    // handler logged no error.
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{"[TrackerHandler] Bare holds no image tracker to switch; it is skipped."});
    TrackerHandler::Deactivate();
    EXPECT_FALSE(Live(markers[0].tracker).IsEnabled());
    EXPECT_FALSE(Live(markers[1].tracker).IsEnabled());
}

}  // namespace
