/*
 * Checks two reactions that write a localised text into the dialog bar, one at once and one after
 * a delay. The fixture builds a room with a bar and a Mirror object; a test then creates a
 * reaction asset, sets its key and calls React with the Mirror as caller. What happened is read
 * back from the bar's Text, or from the error log once the bar is gone.
 */
#include "game/gameplay/catalogue/TextReactions.h"

#include <gtest/gtest.h>

#include "engine/testing.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogBar.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

class TextReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            engine::Entity& bar = engine::Entity::Create("Dialog Bar");
            text = &bar.AddComponent<engine::Text>();
            bar.AddComponent<DialogBar>();
            mirror = &AddObject("Mirror");
        });
        text->text = "Start";
    }

    engine::Text* text = nullptr;
    BasicObject* mirror = nullptr;
};

TEST_F(TextReactionsTest, ChangeTextSendsItsKeyToTheDialogBar) {
    auto& change = engine::Assets::Create<ChangeText>("Hint");
    change.localizationKey = "Orlith - Mirror";
    change.React(*mirror);
    EXPECT_EQ(text->text, "MirrorText");
}

TEST_F(TextReactionsTest, ChangeTextDelayedWaitsItsDelay) {
    // The sign of the delay makes no difference: -2 has to wait as long as 2. After 1.984375
    // seconds 0.015625 are left, and the single Tick that follows must bring the text.
    for (const float delay : {2.0f, -2.0f}) {
        text->text = "Start";
        auto& change = engine::Assets::Create<ChangeTextDelayed>("Late Hint");
        change._key = "Orlith - Sink";
        change._delay = delay;
        change.React(*mirror);
        EXPECT_EQ(text->text, "Start") << delay;
        Advance(1.984375);
        EXPECT_EQ(text->text, "Start") << delay;
        Tick();
        EXPECT_EQ(text->text, "SinkText") << delay;
    }
}

TEST_F(TextReactionsTest, NothingHappensWithoutDialogBar) {
    auto& change = engine::Assets::Create<ChangeText>("Hint");
    change.localizationKey = "Orlith - Mirror";
    auto& late = engine::Assets::Create<ChangeTextDelayed>("Late Hint");
    late._key = "Orlith - Sink";
    late._delay = 0.25f;
    engine::Destroy(text->entity());
    Tick();
    ASSERT_EQ(DialogBar::Instance(), nullptr);
    change.React(*mirror);
    late.React(*mirror);
    // Half a second outlasts the 0.25 second delay, so the late reaction has come due before the
    // log is checked.
    Advance(0.5);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(TextReactionsTest, InitialisationHooks) {
    auto& change = engine::Assets::Create<ChangeText>("Hint");
    EXPECT_THROW(change.Init(), engine::NotImplementedError);
    EXPECT_THROW(change.Init(mirror->entity()), engine::NotImplementedError);
    auto& late = engine::Assets::Create<ChangeTextDelayed>("Late Hint");
    EXPECT_NO_THROW(late.Init());
    EXPECT_NO_THROW(late.Init(mirror->entity()));
}

}  // namespace
}  // namespace Tarvix::Lumora
