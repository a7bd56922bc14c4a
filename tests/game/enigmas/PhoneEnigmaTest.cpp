/*
 * Feeds digits to the phone puzzle and checks its display, its sounds and what follows the right
 * number. Digits gather in actualNumbers and are compared with the solution once there are as many
 * of them. A mismatch empties the entry with an error sound, while a match puts the puzzle on
 * standby, and a cool-down later it hides the view and may give a reward. Tables of cases run most
 * of this, and further tests cover the entry and the solution across hiding and showing the view,
 * and clearing by hand.
 */
#include "game/enigmas/PhoneEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "tests/game/enigmas/PhoneRig.h"

namespace {

using enigma_testing::E_PHONE_NUMBER_ID;
using enigma_testing::Flag;
using enigma_testing::Phone;
using enigma_testing::PhoneEnigma;
using enigma_testing::PhoneOptions;
using enigma_testing::Surroundings;
using Id = Tarvix::Lumora::E_PHONE_NUMBER_ID;

class PhoneEnigmaTest : public enigma_testing::PhoneTest {
  protected:
    // Calls the puzzle directly instead of tapping keys, and lets no frame pass between digits, so
    // whatever a test reads next must already be up to date when AddNumber returns.
    static void Enter(const Phone& phone, const std::vector<Id>& digits) {
        for (Id id : digits) {
            phone.puzzle->AddNumber(id);
        }
    }
};

TEST_F(PhoneEnigmaTest, KeysAndTheirCharacters) {
    struct Case {
        Id id;
        const char* name;
        char shown;
    };
    const std::vector<Case> cases = {
        {Id::N0, "N0", '0'}, {Id::N1, "N1", '1'}, {Id::N2, "N2", '2'},       {Id::N3, "N3", '3'},
        {Id::N4, "N4", '4'}, {Id::N5, "N5", '5'}, {Id::N6, "N6", '6'},       {Id::N7, "N7", '7'},
        {Id::N8, "N8", '8'}, {Id::N9, "N9", '9'}, {Id::NSTAR, "NSTAR", '*'}, {Id::NDIESE, "NDIESE", '#'},
    };
    for (const Case& c : cases) {
        // The loop takes c by reference, so its address gives its index in the table. The rows
        // therefore have to stay in the order of the enum values, 0 to 11.
        EXPECT_EQ(static_cast<int>(c.id), static_cast<int>(&c - cases.data()));
        EXPECT_STREQ(ToString(c.id), c.name);
        EXPECT_EQ(engine::TryParse<Id>(c.name), c.id);
        EXPECT_EQ(PhoneEnigma::PhoneNumberIDToChar(c.id), c.shown);
    }
    // 12 is one past the last key. Values outside the range, on either side, get no name and the
    // character '0' instead of failing.
    EXPECT_STREQ(ToString(static_cast<Id>(12)), "");
    EXPECT_EQ(PhoneEnigma::PhoneNumberIDToChar(static_cast<Id>(12)), '0');
    EXPECT_EQ(PhoneEnigma::PhoneNumberIDToChar(static_cast<Id>(-1)), '0');
    // The names must match in full and in case: \"n0\" and \"STAR\" are both refused.
    for (const char* text : {"n0", "N10", "STAR", ""}) {
        EXPECT_EQ(engine::TryParse<Id>(text), std::nullopt) << text;
    }
}

TEST_F(PhoneEnigmaTest, TheDisplayFollowsTheEntryAndAWrongNumberClearsItWithTheErrorSound) {
    const std::vector<Id> four = {Id::N1, Id::N9, Id::N8, Id::N4};
    const std::vector<Id> keys = {Id::NSTAR, Id::N0, Id::NDIESE};
    struct Case {
        std::string name;
        std::vector<Id> solution;
        std::vector<Id> entered;
        // The display has as many places as the solution has digits, filled up with spaces: 1 and
        // 9 out of four show as \"19  \".
        std::string shown;
        // The digits still held at the end, which a completed wrong number leaves empty.
        std::vector<Id> entry;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {"two of four digits", four, {Id::N1, Id::N9}, "19  ", {Id::N1, Id::N9}, {}},
        {"three of four digits", four, {Id::N1, Id::N9, Id::N8}, "198 ", {Id::N1, Id::N9, Id::N8}, {}},
        {"a wrong fourth digit", four, {Id::N1, Id::N9, Id::N8, Id::N5}, "    ", {}, {"play:Error"}},
        {"a wrong first digit is only known at the end",
         four,
         {Id::N2, Id::N9, Id::N8, Id::N4},
         "    ",
         {},
         {"play:Error"}},
        {"star and hash show as themselves", keys, {Id::NSTAR, Id::N0}, "*0 ", {Id::NSTAR, Id::N0}, {}},
        {"star and hash are compared like digits",
         keys,
         {Id::NDIESE, Id::N0, Id::NSTAR},
         "   ",
         {},
         {"play:Error"}},
        {"after a mismatch the entry starts again",
         four,
         {Id::N5, Id::N5, Id::N5, Id::N5, Id::N1},
         "1   ",
         {Id::N1},
         {"play:Error"}},
    };
    ForEachCase(cases, [&](const Case& c) {
        PhoneOptions options;
        options.solution = c.solution;
        // Opens a new phone for each case, so no entry or sound carries over from the one before.
        const Phone phone = OpenPhone(options);
        Enter(phone, c.entered);
        EXPECT_EQ(phone.number->text, c.shown) << c.name;
        // In the last case the fourth 5 completes a wrong number and empties the entry, so the 1
        // that follows is its first digit again.
        EXPECT_EQ(phone.puzzle->actualNumbers, c.entry) << c.name;
        EXPECT_EQ(Played(), c.sounds) << c.name;
        EXPECT_FALSE(phone.puzzle->IsStandedBy()) << c.name;
        EXPECT_TRUE(phone.puzzle->entity().activeSelf()) << c.name;
    });
}

TEST_F(PhoneEnigmaTest, TheRightNumberStandsByThenHidesTheViewAndGivesTheReward) {
    struct Case {
        std::string name;
        ARLevel level;
        bool reward;
        bool ui;
        // True where a reward is configured, a UI manager exists and the level is not the
        // tutorial. The other cases take away one of these at a time.
        bool rewardShown;
    };
    const std::vector<Case> cases = {
        {"Orlith", ARLevel::Orlith, true, true, true},
        {"Haunted", ARLevel::Haunted, true, true, true},
        {"the tutorial gives nothing", ARLevel::Tutorial, true, true, false},
        {"no reward configured", ARLevel::Orlith, false, true, false},
        {"no UI manager, so no inventory", ARLevel::Orlith, true, false, false},
    };
    ForEachCase(cases, [&](const Case& c) {
        PhoneOptions options;
        options.solution = {Id::NSTAR, Id::N4, Id::NDIESE};
        options.reward = c.reward;
        Surroundings with;
        with.level = c.level;
        with.ui = c.ui;
        Phone phone = OpenPhone(options, with);
        auto& effect =
            engine::Entity::Create("Sparks", &phone.puzzle->entity()).AddComponent<engine::ParticleSystem>();
        // Not playing by itself means that the effect seen running after the last digit was
        // started by the right number.
        effect.playOnAwake = false;
        // A looping effect would not end; this one is over after 0.125 s, well within the
        // cool-down.
        effect.loop = false;
        effect.duration = 0.125f;
        phone.puzzle->particleSystems.emplace_back(&effect);
        game.flags->SetFlag(Flag::InEnigma, true);

        Enter(phone, {Id::NSTAR, Id::N4, Id::NDIESE});
        EXPECT_EQ(phone.number->text, "*4#") << c.name;
        EXPECT_TRUE(effect.isPlaying()) << c.name;
        EXPECT_TRUE(phone.puzzle->IsStandedBy()) << c.name;
        // Standby and resolved are separate states: the number is accepted here, but the reward
        // and the closing are still to come.
        EXPECT_FALSE(phone.puzzle->IsResolved()) << c.name;
        phone.puzzle->QuitEnigma();
        EXPECT_TRUE(phone.puzzle->entity().activeSelf()) << c.name << ": no leaving during the cool-down";

        // One effect: it plays again at the start, then the cool-down is 0.6 s + 1.2 s.
        Advance(1.75);
        EXPECT_TRUE(phone.puzzle->entity().activeSelf()) << c.name;
        // The cool-down adds up to 1.8 s, so the view is still there at 1.75 s and gone at 1.8125
        // s.
        Advance(0.0625);
        EXPECT_TRUE(phone.puzzle->IsResolved()) << c.name;
        EXPECT_FALSE(phone.puzzle->IsStandedBy()) << c.name;
        EXPECT_FALSE(phone.puzzle->entity().activeSelf()) << c.name;
        EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma)) << c.name;
        // Without a UI manager there are no buttons and no shown item to ask about, but the puzzle
        // must still resolve and close.
        if (c.ui) {
            EXPECT_TRUE(game.buttons->activeSelf()) << c.name;
            EXPECT_EQ(game.ui->ShownItem(), c.rewardShown ? phone.reward : nullptr) << c.name;
        }
        // The sound goes with the reward, not with the solving: where nothing is given, nothing is
        // played.
        EXPECT_EQ(game.audio->Count("play", "Solution"), c.rewardShown ? 1 : 0) << c.name;
        EXPECT_TRUE(game.tracker->IsEnabled()) << c.name;

        // Solved once and for all: digits and clearing are ignored, a second Resolve gives nothing.
        phone.puzzle->AddNumber(Id::N1);
        phone.puzzle->ClearNumbers();
        EXPECT_EQ(phone.puzzle->actualNumbers, (std::vector<Id>{Id::NSTAR, Id::N4, Id::NDIESE})) << c.name;
        phone.puzzle->Resolve();
        EXPECT_EQ(game.audio->Count("play", "Solution"), c.rewardShown ? 1 : 0) << c.name;
    });
}

