/*
 * Drives the rotary dial the way a player does, with simulated taps and ticked frames, and checks
 * the log, the dial's rotation, the digits entered in the puzzle and the sounds. A tap on a hole
 * starts that hole turning the dial. When the finger stop is reached the digit goes to the puzzle,
 * and the dial then turns back until isAnimating falls. TapHole ends at the click with the dial
 * still turning, so a test must run frames or call UntilAtRest before it looks at the finished
 * entry. Whole log lists are compared, so both the order and the absence of further lines count.
 */
#include "game/enigmas/PhoneInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/enigmas/PhoneRig.h"

namespace {

using engine::LogLevel;
using enigma_testing::Flag;
using enigma_testing::Phone;
using enigma_testing::PhoneOptions;
using Id = Tarvix::Lumora::E_PHONE_NUMBER_ID;

const std::string kDetected = "PhoneInterface.OnPointerClick detected";
const std::string kBusy = "PhoneInterface.OnPointerClick animation is already running. aborting.";
const std::string kStandby = "PhoneInterface.OnPointerClick enigma is in standby. aborting.";
const std::string kAdded = "PhoneInterface.AddNumber called";

// The info lines of a tap that is accepted, in order. A refused tap stops after kDetected and its
// reason, so the later two lines also show how far the click was followed.
std::vector<std::string> ClickOn(int digit) {
    const std::string hole = "Hole " + std::to_string(digit);
    return {kDetected, "PhoneInterface.OnPointerClick clicked on game object " + hole,
            "PhoneInterface.OnPointerClick found number " + hole + " from clicked object."};
}

// The same rotation, up to the rounding of going through the parents' placement.
bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
    // The dot product is the cosine of half the angle between the rotations, and abs is needed
    // because q and -q are the same rotation. The limit allows about 0.16 degrees; a dial left one
    // 10 degree step away gives 0.996 and fails.
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

bool IsWholeStep(float degrees) {
    // Rounding can put a whole step just below a multiple of ten, so both ends of the remainder
    // are accepted: 90.005 leaves 0.005 and 89.995 leaves 9.995, while 95 leaves 5 and fails.
    const float rest = std::fmod(degrees, 10.0f);
    return rest < 0.01f || rest > 9.99f;
}

class PhoneInterfaceTest : public enigma_testing::PhoneTest {};

TEST_F(PhoneInterfaceTest, ShowingTheDialListensToEveryHole) {
    // Built by hand instead of with OpenPhone, which would clear the lines logged when the view is
    // shown.
    BuildGame();
    const Phone phone = BuildPhone();
    phone.puzzle->entity().SetActive(true);
    std::vector<std::string> expected = {"Change render canvas mode", "[Plane distance]100"};
    for (int k = 1; k <= 10; ++k) {
        // The modulo puts hole 0 last, after 1 to 9, the order in which the rig fills the dial's
        // numbers.
        expected.push_back("PhoneInterface.OnEnable listening to number Hole " + std::to_string(k % 10));
    }
    EXPECT_EQ(log.Texts(LogLevel::Info), expected);
    // The rig links only the puzzle to the dial; the link back must be there once the view is
    // shown.
    EXPECT_EQ(phone.dial->phone_enigma.Get(), phone.puzzle);
}

TEST_F(PhoneInterfaceTest, ATapTurnsTheDialStepByStepToTheFingerStopEntersTheDigitAndReturnsToRest) {
    struct Case {
        int digit;
        float restAngle;
        float turn;
    };
    // The turn is 30 degrees per place on the dial, with 0 in tenth place: 3 gives 90, 7 gives 210
    // and 0 gives 300. The rest angles other than 0 show that the turn is counted from the rest
    // and not from zero.
    ForEachCase({Case{3, 0, 90}, Case{0, 0, 300}, Case{1, 100, 30}, Case{7, 250, 210}}, [&](const Case& c) {
        PhoneOptions options;
        options.restAngle = c.restAngle;
        // With two digits to dial, a single one leaves the entry pending, so it can still be read
        // from actualNumbers after the dial has returned.
        options.solution = {Id::N5, Id::N5};
        const Phone phone = OpenPhone(options);
        const engine::Quaternion rest = phone.dial->transform().rotation();
        std::vector<float> turnAtEntry;
        // Takes the angle at the very moment the digit is entered, which a reading after the frame
        // could miss. The size of the list also shows that the digit came exactly once.
        phone.dial->AddNumberEvent.Add([&](Id) { turnAtEntry.push_back(Turn(phone)); });

        TapHole(phone, c.digit);
        EXPECT_EQ(log.Texts(LogLevel::Info), ClickOn(c.digit)) << c.digit;
        EXPECT_EQ(Played(), std::vector<std::string>{"play:Dial Turn"});
        EXPECT_TRUE(phone.dial->isAnimating);
        EXPECT_FALSE(phone.holes[static_cast<std::size_t>(c.digit)]->HasReachedLandmark());
        EXPECT_NEAR(Turn(phone), 10, 0.01) << "the first step comes with the tap";

        // Dialing: whole physics steps of 10 degrees clockwise, never past the finger stop.
        float turned = Turn(phone);
        bool wholeSteps = true;
        bool clockwise = true;
        // The frame limit makes a dial that misses the stop fail at the assertion below instead of
        // looping forever.
        for (int i = 0; i < 200 && turnAtEntry.empty(); ++i) {
            Tick();
            const float now = Turn(phone);
            // The reading of the frame that enters the digit is exempt from both checks;
            // turnAtEntry holds the angle at the stop for that frame.
            wholeSteps = wholeSteps && (turnAtEntry.empty() ? IsWholeStep(now) : true);
            clockwise = clockwise && (!turnAtEntry.empty() || now >= turned - 0.01f);
            turned = now;
        }
        EXPECT_TRUE(wholeSteps) << c.digit;
        EXPECT_TRUE(clockwise) << c.digit;
        ASSERT_EQ(turnAtEntry.size(), 1u) << c.digit;
        EXPECT_NEAR(turnAtEntry[0], c.turn, 0.05) << c.digit;
        EXPECT_EQ(phone.puzzle->actualNumbers, std::vector<Id>{static_cast<Id>(c.digit)});
        EXPECT_EQ(phone.number->text, std::to_string(c.digit) + " ");
        EXPECT_TRUE(log.Contains(LogLevel::Info, kAdded));

        // Returning: counter-clockwise, straight back to rest (the last step may pass it by less
        // than one step, for one frame, before the dial is put exactly at rest).
        bool backwards = true;
        int frames = 0;
        for (; frames < 200 && phone.dial->isAnimating; ++frames) {
            Tick();
            float now = Turn(phone);
            if (now > turned + 0.01f) {
                // Turn wraps into [0, 360), so a dial slightly past its rest reads as almost a
                // full turn. After 10, a reading of 359.99 becomes -0.01 and still counts as going
                // backwards.
                now -= 360;
                backwards = backwards && now >= -10.01f;
            }
            backwards = backwards && now <= turned + 0.01f;
            turned = now;
        }
        EXPECT_TRUE(backwards) << c.digit;
        EXPECT_FALSE(phone.dial->isAnimating);
        // One frame for each 10 degrees plus one to settle: at most 10 frames for a turn of 90 and
        // 31 for 300.
        EXPECT_LE(frames, static_cast<int>(c.turn / 10) + 1) << c.digit;
        EXPECT_TRUE(Same(phone.dial->transform().rotation(), rest));
        EXPECT_TRUE(phone.holes[static_cast<std::size_t>(c.digit)]->HasReachedLandmark());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    });
}

TEST_F(PhoneInterfaceTest, TapsWhileTheDialTurnsAreIgnored) {
    const Phone phone = OpenPhone();
    TapHole(phone, 5);
    Frames(3);
    log.Clear();
    TapHole(phone, 2);
    // The busy check comes before the clicked object is looked up, so no line names hole 2.
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{kDetected, kBusy}));
    EXPECT_TRUE(phone.holes[2]->HasReachedLandmark());
    UntilAtRest(phone);
    EXPECT_EQ(phone.puzzle->actualNumbers, std::vector<Id>{Id::N5});
    EXPECT_EQ(game.audio->Count("play", "Dial Turn"), 1);
}

