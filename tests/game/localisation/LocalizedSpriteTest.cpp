/*
 * Checks that pictures and materials follow the current language. PerLanguage fills an asset with
 * eight values named after their language, so a test can tell from the name alone which one is
 * shown. MakeImage builds an image with the component under test, and the tests then switch
 * language, platform or active state. Sprites catch up when they are shown again, while a material
 * wrapper that was disabled waits for the next change.
 */
#include "game/localisation/LocalizedSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Services.h"
#include "engine/platform/TestApplication.h"
#include "game/localisation/LocalizedMaterialWrapper.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

// One picture per language: "<name> <lang>".
template <class Data, class Value, class... Args>
Data& PerLanguage(const std::string& name, Args... args) {
    auto& data = engine::Assets::Create<Data>(name);
    // The same args serve all eight calls, so they are passed on as they are and not moved away by
    // the first one.
    auto make = [&](const char* lang) { return &engine::Assets::Create<Value>(name + " " + lang, args...); };
    data._fr = make("fr");
    data._en = make("en");
    data._de = make("de");
    data._it = make("it");
    data._ko = make("ko");
    data._jp = make("jp");
    data._es = make("es");
    data._cn = make("cn");
    return data;
}

// A missing object gives a readable name, so a comparison fails with a message instead of reading
// through a null pointer.
std::string NameOf(const engine::Object* object) {
    return object != nullptr ? object->name : "(none)";
}

class LocalizedSpriteTest : public testing::LocalizedTextTest {
  protected:
    void SetUp() override {
        LocalizedTextTest::SetUp();
        for (Lang lang : {Lang::en, Lang::fr, Lang::ko}) {
            WriteLanguage(lang, {{"title", "?"}});
        }
    }
    void TearDown() override {
        // A test may end on another platform, so this one is set again while the runtime is still
        // up, before the base tears it down.
        engine::Services::testApplication()->setPlatform(engine::RuntimePlatform::LinuxPlayer);
        LocalizedTextTest::TearDown();
    }

    // Runs configure inside the recipe, after _target is set and before anything wakes, so the
    // component finds its data on its first update of the image.
    template <class T>
    T& MakeImage(const std::function<void(T&)>& configure) {
        T* component = nullptr;
        Construct([&](engine::Entity& root) {
            root.name = "Poster";
            auto& image = root.AddComponent<engine::Image>();
            component = &root.AddComponent<T>();
            component->_target = &image;
            configure(*component);
        });
        return *component;
    }
    static std::string Shown(const engine::Component& component) {
        return NameOf(testing::Must(component.GetComponent<engine::Image>()).sprite.Get());
    }
};

TEST_F(LocalizedSpriteTest, TheImageShowsThePictureOfTheLanguageAndSwitchesWithIt) {
    LocalizationManager& manager = MakeManager(Lang::fr);
    auto& sprites = PerLanguage<Data::LocalizedSpriteData, engine::Sprite>("Poster", 256.0f, 128.0f);
    auto& poster = MakeImage<LocalizedSprite>([&](LocalizedSprite& s) { s._spriteData = &sprites; });
    EXPECT_EQ(Shown(poster), "Poster fr");

    // A picture on screen switches with the texts around it.
    SwitchTo(manager, Lang::ko);
    EXPECT_EQ(Shown(poster), "Poster ko");

    // Hidden during a change, it is right again when shown.
    poster.entity().SetActive(false);
    SwitchTo(manager, Lang::en);
    // While inactive, the poster misses the change and keeps Korean; activating it picks up
    // English without a further switch.
    EXPECT_EQ(Shown(poster), "Poster ko");
    poster.entity().SetActive(true);
    EXPECT_EQ(Shown(poster), "Poster en");
}

TEST_F(LocalizedSpriteTest, ThePlatformPicksTheSetAndTheLanguageThePicture) {
    struct Case {
        engine::RuntimePlatform platform;
        Lang lang;
        std::string shown;
    };
    // Linux is neither of the two mobile platforms and takes the Android set, so only iOS is
    // expected to use the other one.
    ForEachCase({Case{engine::RuntimePlatform::IPhonePlayer, Lang::ko, "Store iOS ko"},
                 Case{engine::RuntimePlatform::Android, Lang::ko, "Store Android ko"},
                 Case{engine::RuntimePlatform::LinuxPlayer, Lang::fr, "Store Android fr"}},
                [&](const Case& c) {
                    SCOPED_TRACE(c.shown);
                    // Platform and language are both in place before the badge is built, because
                    // its picture is checked right after construction with no switch in between.
                    engine::Services::testApplication()->setPlatform(c.platform);
                    MakeManager(c.lang);
                    auto& android =
                        PerLanguage<Data::LocalizedSpriteData, engine::Sprite>("Store Android", 64.0f, 64.0f);
                    auto& ios =
                        PerLanguage<Data::LocalizedSpriteData, engine::Sprite>("Store iOS", 64.0f, 64.0f);
                    // Both sets are given in each case, so the picture shown depends on the
                    // platform and not on which set happens to be there.
                    auto& badge = MakeImage<PlatformLocalizedSprite>([&](PlatformLocalizedSprite& s) {
                        s._androidData = &android;
                        s._iosData = &ios;
                    });
                    EXPECT_EQ(Shown(badge), c.shown);
                });
}

TEST_F(LocalizedSpriteTest, AMaterialFollowsChangesOnlyWhileEnabled) {
    LocalizationManager& manager = MakeManager(Lang::en);
    auto& materials = PerLanguage<Data::LocalizedMaterial, engine::Material>("Nameplate");
    LocalizedMaterialWrapper* wrapper = nullptr;
    Construct([&](engine::Entity& root) {
        root.name = "Nameplate";
        // The wrapper works on the renderer of its own entity, which Renderer() hands back below.
        root.AddComponent<engine::MeshRenderer>();
        wrapper = &root.AddComponent<LocalizedMaterialWrapper>();
        wrapper->_material = &materials;
    });
    engine::Renderer& renderer = testing::Must(wrapper->Renderer());
    EXPECT_EQ(NameOf(renderer.sharedMaterial()), "Nameplate en");
    SwitchTo(manager, Lang::fr);
    EXPECT_EQ(NameOf(renderer.sharedMaterial()), "Nameplate fr");

    // Disabled during a change, it keeps the old material once enabled, until the next change.
    wrapper->SetEnabled(false);
    SwitchTo(manager, Lang::ko);
    wrapper->SetEnabled(true);
    // Unlike the poster, the wrapper does not catch up when enabled: the language is Korean by
    // now, yet the French material stays until the switch to English.
    EXPECT_EQ(NameOf(renderer.sharedMaterial()), "Nameplate fr");
    SwitchTo(manager, Lang::en);
    EXPECT_EQ(NameOf(renderer.sharedMaterial()), "Nameplate en");
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
