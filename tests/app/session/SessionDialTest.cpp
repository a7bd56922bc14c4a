/*
 * Plays short session scripts against the telephone puzzle and checks how the dial answers them. A
 * test opens the phone through the base fixture, and Play runs the script at the frame time the
 * phone tests use and keeps the runner's failure text for the comparisons.
 */
#include <gtest/gtest.h>

#include "app/session/SessionRunner.h"
#include "tests/game/enigmas/PhoneRig.h"

namespace enigma_testing {
namespace {

using lumora::session::SessionRunner;
using lumora::session::SessionScript;

class SessionDialTest : public PhoneTest {
  protected:
    SessionRunner::Outcome Play(const std::string& text) {
        SessionRunner::Options options;
        options.frameTime = kFrame;
        SessionRunner runner(*SessionScript::Parse(text, "dial.txt").script, options);
        const auto outcome = runner.Run();
        failure = runner.failure();
        return outcome;
    }
    std::string failure;
};

TEST_F(SessionDialTest, DialTurnsTheDialOnceForEachDigitWaitingForItToComeBack) {
    const Phone phone = OpenPhone();
    EXPECT_EQ(Play("dial 2\nexpect text Number \"2 \"\ndial 1\nexpect text Number \"21\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_TRUE(phone.puzzle->IsStandedBy()) << "the right number was dialled";
    EXPECT_FALSE(phone.dial->isAnimating);
}

TEST_F(SessionDialTest, ADigitTheDialDoesNotHaveFailsTheLine) {
    const Phone phone = OpenPhone();
    phone.holes[7]->entity().SetActive(false);
    // The seventh entry leaves the dial's numbers, so 7 is the digit the failure must name,
    // although the 2 before it on the line still has a hole.
    phone.dial->numbers.erase(phone.dial->numbers.begin() + 6);
    EXPECT_EQ(Play("dial 2 7\n"), SessionRunner::Outcome::Failed);
    EXPECT_EQ(failure, "dial.txt:1: the dial has no hole for 7");
}

}  // namespace
}  // namespace enigma_testing
