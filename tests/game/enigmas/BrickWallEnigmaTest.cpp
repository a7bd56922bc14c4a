/*
 * Plays the twenty-brick wall through simulated taps and checks which bricks stay pressed, when a
 * set is judged and what becomes of the bricks afterwards. A test builds the wall hidden, sets the
 * mirror flag if the puzzle is to run, shows the wall, taps, then lets time pass, because a right
 * set takes effect only after a delay. Results are read from the puzzle's list of pressed bricks,
 * the materials on show, the flags, the log, and the counts of pushes and sounds.
 */
#include "game/enigmas/BrickWallEnigma.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/gameplay/Reaction.h"
#include "tests/game/enigmas/BrickWallRig.h"

namespace {

using enigma_testing::Brick;
using enigma_testing::BrickName;
using enigma_testing::BrickWallEnigma;
using enigma_testing::Flag;
using enigma_testing::Must;
using enigma_testing::Wall;

// A touch on a brick presses it, with no other condition.
class PressBrick : public Tarvix::Lumora::Reaction {
  public:
    void SpecificInit() override {}
    void SpecificInit(engine::Entity&) override {}
    void ImmediateReaction(engine::Behaviour& caller) override {
        // The brick is looked up from the caller, so one reaction asset can serve the whole wall;
        // a caller without a brick is ignored.
        if (Brick* brick = caller.GetComponent<Brick>()) {
            brick->MoveBrick();
        }
    }
};

class BrickWallEnigmaTest : public enigma_testing::BrickWallTest {
  protected:
    Wall Build() {
        // The bricks are wired in the callback because it runs while the wall is still being
        // built, before its first showing.
        return BuildWall([](Wall& wall) {
            auto& press = engine::Assets::Create<Tarvix::Lumora::Interaction>("BrickPress");
            press._defaultReactionCollection._reactions = {&engine::Assets::Create<PressBrick>("Press")};
            for (Brick* brick : wall.bricks) {
                Must(brick->GetComponent<Tarvix::Lumora::BasicObject>())._clickInteraction = &press;
            }
        });
    }

    // After the mirror event the wall comes into view and its puzzle is on.
    Wall BuildInPlay() {
        Wall wall = Build();
        // The flag has to be set before the showing, since that is when the wall decides whether
        // to switch its puzzle on. The log is cleared last so that a test reads only what its own
        // taps write.
        game.flags->SetFlag(Flag::MirrorEventDone, true);
        ShowWall(wall);
        log.Clear();
        return wall;
    }
};

TEST_F(BrickWallEnigmaTest, TheRightBricksBringTheWallDownAndItsLooseBricksFallThenFreeze) {
    const Wall wall = BuildInPlay();
    ASSERT_TRUE(wall.puzzle->IsEnabled());
    EXPECT_FALSE(wall.events->IsEnabled()) << "its work is done";

    TapBricks(wall, {12, 3});
    // The list keeps the order of the taps, 12 before 3. The solution is stored as 3, 7, 12, so
    // the success below also shows that order plays no part in the verdict.
    EXPECT_EQ(Pressed(wall), (std::vector<int>{12, 3}));
    EXPECT_EQ(Shown(wall[12]), wall.glow);
    EXPECT_EQ(Shown(wall[3]), wall.glow);
    EXPECT_EQ(Shown(wall[7]), wall.stone);
    TapBricks(wall, {7});
    // The third press completes the set and the puzzle stands by at once, but the flag must stay
    // unset until the delay has run.
    EXPECT_TRUE(wall.puzzle->IsStandedBy());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::ChamberOpenned));

    const engine::Vector3 before = wall[8].transform().position();
    // Positions are taken before the bricks are let go, so the loop at the end can tell moved
    // bricks from unmoved ones.
    std::vector<engine::Vector3> placed;
    for (const Brick* brick : wall.bricks) {
        placed.push_back(brick->transform().position());
    }
    Advance(1.25);
    EXPECT_TRUE(wall.puzzle->IsResolved());
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ChamberOpenned));
    EXPECT_EQ(game.audio->Count("play", "sfx_wall_solved"), 1);
    EXPECT_EQ(game.audio->Count("play", "sfx_bricks_fall"), 1);
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "gg"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "waiting"), 4);
    EXPECT_TRUE(wall.puzzle->entity().activeSelf()) << "the wall stays in view";

    Advance(1);
    const engine::Vector3 falling = wall[8].transform().position();
    EXPECT_LT(falling.z, before.z) << "pushed out towards the player";
    Advance(1.25);
    // This sample is 2.25 s after the fall was seen to have begun. Two more seconds must not
    // change it at all, hence the exact comparison.
    const engine::Vector3 fallen = wall[8].transform().position();
    Advance(2);
    EXPECT_EQ(wall[8].transform().position(), fallen) << "frozen where it lies";
    for (int number = 1; number <= 20; ++number) {
        // The falling bricks are a separate list from the solution: 3 is pressed but stays, 8 and
        // 13 fall without being pressed, 7 and 12 are in both.
        const bool falls = number == 7 || number == 8 || number == 12 || number == 13;
        SCOPED_TRACE(BrickName(number));
        EXPECT_EQ(Must(wall[number].GetComponent<engine::Animator>()).IsEnabled(), !falls);
        // Kinematic holds for the fallen bricks too, because freezing them returns them to that
        // state; the animator is what still tells them apart.
        EXPECT_TRUE(Must(wall[number].GetComponent<engine::Rigidbody>()).isKinematic);
        EXPECT_EQ(wall[number].transform().position() != placed[static_cast<std::size_t>(number - 1)], falls);
    }
}

