/*
 * Checks how tracker canvases switch image recognition on and off in a loaded game scene. LoadGame
 * builds the AR rig, optional flags and two hidden screens, turns tracking on and clears the log,
 * so what a test finds later was caused by its own steps. A direct call goes to a TrackerCanvas,
 * while showing or hiding a screen goes through the AutoTrackerCanvas beside it. Results are read
 * from the markers' trackers and from the warnings that TrackingManager logs when its SDK switches
 * are called.
 */
#include "game/ar/TrackerCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ar/AutoTrackerCanvas.h"
#include "game/gameplay/FlagsManager.h"
#include "tests/game/ar/Live.h"
#include "tests/game/ar/TrackingRigTest.h"

namespace {

using engine::LogLevel;
using Flag = Tarvix::Lumora::FlagsManager::Flag;
using lumora_tests::Live;
using Tarvix::Lumora::FlagsManager;

// EnableSDK logs this text, so despite the word "disabled" in it, finding it means the canvas
// asked for the SDK to go on.
const std::string kSdkOn = "TrackingManager.EnableSDK method disabled.";
const std::string kSdkOff = "TrackingManager.DisableSDK method disabled.";

// A game scene with its AR rig (two markers), its flags and two hidden screens that carry a tracker
// canvas and an automatic one.
class TrackerCanvasTest : public lumora_tests::TrackingRigTest {
  protected:
    // With withFlags false the flags pointer is not set, so such a case must not call
    // SetBedroomPuzzle.
    void LoadGame(bool withFlags = true) {
        LoadScene("Orlith - MainScene", [this, withFlags] {
            rig = lumora_tests::BuildTrackingRig();
            if (withFlags) {
                flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
            }
            for (const char* name : {"Puzzle Screen", "Item Screen"}) {
                engine::Entity& screen = engine::Entity::Create(name);
                canvases.emplace_back(&screen.AddComponent<TrackerCanvas>());
                screen.AddComponent<AutoTrackerCanvas>();
                screen.SetActive(false);
            }
        });
        // BuildTrackingRig leaves the trackers disabled, so recognition has to be turned on before
        // a disable can show an effect.
        Live(rig.manager).EnableTracking();
        log.Clear();
    }
    void SetBedroomPuzzle(bool solving) {
        Live(flags).SetFlag(Flag::ResolvingBedroomEnigma, solving);
        log.Clear();
    }
    // Whether recognition is on, and every tracker agrees.
    bool TrackingOn() const {
        // A disagreeing tracker fails the running test, but the first tracker's state is still
        // returned. The rig must already be built, because front() needs a marker.
        const bool first = Live(rig.markers.front().tracker).IsEnabled();
        for (const auto& marker : rig.markers) {
            EXPECT_EQ(Live(marker.tracker).IsEnabled(), first);
        }
        return first;
    }
    // Index 0 is the Puzzle Screen and 1 the Item Screen, in the order LoadGame creates them. A
    // larger index throws.
    engine::Entity& Screen(std::size_t i) const { return canvases.at(i)->entity(); }

