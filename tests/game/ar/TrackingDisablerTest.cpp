/*
 * Checks a component that runs one configured action when its entity is shown and another when it
 * is hidden. LoadGame builds the rig, sets both actions, hides the entity and puts the trackers in
 * the wanted starting state. The test then shows and hides the entity and reads the trackers after
 * each step. The action names are checked for conversion in both directions.
 */
#include "game/ar/TrackingDisabler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/FlagsManager.h"
#include "tests/game/ar/Live.h"
#include "tests/game/ar/TrackingRigTest.h"

namespace {

using engine::LogLevel;
using Action = TrackingDisabler::DisablerAction;
using lumora_tests::Live;
using Tarvix::Lumora::FlagsManager;

// Keeps raw pointers into the loaded scene, so they are valid only until the next TearDown;
// LoadGame sets them again.
class TrackingDisablerTest : public lumora_tests::TrackingRigTest {
  protected:
    // The disabler's entity starts hidden; recognition starts in `trackingOn`.
    void LoadGame(Action onEnable, Action onDisable, bool trackingOn, bool bedroomPuzzle) {
        LoadScene("Orlith - MainScene", [&] {
            rig = lumora_tests::BuildTrackingRig();
            flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
            engine::Entity& holder = engine::Entity::Create("Cinematic");
            disabler = &holder.AddComponent<TrackingDisabler>();
            disabler->_onEnable = onEnable;
            disabler->_onDisable = onDisable;
            holder.SetActive(false);
        });
        // The rig's trackers start disabled, so a case that starts off needs no call here.
        if (trackingOn) {
            Live(rig.manager).EnableTracking();
        }
        Live(flags).SetFlag(FlagsManager::Flag::ResolvingBedroomEnigma, bedroomPuzzle);
        log.Clear();
    }
    bool TrackingOn() const {
        return Live(rig.markers.front().tracker).IsEnabled() && Live(rig.markers.back().tracker).IsEnabled();
    }
    // Not simply the negation of TrackingOn: if the two markers disagree, both helpers return
    // false, and a check for either state fails.
    bool TrackingOff() const {
        return !Live(rig.markers.front().tracker).IsEnabled() &&
               !Live(rig.markers.back().tracker).IsEnabled();
    }

    FlagsManager* flags = nullptr;
    TrackingDisabler* disabler = nullptr;
};

TEST_F(TrackingDisablerTest, DefaultsTurnTrackersOffWhileShownAndOnWhenHidden) {
    // Added without setting a field, so the values read below are the component's own defaults.
    TrackingDisabler& fresh = engine::Entity::Create("Fresh").AddComponent<TrackingDisabler>();
    EXPECT_EQ(fresh._onEnable, Action::Disable);
    EXPECT_EQ(fresh._onDisable, Action::Enable);
}

TEST_F(TrackingDisablerTest, RunsTheConfiguredActionWhenShownAndWhenHidden) {
    struct Case {
        Action onEnable;
        Action onDisable;
        bool startOn;
        bool bedroomPuzzle;
        bool onWhileShown;
        bool onWhenHidden;
    };
    // The None rows start once on and once off, so that leaving the state alone differs from
    // switching it. The value 7 is no known action: the trackers stay off while shown, and Enable
    // still runs on hiding, giving false and then true.
    const Case cases[] = {
        {Action::Disable, Action::Enable, true, false, false, true},
        // Unlike a tracker canvas it does not look at the Bedroom puzzle.
        {Action::Disable, Action::Enable, true, true, false, true},
        {Action::Enable, Action::Disable, false, false, true, false},
        {Action::None, Action::None, true, false, true, true},
        {Action::None, Action::None, false, false, false, false},
        {Action::Disable, Action::None, true, false, false, false},
        {static_cast<Action>(7), Action::Enable, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.onEnable)) + "/" + ToString(c.onDisable) +
                     (c.startOn ? " on" : " off") + (c.bedroomPuzzle ? " bedroom" : ""));
        LoadGame(c.onEnable, c.onDisable, c.startOn, c.bedroomPuzzle);
        disabler->entity().SetActive(true);
        // Picks the helper instead of comparing one bool, so that a half-switched rig fails in
        // both directions.
        EXPECT_TRUE(c.onWhileShown ? TrackingOn() : TrackingOff());
        disabler->entity().SetActive(false);
        EXPECT_TRUE(c.onWhenHidden ? TrackingOn() : TrackingOff());
        // Only the trackers are switched: the SDK is left alone, so nothing is logged.
        EXPECT_TRUE(log.lines().empty());
        // Gives the next case a new runtime and an empty log; the final SetUp is matched by the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(TrackingDisablerTest, ActionNamesReadBackExactly) {
    for (Action action : {Action::Enable, Action::Disable, Action::None}) {
        // Parsing is the inverse of ToString for the three named actions.
        EXPECT_EQ(engine::TryParse<Action>(ToString(action)), action);
    }
    EXPECT_STREQ(ToString(Action::None), "None");
    // Pins the number behind the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(Action::Disable), 1);
    EXPECT_STREQ(ToString(static_cast<Action>(3)), "");
    // Parsing is exact: wrong case, a longer word and a number are refused. The empty text is
    // refused too, although ToString returns it for an unknown value.
    for (const char* wrong : {"enable", "Disabled", "", "2"}) {
        EXPECT_EQ(engine::TryParse<Action>(wrong), std::nullopt) << wrong;
    }
}

}  // namespace