TEST_F(PhoneInterfaceTest, DialingTheRightNumberSolvesThePuzzleAndRefusesTapsDuringTheCoolDown) {
    const Phone phone = OpenPhone();
    // The flag switches the tracker and the buttons off. The two assertions after it make sure of
    // that, or finding them on again at the end would prove nothing.
    game.flags->SetFlag(Flag::InEnigma, true);
    ASSERT_FALSE(game.tracker->IsEnabled());
    ASSERT_FALSE(game.buttons->activeSelf());
    EXPECT_EQ(game.barText->text, "PhoneText");

    Dial(phone, {2, 1});
    // A full entry has no blanks, unlike the "3 " of a half-dialed one.
    EXPECT_EQ(phone.number->text, "21");
    ASSERT_TRUE(phone.puzzle->IsStandedBy());
    log.Clear();
    TapHole(phone, 4);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{kDetected, kStandby}));
    EXPECT_FALSE(phone.dial->isAnimating);

    Advance(1.25);
    EXPECT_TRUE(phone.puzzle->IsResolved());
    EXPECT_FALSE(phone.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_TRUE(game.tracker->IsEnabled());
    EXPECT_TRUE(game.buttons->activeSelf());
    EXPECT_EQ(game.ui->ShownItem(), phone.reward);
    EXPECT_EQ(game.barText->text, "OldKey") << "the reward names itself in the bar";
    EXPECT_EQ(game.audio->Count("play", "Solution"), 1);
    EXPECT_EQ(game.audio->Count("play", "Error"), 0);
}