TEST_F(BrickWallEnigmaTest, AWrongSetReleasesEveryPressedBrickAndPushesTheLastOneTwice) {
    const Wall wall = BuildInPlay();
    TapBricks(wall, {3, 8});
    EXPECT_TRUE(pushes->empty()) << "a press alone does not push";
    log.Clear();
    TapBricks(wall, {7});
    // No time is advanced beyond the tap itself: a wrong set is released straight away, unlike a
    // right one.
    EXPECT_TRUE(wall.puzzle->actualBricks.empty());
    for (int number : {3, 8, 7}) {
        EXPECT_FALSE(wall[number].Pressed()) << number;
        EXPECT_EQ(Shown(wall[number]), wall.stone) << number;
    }
    // The press logs its own line and the switch to the glow; then come three resets, one for each
    // of the bricks 3, 8 and 7.
    const std::vector<std::string> expected = {"Brick07 Click Activation !",
                                               "Default material displayed. Switching to alternate one.",
                                               "Alternate material displayed. Resetting to default one.",
                                               "Alternate material displayed. Resetting to default one.",
                                               "Alternate material displayed. Resetting to default one."};
    EXPECT_EQ(log.Texts(), expected);
    // One second is longer than two 0.3 s pushes in a row, so a second push of the same brick has
    // time to be counted.
    Advance(1);
    EXPECT_EQ(*pushes, (std::map<std::string, int>{{"Brick03", 1}, {"Brick07", 2}, {"Brick08", 1}}));
    EXPECT_FALSE(wall.puzzle->IsStandedBy());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::ChamberOpenned));

    // The wall can be tried again.
    TapBricks(wall, {7, 3, 12});
    Advance(1.25);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ChamberOpenned));
}

