/*
 * Checks the label that shows the clock's time: its number format, its switch from time left to
 * time played, and its behaviour when disabled or without a clock. Build puts a text, the
 * component under test and a clock into one scene, with the component created before or after the
 * clock. RunTo moves to a time measured from the load, and Shown reads the text back. The label
 * changes when the clock counts a second, so the checks compare the text at chosen moments around
 * whole seconds.
 */
#include "game/core/TimeManagerToTextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/timer/TimeManager.h"
#include "tests/game/ar/Live.h"

namespace Tarvix::Lumora::Timer {
namespace {

using engine::Entity;
using engine::LogLevel;
using lumora_tests::Live;

class TimeManagerToTextFieldTest : public engine::testing::RuntimeTest {
  protected:
    void Build(int minutes, bool fieldFirst = false) {
        LoadScene("Orlith - MainScene", [&] {
            game = &Entity::Create("Game Manager").AddComponent<GameManager>();
            auto& label = Entity::Create("Timer");
            text = &label.AddComponent<engine::Text>();
            // A placeholder the clock can never produce, so a test can tell "not written yet" from
            // a written time.
            text->text = "--";
            if (fieldFirst) {
                // The text is assigned by hand in both branches; the order of the two components'
                // creation is the only thing that differs.
                label.AddComponent<TimeManagerToTextField>()._textField = text.Get();
            }
            clock = &Entity::Create("Time Manager").AddComponent<TimeManager>();
            clock->_gameTime = minutes;
            if (!fieldFirst) {
                label.AddComponent<TimeManagerToTextField>()._textField = text.Get();
            }
        });
        start = engine::Time::time();
    }
    void RunTo(double seconds) { Advance(start + seconds - engine::Time::time(), 0.25); }
    const std::string& Shown() const { return Live(text).text; }

    engine::Ref<GameManager> game;
    engine::Ref<TimeManager> clock;
    engine::Ref<engine::Text> text;
    double start = 0;
};

TEST_F(TimeManagerToTextFieldTest, FormatsMinutesAndSecondsWithAtLeastTwoDigits) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Minutes do not roll over into hours: 3602 is 60 * 60 + 2, giving "60 : 02", and 7503 is 125
    // * 60 + 3, giving three digits of minutes.
    for (const Case c : {Case{0, "00 : 00"}, Case{7, "00 : 07"}, Case{3547, "59 : 07"}, Case{3599, "59 : 59"},
                         Case{3602, "60 : 02"}, Case{7503, "125 : 03"}}) {
        EXPECT_EQ(TimeManagerToTextField::Format(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(TimeManagerToTextFieldTest, ShowsTheTimeLeftThenTheTimeElapsedOnceItRanOut) {
    ForEachCase({false, true}, [&](const bool& fieldFirst) {
        SCOPED_TRACE(fieldFirst ? "label built before the clock" : "clock built first");
        Build(1, fieldFirst);
        // At 0.75 no second has been counted, so the placeholder remains; at 59.75 the text is
        // still the one written at 59, when one second was left.
        struct Checkpoint {
            double at;
            const char* shown;
        };
        // Written only when a second is counted.
        for (const Checkpoint c :
             {Checkpoint{0.75, "--"}, Checkpoint{1, "00 : 59"}, Checkpoint{59.75, "00 : 01"},
              Checkpoint{60, "00 : 00"}, Checkpoint{61, "00 : 00"}}) {
            RunTo(c.at);
            EXPECT_EQ(Shown(), c.shown) << c.at;
        }
        // The time ran out: the game goes on with a chronograph and the label shows the time played.
        Live(game).End(false);
        ASSERT_TRUE(Live(game).HasExceededAllowedGameTime());
        // Ending the game does not rewrite the label; it keeps the last text until the chronograph
        // counts.
        EXPECT_EQ(Shown(), "00 : 00");
        Live(clock).StartChrono();
        RunTo(62);
        // The chronograph goes on from the whole time played: 62 s give "01 : 02", not one second
        // since StartChrono.
        EXPECT_EQ(Shown(), "01 : 02");
        RunTo(125);
        EXPECT_EQ(Shown(), "02 : 05");
    });
}

TEST_F(TimeManagerToTextFieldTest, ADisabledLabelStaysAsItIs) {
    Build(1);
    RunTo(2);
    ASSERT_EQ(Shown(), "00 : 58");
    auto* field = Live(text).entity().GetComponent<TimeManagerToTextField>();
    field->SetEnabled(false);
    RunTo(5);
    // The clock has counted on to 5, but the text keeps the value from 2 s, 60 - 2 = 58.
    EXPECT_EQ(Shown(), "00 : 58");
    field->SetEnabled(true);
    RunTo(6);
    // The next counted second writes the clock's current value, 60 - 6 = 54, so the seconds missed
    // while disabled are skipped rather than replayed.
    EXPECT_EQ(Shown(), "00 : 54");
}

TEST_F(TimeManagerToTextFieldTest, WarnsWhenThereIsNoClockToShow) {
    LoadScene("Menu", [] { Entity::Create("Timer").AddComponent<TimeManagerToTextField>(); });
    Tick();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[TimeManagerToTextField] No time manager to show."});
}

}  // namespace
}  // namespace Tarvix::Lumora::Timer