TEST_F(PhoneInterfaceTest, DialingAWrongNumberClearsTheEntryWithTheErrorSound) {
    const Phone phone = OpenPhone();
    Dial(phone, {2, 3});
    EXPECT_TRUE(phone.puzzle->actualNumbers.empty());
    // One blank for each of the two digits still to dial.
    EXPECT_EQ(phone.number->text, "  ");
    EXPECT_EQ(game.audio->Count("play", "Error"), 1);
    EXPECT_FALSE(phone.puzzle->IsStandedBy());
    EXPECT_TRUE(phone.puzzle->entity().activeSelf());

    Dial(phone, {2, 1});
    EXPECT_TRUE(phone.puzzle->IsStandedBy());
}

TEST_F(PhoneInterfaceTest, TapsBesideTheHoles) {
    const Phone phone = OpenPhone();
    // The finger stop has a collider but is no number, so the click is logged with its name and
    // goes no further.
    ASSERT_TRUE(engine::InputSimulator::Tap(*engine::InputSimulator::ScreenPositionOf(*phone.fingerStop)));
    Frames(engine::InputSimulator::kTapFrames);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{kDetected,
                                        "PhoneInterface.OnPointerClick clicked on game object Finger Stop"}));

    // 150 canvas units right of the dial's centre, where the canvas's transform puts the point.
    log.Clear();
    const engine::Vector3 world = phone.dial->transform().TransformPoint({150, 0, 0});
    // (540, 960) is the dial's centre on the screen. A point 150 to the right is still on the 800
    // wide dial image, which receives the tap, but well inside the circle of radius 300 where the
    // colliders lie.
    ASSERT_TRUE(engine::InputSimulator::Tap(engine::Vector2{540 + 150, 960}));
    Frames(engine::InputSimulator::kTapFrames);
    EXPECT_EQ(
        log.Texts(LogLevel::Info),
        (std::vector<std::string>{
            kDetected, "PhoneInterface.OnPointerClick found no transform or collider attached to hit point " +
                           engine::ToString(engine::Vector2{world.x, world.y}) + "."}));
    EXPECT_FALSE(phone.dial->isAnimating);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PhoneInterfaceTest, PuttingTheDialAwayWhileItTurnsSnapsItBackToRestAndUnlocksIt) {
    struct Case {
        std::string name;
        std::function<void(const Phone&)> putAway;
        std::function<void(const Phone&)> bringBack;
    };
    const std::vector<Case> cases = {
        {"hiding the view", [](const Phone& p) { p.puzzle->QuitEnigma(); },
         [](const Phone& p) { p.puzzle->entity().SetActive(true); }},
        {"deactivating the dial", [](const Phone& p) { p.dial->entity().SetActive(false); },
         [](const Phone& p) { p.dial->entity().SetActive(true); }},
        {"disabling the dial", [](const Phone& p) { p.dial->SetEnabled(false); },
         [](const Phone& p) { p.dial->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        for (const bool returning : {false, true}) {
            SetUp();
            PhoneOptions options;
            options.restAngle = 40;
            // Three digits are needed so that 3 and then 2 stay in the entry without being judged.
            options.solution = {Id::N5, Id::N5, Id::N5};
            const Phone phone = OpenPhone(options);
            const engine::Quaternion rest = phone.dial->transform().rotation();
            // 3 turns the dial by 90 degrees and is on its way back 15 frames later; 0 turns it by 300.
            TapHole(phone, returning ? 3 : 0);
            Frames(returning ? 15 : 10);
            ASSERT_TRUE(phone.dial->isAnimating) << c.name;
            // The entry tells which half of the movement is under way: it stays empty until the
            // stop is reached.
            ASSERT_EQ(phone.puzzle->actualNumbers.empty(), !returning) << c.name;
            ASSERT_GT(Turn(phone), 5) << c.name;

            c.putAway(phone);
            // Checked before any frame runs: the dial must be reset by the putting away itself,
            // not by a later update.
            EXPECT_TRUE(Same(phone.dial->transform().rotation(), rest)) << c.name;
            EXPECT_FALSE(phone.dial->isAnimating) << c.name;
            Frames(40);
            EXPECT_TRUE(Same(phone.dial->transform().rotation(), rest))
                << c.name << ": nothing turns it any more";
            // A digit cut off before the stop is lost, while one already entered survives the
            // putting away.
            EXPECT_EQ(phone.puzzle->actualNumbers.size(), returning ? 1u : 0u) << c.name;

            c.bringBack(phone);
            Tick();
            Dial(phone, {2});
            const std::vector<Id> entry =
                returning ? std::vector<Id>{Id::N3, Id::N2} : std::vector<Id>{Id::N2};
            EXPECT_EQ(phone.puzzle->actualNumbers, entry) << c.name;
            EXPECT_TRUE(Same(phone.dial->transform().rotation(), rest)) << c.name;
        }
    }
}

}  // namespace
