/*
 * Checks a component that looks up its key in the current language when it is enabled, keeps the
 * result as its value, and writes it to a target text at once if automatic, or later through
 * DisplayText. The language table and the manager must therefore exist before the displayer is
 * made.
 */
#include "game/ui/TextDisplayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing.h"
#include "tests/game/ui/UiRig.h"

namespace {

using ui_testing::Lang;

class TextDisplayerTest : public ui_testing::UiTest {
  protected:
    // The text "authored" stands in the target beforehand, so a test can tell whether the
    // displayer wrote to it.
    TextDisplayer& MakeDisplayer(const std::string& key, bool automatic) {
        TextDisplayer* displayer = nullptr;
        Construct([&] {
            auto& entity = engine::Entity::Create("Displayer");
            target = &entity.AddComponent<engine::Text>();
            target->text = "authored";
            displayer = &entity.AddComponent<TextDisplayer>();
            displayer->_key = key;
            displayer->_target = target;
            displayer->_automatic = automatic;
        });
        return *displayer;
    }

    engine::Text* target = nullptr;
};

TEST_F(TextDisplayerTest, ReadsItsKeyWhenEnabledAndShowsItWhenAutomaticOrAsked) {
    WriteLanguage(Lang::en, {{"Credits", "Made by Tarvix"}});
    MakeManager(Lang::en);
    struct Case {
        bool automatic;
        const char* shownAtEnable;
    };
    for (const Case c : {Case{true, "Made by Tarvix"}, Case{false, "authored"}}) {
        TextDisplayer& displayer = MakeDisplayer("Credits", c.automatic);
        EXPECT_EQ(displayer.Value(), "Made by Tarvix");
        EXPECT_EQ(target->text, c.shownAtEnable);
        // Overwritten so that DisplayText has something to replace in the automatic case too.
        target->text = "changed";
        displayer.DisplayText();
        EXPECT_EQ(target->text, "Made by Tarvix");
    }
}

TEST_F(TextDisplayerTest, AKeyTheTableLacksLeavesTheLastTranslation) {
    WriteLanguage(Lang::en, {{"Credits", "Made by Tarvix"}});
    MakeManager(Lang::en);
    TextDisplayer& displayer = MakeDisplayer("Credits", true);
    displayer.SetEnabled(false);
    // Changed while disabled, because the key is read on enabling.
    displayer._key = "Unknown";
    target->text = "other";
    displayer.SetEnabled(true);
    EXPECT_EQ(displayer.Value(), "Made by Tarvix");
    // A failed lookup writes nothing, even in automatic mode: the value keeps the old translation
    // and the target keeps "other".
    EXPECT_EQ(target->text, "other");
}

TEST_F(TextDisplayerTest, FollowsTheLanguageOnlyWhenEnabledAgain) {
    WriteLanguage(Lang::en, {{"Credits", "Made by"}});
    WriteLanguage(Lang::de, {{"Credits", "Gemacht von"}});
    auto& manager = MakeManager(Lang::en);
    TextDisplayer& displayer = MakeDisplayer("Credits", true);
    SwitchTo(manager, Lang::de);
    // Switching the language alone does not refresh the text; disabling and enabling does.
    EXPECT_EQ(target->text, "Made by");
    displayer.SetEnabled(false);
    displayer.SetEnabled(true);
    EXPECT_EQ(target->text, "Gemacht von");
}

TEST_F(TextDisplayerTest, WithoutAManagerNothingIsRead) {
    TextDisplayer& displayer = MakeDisplayer("Credits", true);
    EXPECT_EQ(displayer.Value(), "");
    // Automatic mode changes nothing here, as there was no translation to show.
    EXPECT_EQ(target->text, "authored");
}

}  // namespace
