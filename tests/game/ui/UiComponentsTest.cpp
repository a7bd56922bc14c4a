/*
 * Sets up four small interface components and checks what can be seen from outside: the chosen
 * sprite, the toggle state, a playing effect, the log or a search by type. The picture test needs
 * its language file first, then a manager that has loaded it, and then the screen, which picks its
 * sprite as it wakes. The toggle and particle tests take both the direct call and the message by
 * method name, and expect the same result from each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/ui/MarkerScreen.h"
#include "game/ui/OutlineTarget.h"
#include "game/ui/ToggleOverrider.h"
#include "game/ui/UiParticleHandler.h"
#include "tests/game/ui/UiRig.h"

namespace {

using ui_testing::Lang;

class UiComponentsTest : public ui_testing::UiTest {};

TEST_F(UiComponentsTest, MarkerScreenShowsThePictureOfTheLanguage) {
    struct Case {
        Lang lang;
        const char* sprite;
    };
    // Japanese, Spanish and Chinese have no picture field on the screen, so these three expect the
    // English one.
    const Case cases[] = {{Lang::en, "eng"}, {Lang::de, "de"},  {Lang::fr, "fr"},  {Lang::it, "it"},
                          {Lang::ko, "ko"},  {Lang::jp, "eng"}, {Lang::es, "eng"}, {Lang::cn, "eng"}};
    ForEachCase(cases, [&](const Case& c) {
        // The file has to exist before MakeManager runs, because that call spends one frame
        // loading it.
        WriteLanguage(c.lang, {{"lang", ToString(c.lang)}});
        MakeManager(c.lang);
        MarkerScreen* screen = nullptr;
        // The marker and the five sprites are set inside the recipe, before the screen wakes. No
        // frame runs afterwards, so the sprite must already be chosen during waking.
        Construct([&] {
            auto& entity = engine::Entity::Create("Marker Screen");
            auto& image = engine::Entity::Create("Marker", &entity).AddComponent<engine::Image>();
            screen = &entity.AddComponent<MarkerScreen>();
            screen->marker = &image;
            for (auto [field, name] :
                 {std::pair{&screen->fr, "fr"}, std::pair{&screen->eng, "eng"}, std::pair{&screen->de, "de"},
                  std::pair{&screen->it, "it"}, std::pair{&screen->ko, "ko"}}) {
                *field = &engine::Assets::Create<engine::Sprite>(name, 512.0f, 512.0f);
            }
        });
        // Ends this case here if no sprite was set, before its name is read through an empty
        // reference.
        ASSERT_TRUE(screen->marker->sprite);
        EXPECT_EQ(screen->marker->sprite->name, c.sprite) << ToString(c.lang);
    });
}

TEST_F(UiComponentsTest, ToggleOverriderFlipsTheToggleAsAClickWould) {
    auto& entity = engine::Entity::Create("Torch Toggle");
    auto& toggle = entity.AddComponent<engine::Toggle>();
    auto& overrider = entity.AddComponent<ToggleOverrider>();
    std::vector<bool> notified;
    toggle.onValueChanged.Add([&](bool on) { notified.push_back(on); });
    overrider.Toggle();
    EXPECT_TRUE(toggle.isOn());
    // The second flip goes through the message route with an empty argument and must turn the
    // toggle off again. Both flips reach the listener, hence true and then false.
    EXPECT_TRUE(overrider.ReceiveMessage("Toggle", {}));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(notified, (std::vector<bool>{true, false}));
}

TEST_F(UiComponentsTest, UiParticleHandlerPlaysTheEffectFoundByName) {
    auto& sparkles = engine::Entity::Create("Sparkles").AddComponent<engine::ParticleSystem>();
    sparkles.playOnAwake = false;
    // With the effect stopped, a later isPlaying can be put down to the handler.
    sparkles.Stop();
    auto& handler = engine::Entity::Create("Handler").AddComponent<UiParticleHandler>();
    handler.PlayParticle("Sparkles");
    EXPECT_TRUE(sparkles.isPlaying());

    sparkles.Stop();
    EXPECT_TRUE(handler.ReceiveMessage("PlayParticle", std::string("Sparkles")));
    EXPECT_TRUE(sparkles.isPlaying());

    // No entity has this name. The handler logs one warning instead of throwing, and the exact
    // list also shows that the two earlier plays logged none.
    handler.PlayParticle("Smoke");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"No particle effect named Smoke to play."});
}

TEST_F(UiComponentsTest, OutlineTargetOnlyMarksItsEntity) {
    auto& marked = engine::Entity::Create("Wardrobe");
    engine::Entity::Create("Bed");
    marked.AddComponent<OutlineTarget>();
    const auto found = engine::FindObjectsOfType<OutlineTarget>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->entity(), &marked);
}

}  // namespace