    FlagsManager* flags = nullptr;
    std::vector<TrackerCanvas*> canvases;
};

TEST_F(TrackerCanvasTest, DisableSwitchesTrackersAndSdkOffAndEnableOnUnlessTheBedroomPuzzleRuns) {
    enum class Op { Disable, Enable };
    struct Case {
        std::string what;
        bool withFlags;
        bool bedroomPuzzle;
        std::vector<Op> ops;
        bool trackingOn;
        std::vector<std::string> warnings;
    };
    // With two disables and one enable, a counter would go 1, 2, 1 and leave tracking off; the
    // expected result is on, with three warnings. During the bedroom puzzle an enable is dropped
    // before it reaches the SDK switch, so only kSdkOff is listed, whichever order the two calls
    // come in.
    const Case cases[] = {
        {"disable", true, false, {Op::Disable}, false, {kSdkOff}},
        {"disable then enable", true, false, {Op::Disable, Op::Enable}, true, {kSdkOff, kSdkOn}},
        {"two disables, one enable: no counting",
         true,
         false,
         {Op::Disable, Op::Disable, Op::Enable},
         true,
         {kSdkOff, kSdkOff, kSdkOn}},
        {"bedroom puzzle keeps it off", true, true, {Op::Disable, Op::Enable}, false, {kSdkOff}},
        {"bedroom puzzle does not stop a disable", true, true, {Op::Enable, Op::Disable}, false, {kSdkOff}},
        {"no flags manager", false, false, {Op::Disable, Op::Enable}, true, {kSdkOff, kSdkOn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGame(c.withFlags);
        ASSERT_TRUE(TrackingOn());
        if (c.bedroomPuzzle) {
            SetBedroomPuzzle(true);
        }
        for (Op op : c.ops) {
            if (op == Op::Disable) {
                canvases[0]->DisableTracking();
            } else {
                canvases[0]->EnableTracking();
            }
        }
        EXPECT_EQ(TrackingOn(), c.trackingOn);
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // LoadGame appends to this list, so without clearing it canvases[0] would still point at
        // the previous case's canvas.
        canvases.clear();
        // Restarts the runtime between cases. The last SetUp is paired with the TearDown that the
        // test framework runs after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(TrackerCanvasTest, WithoutATrackingManagerNothingIsSwitched) {
    LoadScene("Menu", [this] {
        engine::Entity& screen = engine::Entity::Create("Screen");
        canvases.emplace_back(&screen.AddComponent<TrackerCanvas>());
    });
    // This scene has no rig, so both calls must return without a warning or an error.
    canvases[0]->DisableTracking();
    canvases[0]->EnableTracking();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TrackerCanvasTest, AnAutomaticCanvasKeepsRecognitionOffWhileShownAndTheLastCloseWins) {
    LoadGame();
    struct Step {
        std::size_t screen;
        bool shown;
        bool trackingOn;
    };
    // The two screens are not counted: after both open, closing screen 0 gives on, and closing
    // screen 1 changes nothing. Opening screen 1 again must still turn recognition off.
    const Step steps[] = {
        {0, true, false},
        {1, true, false},
        // Closing one turns recognition back on, although the other is still shown.
        {0, false, true},
        {1, false, true},
        {1, true, false},
    };
    for (const Step& s : steps) {
        Screen(s.screen).SetActive(s.shown);
        EXPECT_EQ(TrackingOn(), s.trackingOn) << s.screen << " " << s.shown;
    }
    EXPECT_EQ(Live(Screen(1).GetComponent<AutoTrackerCanvas>()).GetTrackerCanvas(), canvases[1]);
}

TEST_F(TrackerCanvasTest, ClosingAnAutomaticCanvasDuringTheBedroomPuzzleLeavesRecognitionOff) {
    LoadGame();
    Screen(0).SetActive(true);
    // Set after the screen opened, so recognition is already off. The helper also clears the log,
    // which drops the warning from that opening and leaves only what the closing writes.
    SetBedroomPuzzle(true);
    Screen(0).SetActive(false);
    EXPECT_FALSE(TrackingOn());
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});

    // With the puzzle over, closing alone would prove little, so the screen is opened and closed
    // once more to show that the block was not permanent.
    SetBedroomPuzzle(false);
    Screen(0).SetActive(true);
    Screen(0).SetActive(false);
    EXPECT_TRUE(TrackingOn());
}

TEST_F(TrackerCanvasTest, AnAutomaticCanvasWithoutTrackerCanvasDoesNothing) {
    LoadGame();
    // Loaded additively so that the rig from LoadGame stays and TrackingOn still has trackers to
    // read.
    LoadScene(
        "Orlith - Mirror",
        [] {
            engine::Entity& screen = engine::Entity::Create("Bare Screen");
            screen.AddComponent<AutoTrackerCanvas>();
        },
        engine::LoadSceneMode::Additive);
    engine::Entity* screen = &Live(engine::Entity::Find("Bare Screen"));
    EXPECT_EQ(Live(screen->GetComponent<AutoTrackerCanvas>()).GetTrackerCanvas(), nullptr);
    // The screen starts shown, so it is hidden first. It ends shown, the state in which a screen
    // with a TrackerCanvas would keep recognition off.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(TrackingOn());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