TEST_F(BrickWallEnigmaTest, PressingAPressedBrickReleasesItAndNothingIsJudgedUntilTheCountIsReached) {
    const Wall wall = BuildInPlay();
    // The list goes from 3 to 3, 8 and back to 3: the second tap on 8 takes it out again instead
    // of adding it twice.
    TapBricks(wall, {3, 8, 8});
    EXPECT_EQ(Pressed(wall), std::vector<int>{3});
    EXPECT_FALSE(wall[8].Pressed());
    EXPECT_EQ(Shown(wall[8]), wall.stone);
    EXPECT_EQ(game.audio->Summary(), std::vector<std::string>{});
    TapBricks(wall, {12});
    EXPECT_EQ(Pressed(wall), (std::vector<int>{3, 12}));
    // Two bricks are pressed, one short of the three that trigger a verdict.
    EXPECT_FALSE(wall.puzzle->IsStandedBy());
    TapBricks(wall, {7});
    EXPECT_TRUE(wall.puzzle->IsStandedBy());
}

TEST_F(BrickWallEnigmaTest, ABrickShowingAnotherMaterialKeepsItsLookButIsStillPressed) {
    const Wall wall = BuildInPlay();
    auto& moss = engine::Assets::Create<engine::Material>("mat_brick_moss");
    Brick& mossy = wall[5];
    // With stone fixed as the default and the glow as the alternate, moss matches neither, which
    // is the case that logs the error.
    mossy._defaultMaterial = wall.stone;
    Must(mossy.GetComponent<engine::Renderer>()).SetSharedMaterial(&moss);
    TapBricks(wall, {5});
    EXPECT_TRUE(mossy.Pressed());
    EXPECT_EQ(Shown(mossy), &moss);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Material don't match."});
    // With no second material slot the brick's look is out of reach: it only changes state.
    log.Clear();
    // The renderer holds a single material, in slot 0, so index 1 points past it.
    wall[6]._materialIndex = 1;
    TapBricks(wall, {6});
    EXPECT_TRUE(wall[6].Pressed());
    EXPECT_EQ(Shown(wall[6]), wall.stone);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Brick06 Click Activation !"});
}

TEST_F(BrickWallEnigmaTest, BeforeTheMirrorEventTheWallStaysOffAndJudgesNothing) {
    const Wall wall = Build();
    ShowWall(wall);
    EXPECT_FALSE(wall.puzzle->IsEnabled());
    EXPECT_TRUE(wall.events->IsEnabled()) << "it tries again next time";

    // Even the right bricks, pressed while the wall is off, open nothing.
    TapBricks(wall, {3, 7, 12});
    EXPECT_EQ(Pressed(wall), (std::vector<int>{3, 7, 12}));
    // Two seconds is longer than the 1.25 s after which a right set opens the chamber in the other
    // tests.
    Advance(2);
    EXPECT_FALSE(wall.puzzle->IsStandedBy());
    EXPECT_FALSE(wall.puzzle->IsResolved());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::ChamberOpenned));

    // After the mirror event the wall is shown again and plays: releasing and pressing one judges.
    game.flags->SetFlag(Flag::MirrorEventDone, true);
    // ShowWall only sets the content active, so it must be switched off first for this to count as
    // a new showing.
    wall.events->entity().SetActive(false);
    ShowWall(wall);
    EXPECT_TRUE(wall.puzzle->IsEnabled());
    // The first tap leaves 3 and 7, the second brings the list back to three and so sets off the
    // verdict.
    TapBricks(wall, {12, 12});
    Advance(1.25);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ChamberOpenned));
}

TEST_F(BrickWallEnigmaTest, ASecondWallIsDestroyedAndTheFirstStaysTheInstance) {
    const Wall wall = Build();
    EXPECT_EQ(BrickWallEnigma::Instance(), nullptr) << "the wall wakes when it is first shown";
    ShowWall(wall);
    EXPECT_EQ(BrickWallEnigma::Instance(), wall.puzzle);
    // This entity is not hidden like the rig's content, so its puzzle wakes while the first wall
    // already holds the instance.
    engine::Entity::Create("BrickWall Copy").AddComponent<BrickWallEnigma>();
    Tick();
    EXPECT_FALSE(engine::Entity::Find("BrickWall Copy"));
    EXPECT_EQ(BrickWallEnigma::Instance(), wall.puzzle);
}

}  // namespace
