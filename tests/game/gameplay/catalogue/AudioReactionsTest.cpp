/*
 * Plays sounds and silences alarms through reaction assets, and reads the outcome from the audio
 * sources, the alarm entities and the log. The fixture builds a room with one audio manager and
 * clears the log, so each test starts from silent sources and an empty log. Reactions are given
 * only a touched object, never the manager, and two of the tests use that to see what happens once
 * the manager is missing or offers no source. Time moves only when a test calls Advance or Tick,
 * so sounds started in a row overlap.
 */
#include "game/gameplay/catalogue/AudioReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

using Audio::AudioManager;
using engine::LogLevel;

class AudioReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    // An audio manager with two effect sources, an ambient source and both alarms sounding.
    void SetUp() override {
        CatalogueTest::SetUp();
        auto& fxTemplate = engine::Assets::Create<engine::Prefab>("FX Source", [](engine::Entity& root) {
            // Must stay off: the tests take a playing effect source as proof that a reaction
            // started it.
            root.AddComponent<engine::AudioSource>().playOnAwake = false;
        });
        // The manager's fields have to be filled inside the recipe, since the room's objects wake
        // once it has run.
        BuildRoom([this, &fxTemplate] {
            engine::Entity& desk = engine::Entity::Create("Audio Manager");
            engine::Entity& ambient = engine::Entity::Create("Ambient", &desk);
            chime = &engine::Entity::Create("Clock Chime", &desk);
            ringing = &engine::Entity::Create("Phone Ringing", &desk);
            manager = &desk.AddComponent<AudioManager>();
            manager->templateFX = &fxTemplate;
            // Two slots let one play find a free source beside a busy one, and make the third play
            // in a row the first to fail.
            manager->sourceFX.resize(2);
            ambientSource = &ambient.AddComponent<engine::AudioSource>();
            ambientSource->playOnAwake = false;
            manager->sourceAmbient = ambientSource;
            manager->clockChime = chime;
            manager->phoneRinging = ringing;
            phone = &AddObject("Phone");
        });
        // The length of one second is what the effects test waits out to get both sources free
        // again.
        auto& clip = engine::Assets::Create<engine::AudioClip>("Creak", 1.0f);
        creak = &engine::Assets::Create<Audio::SimpleAudio>("Creak Sound");
        creak->clip = &clip;
        // Drops whatever building the room logged, because tests compare the whole log with an
        // exact list.
        log.Clear();
    }

    PlaySound& MakePlay(AudioManager::SongType type) {
        auto& play = engine::Assets::Create<PlaySound>("Play");
        play.audio = creak;
        play.songType = type;
        return play;
    }

    // One entry per effect source, in the manager's order. A source counts only while it sounds
    // and holds the creak clip, so one play on silent sources gives {true, false}.
    std::vector<bool> FxPlaying() const {
        std::vector<bool> playing;
        for (const auto& source : manager->SourceFX()) {
            playing.push_back(source->isPlaying() && source->clip == creak->clip);
        }
        return playing;
    }

    AudioManager* manager = nullptr;
    engine::AudioSource* ambientSource = nullptr;
    engine::Entity* chime = nullptr;
    engine::Entity* ringing = nullptr;
    BasicObject* phone = nullptr;
    Audio::SimpleAudio* creak = nullptr;
};

TEST_F(AudioReactionsTest, EffectsTakeTheFirstFreeSourceAndNoneWhenAllPlay) {
    ASSERT_EQ(manager->SourceFX().size(), 2u);
    PlaySound& play = MakePlay(AudioManager::SongType::FX);
    play.React(*phone);
    EXPECT_EQ(FxPlaying(), (std::vector<bool>{true, false}));
    play.React(*phone);
    EXPECT_EQ(FxPlaying(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(log.Texts().empty());

    // Both sources are still busy, as no time has passed since the first play. The warning names
    // the sound asset, "Creak Sound", and not its clip, "Creak".
    play.React(*phone);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Couldn't play Creak Sound. No audio source to play it on"});
    // A failed effect must not fall back on the ambient source, free though it is.
    EXPECT_FALSE(ambientSource->isPlaying());

    // Both plays began at the same moment, so one second ends the two clips together.
    Advance(1.0);
    EXPECT_EQ(FxPlaying(), (std::vector<bool>{false, false}));
    // The search begins again at the first slot instead of going on after the source used last.
    EXPECT_EQ(PlaySound::PickSource(AudioManager::SongType::FX), manager->SourceFX()[0].Get());
}

TEST_F(AudioReactionsTest, AmbienceTakesTheAmbientSource) {
    MakePlay(AudioManager::SongType::Ambient).React(*phone);
    EXPECT_TRUE(ambientSource->isPlaying());
    EXPECT_EQ(ambientSource->clip, creak->clip);
    EXPECT_FALSE(ambientSource->loop);
    EXPECT_EQ(FxPlaying(), (std::vector<bool>{false, false}));
}

TEST_F(AudioReactionsTest, SourcesOutsideTheTwoKindsAndWithoutManagerAreNone) {
    // A value outside the enum's two tested kinds must give null and not some default source;
    // React then reports it with the same warning as when all sources are busy.
    EXPECT_EQ(PlaySound::PickSource(static_cast<AudioManager::SongType>(7)), nullptr);
    MakePlay(static_cast<AudioManager::SongType>(7)).React(*phone);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Couldn't play Creak Sound. No audio source to play it on"});

    // Destruction takes effect at the end of the frame, hence the Tick before going on. Clearing
    // the log afterwards also removes the warning from the first half, which the count below
    // relies on.
    engine::Destroy(manager->entity());
    Tick();
    log.Clear();
    MakePlay(AudioManager::SongType::Ambient).React(*phone);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Couldn't play Creak Sound. No audio source to play it on"});
    engine::Assets::Create<DeactivateClockChime>("Chime Off").React(*phone);
    engine::Assets::Create<DeactivatePhoneRinging>("Ringing Off").React(*phone);
    // The one warning is from the play above: both alarm reactions stay quiet when there is no
    // manager.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// A missing sound is a silent no-op, unlike a missing source, which is logged as a warning.
TEST_F(AudioReactionsTest, APlayWithoutSoundAssetDoesNothing) {
    PlaySound& play = MakePlay(AudioManager::SongType::FX);
    play.audio = nullptr;
    play.React(*phone);
    EXPECT_EQ(FxPlaying(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(AudioReactionsTest, AlarmsAreSilencedOneByOne) {
    engine::Assets::Create<DeactivateClockChime>("Chime Off").React(*phone);
    EXPECT_FALSE(chime->activeSelf());
    // Checked between the two reactions, to show that the chime's reaction leaves the phone alone.
    EXPECT_TRUE(ringing->activeSelf());
    engine::Assets::Create<DeactivatePhoneRinging>("Ringing Off").React(*phone);
    EXPECT_FALSE(ringing->activeSelf());
}

TEST_F(AudioReactionsTest, InitialisationDoesNothing) {
    for (Reaction* reaction : std::vector<Reaction*>{
             &MakePlay(AudioManager::SongType::FX), &engine::Assets::Create<DeactivateClockChime>("Chime"),
             &engine::Assets::Create<DeactivatePhoneRinging>("Ring")}) {
        EXPECT_NO_THROW(reaction->Init());
        EXPECT_NO_THROW(reaction->Init(phone->entity()));
    }
    // Init must not do the work of React: the chime is still active after both overloads have run.
    EXPECT_TRUE(chime->activeSelf());
}

}  // namespace
}  // namespace Tarvix::Lumora