TEST_F(PhoneEnigmaTest, TheEntrySurvivesHidingAndTheSolutionIsTakenWhenShown) {
    Phone phone = OpenPhone();
    Enter(phone, {Id::N2});
    phone.puzzle->QuitEnigma();
    EXPECT_FALSE(phone.puzzle->entity().activeSelf());
    // Changed while the view is hidden. Showing it again copies the new number into
    // actualSolution, which is the one that entries are compared with.
    phone.puzzle->solution = {Id::N2, Id::N7};
    phone.puzzle->entity().SetActive(true);
    EXPECT_EQ(phone.puzzle->actualSolution, (std::vector<Id>{Id::N2, Id::N7}));
    EXPECT_EQ(phone.puzzle->actualNumbers, std::vector<Id>{Id::N2});
    // Completes the 2 kept from before to 2-1, which is wrong by now. The mismatch also empties
    // the entry, so the 2 and 7 below start from nothing.
    Enter(phone, {Id::N1});
    EXPECT_EQ(game.audio->Count("play", "Error"), 1) << "2-1 is no longer the number";
    Enter(phone, {Id::N2, Id::N7});
    EXPECT_TRUE(phone.puzzle->IsStandedBy());
}

TEST_F(PhoneEnigmaTest, ClearNumbersEmptiesTheEntryUntilThePuzzleIsSolved) {
    Phone phone = OpenPhone();
    Enter(phone, {Id::N9});
    // One digit and one space, as the default number has two digits.
    EXPECT_EQ(phone.number->text, "9 ");
    // Goes through the message name, so the method has to be reachable by that text and not just
    // by a direct call.
    phone.puzzle->ReceiveMessage("ClearNumbers", {});
    EXPECT_TRUE(phone.puzzle->actualNumbers.empty());
    EXPECT_EQ(phone.number->text, "  ");
    // Clearing by hand is silent, unlike the clearing that follows a wrong number.
    EXPECT_TRUE(Played().empty());
}

}  // namespace
