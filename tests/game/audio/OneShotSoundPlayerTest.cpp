/*
 * Drives a OneShotSoundPlayer through the tracking manager's recognition event and reads the
 * result from a recording audio output. Build puts a tracking manager, an audio rig and the player
 * into one scene, and Recognize then raises the event, so Build has to come first. Tests that need
 * a certain language write and load it before Build. Whether the player still waits for its marker
 * is read from the event's listeners.
 */
#include "game/audio/OneShotSoundPlayer.h"

#include <gtest/gtest.h>

#include "game/ar/TrackingManager.h"
#include "tests/game/audio/AudioRig.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace {

using engine::LogLevel;
using Tarvix::Lumora::Audio::AudioManager;
using Tarvix::Lumora::Audio::testing::AudioRig;
using Tarvix::Lumora::Audio::testing::BuildAudioRig;
using Tarvix::Lumora::Audio::testing::MakeClip;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip;

class OneShotSoundPlayerTest : public Tarvix::Lumora::Tools::Localisation::testing::LocalizedTextTest {
  protected:
    void SetUp() override {
        LocalizedTextTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        // There is a clip for English, French and Korean only. The German test relies on that gap,
        // so a German clip added here would break it.
        clip = &engine::Assets::Create<LocalizedAudioClip>("Mirror whisper");
        clip->_en = &MakeClip("Whisper en", 1.0f);
        clip->_fr = &MakeClip("Whisper fr", 1.0f);
        clip->_ko = &MakeClip("Whisper ko", 1.0f);
    }

    OneShotSoundPlayer& Build(MarkerType type, AudioManager::SongType songType = AudioManager::SongType::FX) {
        OneShotSoundPlayer* made = nullptr;
        LoadScene("Game", [&] {
            engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
            rig = BuildAudioRig(2);
            made = &rig.playerEntity->AddComponent<OneShotSoundPlayer>();
            made->_clip = clip;
            made->_type = type;
            made->_songType = songType;
        });
        return *made;
    }

    // The event carries the marker as an int, hence the cast. The manager instance is dereferenced
    // unchecked, so a scene with a TrackingManager must be loaded.
    void Recognize(MarkerType type) {
        TrackingManager::Instance()->InvokeOnMarkerRecognized(static_cast<int>(type));
    }

    AudioRig rig;
    LocalizedAudioClip* clip = nullptr;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(OneShotSoundPlayerTest, PlaysOnlyOnTheFirstRecognitionOfItsMarker) {
    Build(MarkerType::Mirror);
    // Two foreign markers come first, to show that they neither play the clip nor use up the
    // player's single chance.
    Recognize(MarkerType::Clock);
    Recognize(MarkerType::Tutorial);
    EXPECT_TRUE(audio->events().empty());
    Recognize(MarkerType::Mirror);
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:Whisper en"}));
    EXPECT_EQ(audio->events().back().source, "SourceFX 0");
    EXPECT_FALSE(Tarvix::Lumora::Audio::testing::Must(rig.manager->SourceFX()[0].Get()).loop);
    EXPECT_FALSE(TrackingManager::Instance()->OnMarkerRecognized.HasListeners());
    // The clip lasts 1 s, so after 2 s it is over. The second recognition is therefore ignored
    // because the player is spent, not because its source is still busy.
    Advance(2.0);
    Recognize(MarkerType::Mirror);
    EXPECT_EQ(audio->Count("play", "Whisper en"), 1);
}

// Language and channel both differ from the fixture's usual ones here: Korean instead of English,
// and Ambient instead of the default FX.
TEST_F(OneShotSoundPlayerTest, PlaysTheClipOfTheCurrentLanguageOnItsChannel) {
    WriteLanguage(Lang::ko, {{"k", "v"}});
    MakeManager(Lang::ko);
    Build(MarkerType::Phone, AudioManager::SongType::Ambient);
    Recognize(MarkerType::Phone);
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:Whisper ko"}));
    EXPECT_EQ(audio->events().back().source, "Ambient");
}

TEST_F(OneShotSoundPlayerTest, ALanguageWithoutAClipPlaysNothing) {
    WriteLanguage(Lang::de, {{"k", "v"}});
    MakeManager(Lang::de);
    Build(MarkerType::Sink);
    Recognize(MarkerType::Sink);
    EXPECT_TRUE(audio->events().empty());
    // It has had its one chance.
    EXPECT_FALSE(TrackingManager::Instance()->OnMarkerRecognized.HasListeners());
}

// The scene is built by hand because Build would add the tracking manager whose absence is tested.
TEST_F(OneShotSoundPlayerTest, WithoutATrackingManagerItWarnsAndNeverPlays) {
    LoadScene("Game", [&] {
        rig = BuildAudioRig(2);
        rig.playerEntity->AddComponent<OneShotSoundPlayer>()._clip = clip;
    });
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[OneShotSoundPlayer] No tracking manager: Player will not play"}));
}

TEST_F(OneShotSoundPlayerTest, ADestroyedPlayerNoLongerListens) {
    OneShotSoundPlayer& player = Build(MarkerType::Door);
    engine::Destroy(player);
    // The listener is looked for one frame after Destroy, so the test makes no claim that it is
    // gone any sooner.
    Tick();
    EXPECT_FALSE(TrackingManager::Instance()->OnMarkerRecognized.HasListeners());
    Recognize(MarkerType::Door);
    EXPECT_TRUE(audio->events().empty());
}

}  // namespace
