/*
 * Checks that LocalizedAudio gives the clip of the current language and leaves the looping of its
 * source alone. The fixture extends the one for localized texts, whose helpers write languages,
 * create the manager and switch between languages. SetUp adds a sound with one clip per language.
 */
#include "game/audio/LocalizedAudio.h"

#include <gtest/gtest.h>

#include "game/audio/AutomaticAudioPlayer.h"
#include "tests/game/audio/AudioRig.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Audio {
namespace {

using testing::AddSilentSource;
using testing::MakeClip;
using Tools::Localisation::Lang;

class LocalizedAudioTest : public Tools::Localisation::testing::LocalizedTextTest {
  protected:
    void SetUp() override {
        LocalizedTextTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        sound = &engine::Assets::Create<LocalizedAudio>("Letter voice-over");
        // The clips are named as ToString writes their languages, which lets a test compare the
        // two names directly.
        sound->frFR = &MakeClip("fr", 1);
        sound->enUS = &MakeClip("en", 1);
        sound->de = &MakeClip("de", 1);
        sound->it = &MakeClip("it", 1);
        sound->ko = &MakeClip("ko", 1);
        sound->jp = &MakeClip("jp", 1);
        sound->es = &MakeClip("es", 1);
        sound->cn = &MakeClip("cn", 1);
    }
    LocalizedAudio* sound = nullptr;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(LocalizedAudioTest, WithoutALocalizationManagerTheEnglishClipIsUsed) {
    EXPECT_EQ(sound->GetAudioClip(), sound->enUS);
}

TEST_F(LocalizedAudioTest, EachLanguageGivesItsOwnClip) {
    // Every language is written before the manager is made. The text entry plays no part in the
    // choice of the clip.
    for (Lang lang : {Lang::en, Lang::de, Lang::fr, Lang::it, Lang::ko, Lang::jp, Lang::es, Lang::cn}) {
        WriteLanguage(lang, {{"k", "v"}});
    }
    auto& manager = MakeManager(Lang::en);
    EXPECT_EQ(sound->GetAudioClip()->name, "en");
    // English comes last although the manager starts with it, so the way back to it is tested as a
    // real switch.
    for (Lang lang : {Lang::de, Lang::fr, Lang::it, Lang::ko, Lang::jp, Lang::es, Lang::cn, Lang::en}) {
        SwitchTo(manager, lang);
        EXPECT_EQ(sound->GetAudioClip()->name, ToString(lang));
    }
}

TEST_F(LocalizedAudioTest, PlayingKeepsTheSourcesLooping) {
    auto& source = AddSilentSource(engine::Entity::Create("Voice"));
    // The second round plays on a source that is still busy, which records a second play but no
    // stop.
    for (bool loop : {true, false}) {
        source.loop = loop;
        sound->Play(&source);
        EXPECT_EQ(source.loop, loop);
        EXPECT_EQ(source.clip, sound->enUS);
        EXPECT_TRUE(source.isPlaying());
    }
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:en", "play:en"}));
}

TEST_F(LocalizedAudioTest, AnAutomaticPlayerWithLoopingOnKeepsALocalizedSoundLooping) {
    LoadScene("Room", [this] {
        auto& entity = engine::Entity::Create("Radio");
        auto& automatic = entity.AddComponent<AutomaticAudioPlayer>();
        automatic._clip = sound;
        automatic._audioSource = &AddSilentSource(entity);
        automatic._loop = true;
    });
    // Three and a half lengths of the 1 s clip. Repeats of a loop record no events of their own,
    // so a single play remains in the summary.
    Advance(3.5);
    EXPECT_TRUE(audio->IsPlaying("en"));
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:en"}));
}

}  // namespace
}  // namespace Tarvix::Lumora::Audio
