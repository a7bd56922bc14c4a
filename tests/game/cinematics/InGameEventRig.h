/*
 * Wires by hand what the narrative event tests need and returns it as plain pointers.
 * BuildGameScene creates the flags, dialog bar, inventory, UI manager, audio manager and tracker
 * first, then the screens, and last the event handler, whose fields are filled with those screens,
 * their sounds and the voice-overs. The returned GameScene owns nothing: its pointers refer to
 * entities, components and assets made through the engine, so they are good for as long as the
 * scene that was being built. Collect then plays a letter pick-up on that scene, which is how a
 * test feeds letters to the bar and the inventory.
 */
#pragma once
// A game scene for the narrative events: flags, the dialog bar, the UI manager with its inventory,
// the audio manager with its alarms, one recognising image tracker, the handler with its voice-overs,
// the three scare screens and the three cinematic screens (each a tracker canvas, a card player with
// one image card fitted to the voice-over, a subtitle text and the linker that brings recognition
// back).

#include <string>
#include <vector>

#include "engine/ar/ImageTracker.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/ui/Text.h"
#include "game/ar/TrackerCanvas.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackingManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"
#include "game/cinematics/CinematicEvent.h"
#include "game/cinematics/InGameEventCloser.h"
#include "game/cinematics/InGameEventHandler.h"
#include "game/cinematics/MatchImageCardDurationToLocalizedAudioClipDuration.h"
#include "game/cinematics/TrackerCanvasCardPlayerLinker.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/ui/DialogBar.h"
#include "game/ui/UiManager.h"
#include "tests/game/cinematics/CinematicsRig.h"

namespace cinematics_testing {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Item;
using Tarvix::Lumora::ItemType;
using Tarvix::Lumora::Audio::AudioManager;
using Tarvix::Lumora::Audio::AudioPlayer;
using Tarvix::Lumora::Audio::SimpleAudio;
using Flag = FlagsManager::Flag;

// A voice-over asset whose clip, when it has one, is named `clipName`.
inline SimpleAudio& MakeVoice(const std::string& clipName, float length, bool withClip = true) {
    // The asset takes the suffix so that it and its clip have different names: "Voice P" gives the
    // asset "Voice P Asset" and the clip "Voice P".
    auto& voice = engine::Assets::Create<SimpleAudio>(clipName + " Asset");
    // With withClip false, length goes unused and the voice keeps whatever clip value SimpleAudio
    // starts with.
    if (withClip) {
        voice.clip = &engine::Assets::Create<engine::AudioClip>(clipName, length);
    }
    return voice;
}

// Handles into one built screen, null until BuildCinematicScreen fills them. Copying the struct
// copies pointers, not the screen.
struct CinematicScreen {
    engine::Entity* root = nullptr;
    engine::Text* subtitle = nullptr;
    ImageCard* card = nullptr;
    Probe* probe = nullptr;
};

// Event is the component that tells one cinematic from another: LetterCinematicEvents for the
// Orlith and fireplace screens, ElizabethCinematicEvents for the third. The rest of the screen is
// the same for all three.
template <class Event>
CinematicScreen BuildCinematicScreen(const std::string& name) {
    CinematicScreen screen;
    screen.root = &engine::Entity::Create(name);
    // Turned off before any component is added, so the screen stays inactive, components and
    // children included, until its root is activated.
    screen.root->SetActive(false);
    screen.root->AddComponent<TrackerCanvas>();
    screen.root->AddComponent<CardPlayer>();
    screen.root->AddComponent<Event>();
    screen.root->AddComponent<TrackerCanvasCardPlayerLinker>();
    screen.probe = &screen.root->AddComponent<Probe>();
    auto& subtitle = engine::Entity::Create("Subtitle", screen.root);
    screen.subtitle = &subtitle.AddComponent<engine::Text>();
    // A recognisable starting text, so a test can tell whether the subtitle was replaced or left
    // alone.
    screen.subtitle->text = "authored";
    ProbedCard card = AddImageCard(*screen.root, "Image", 20, &CardAnimations());
    // Goes on the card's own entity rather than on the screen root, next to the image card it
    // adjusts.
    card.card->entity().AddComponent<MatchImageCardDurationToLocalizedAudioClipDuration>();
    screen.card = card.card;
    return screen;
}

// The smaller counterpart of CinematicScreen: a scare has no card or subtitle, so the root and its
// probe are enough.
struct ScareScreen {
    engine::Entity* root = nullptr;
    Probe* probe = nullptr;
};

inline ScareScreen BuildScareScreen(const std::string& name) {
    ScareScreen screen;
    screen.root = &engine::Entity::Create(name);
    // Inactive before its components are added, for the same reason as the cinematic screens.
    screen.root->SetActive(false);
    screen.root->AddComponent<InGameEventCloser>();
    screen.probe = &screen.root->AddComponent<Probe>();
    return screen;
}

struct GameScene {
    FlagsManager* flags = nullptr;
    DialogBar* bar = nullptr;
    engine::Text* barText = nullptr;
    UiManager* ui = nullptr;
    Inventory* inventory = nullptr;
    AudioManager* audio = nullptr;
    engine::ar::ImageTracker* tracker = nullptr;
    InGameEventHandler* handler = nullptr;
    // Their roots are null until BuildGameScene assigns each one, before the handler is given
    // them.
    ScareScreen mirror, clock, phone;
    CinematicScreen orlith, fireplace, elizabeth;
    // The same clips that the handler receives, kept here so a test can compare by pointer what
    // was played.
    engine::AudioClip* soundMirror = nullptr;
    engine::AudioClip* soundClock = nullptr;
    engine::AudioClip* soundPhone = nullptr;
    // The voice-overs of E, S, C, A in their order (3 s each), of P and E2 (2 s each).
    std::vector<SimpleAudio*> orderedVoices;
    // The audio tracks that set the cinematics' length, by voice-over: 4, 6, 8 and 5 s.
    std::vector<SimpleAudio*> tracks;

    // Reads the tracker's present state at each call, so it follows recognition being switched off
    // and on during a test.
    bool Recognising() const { return Must(tracker).IsEnabled(); }
    bool IsSet(Flag flag) const { return Must(flags).IsFlagSet(flag); }
};

// Makes the mixer, the FX template and the two alarms before the manager's fields are set, then
// stores the manager in scene.audio. It reads nothing from scene, but it creates entities, so it
// needs the same running construction as its caller.
inline void BuildAudioManager(GameScene& scene) {
    auto& mixer = engine::Assets::Create<engine::AudioMixer>("Master Mixer");
    for (const char* parameter : {AudioManager::kVolumeMaster, AudioManager::kVolumeFX,
                                  AudioManager::kVolumeMusic, AudioManager::kVolumeAmbiantRandom}) {
        // The parameter names come from the manager's own constants, so mixer and manager cannot
        // disagree on them. Each starts at 0.
        mixer.ExposeParameter(parameter, 0);
    }
    auto& fxTemplate = engine::Assets::Create<engine::Prefab>("FX Template", [](engine::Entity& root) {
        // playOnAwake is off so that a source made from the template stays silent until something
        // plays it.
        root.AddComponent<engine::AudioSource>().playOnAwake = false;
    });
    auto& entity = engine::Entity::Create("Audio Manager");
    auto& chime = engine::Entity::Create("Clock Chime", &entity);
    auto& ringing = engine::Entity::Create("Phone Ringing", &entity);
    // Both alarms start inactive under the manager's entity, so activating one is a visible change
    // a test can check.
    chime.SetActive(false);
    ringing.SetActive(false);
    auto& manager = entity.AddComponent<AudioManager>();
    manager.templateFX = &fxTemplate;
    manager.masterMixer = &mixer;
    // Sizes the list to four entries and leaves them at their default value; no source is assigned
    // here.
    manager.sourceFX.resize(4);
    manager.clockChime = &chime;
    manager.phoneRinging = &ringing;
    scene.audio = &manager;
}

// Builds the scene inside the construction that is running.
inline GameScene BuildGameScene() {
    GameScene scene;
    scene.flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();

    auto& barEntity = engine::Entity::Create("Dialog Bar");
    scene.barText = &barEntity.AddComponent<engine::Text>();
    scene.bar = &barEntity.AddComponent<DialogBar>();

    auto& inventoryEntity = engine::Entity::Create("Inventory");
    inventoryEntity.AddComponent<AudioPlayer>();
    scene.inventory = &inventoryEntity.AddComponent<Inventory>();
    auto& uiEntity = engine::Entity::Create("UI Manager");
    scene.ui = &uiEntity.AddComponent<UiManager>();
    // The UI manager shares the object held in scene.inventory, so a letter added through Collect
    // is in the inventory it sees.
    scene.ui->_inventory = scene.inventory;

    BuildAudioManager(scene);

    engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
    auto& trackerEntity = engine::Entity::Create("Image Tracker");
    scene.tracker = &trackerEntity.AddComponent<engine::ar::ImageTracker>();
    // Keeps start-up from switching the tracker off, so Recognising() can begin true and a
    // cinematic has something to interrupt.
    trackerEntity.AddComponent<TrackerHandler>()._disableTrackerAtInit = false;

    scene.mirror = BuildScareScreen("Broken Mirror Screen");
    scene.clock = BuildScareScreen("Clock Screen");
    scene.phone = BuildScareScreen("Phone Screen");
    scene.orlith = BuildCinematicScreen<LetterCinematicEvents>("Orlith Cinematic");
    scene.fireplace = BuildCinematicScreen<LetterCinematicEvents>("Fireplace Cinematic");
    scene.elizabeth = BuildCinematicScreen<ElizabethCinematicEvents>("Elizabeth Cinematic");

    scene.soundMirror = &engine::Assets::Create<engine::AudioClip>("Mirror Crack", 1.0f);
    scene.soundClock = &engine::Assets::Create<engine::AudioClip>("Clock Strike", 1.0f);
    scene.soundPhone = &engine::Assets::Create<engine::AudioClip>("Phone Ring", 1.0f);

    auto& handlerEntity = engine::Entity::Create("In Game Events");
    handlerEntity.AddComponent<AudioPlayer>();
    auto& handler = handlerEntity.AddComponent<InGameEventHandler>();
    handler._brokenMirroScreen = scene.mirror.root;
    handler._soundMirror = scene.soundMirror;
    handler._clockChimingScreen = scene.clock.root;
    handler._soundClock = scene.soundClock;
    handler._phoneRingingScreen = scene.phone.root;
    handler._soundPhone = scene.soundPhone;
    handler._orlithCinematicScreen = scene.orlith.root;
    // The delays of the three cinematics differ (1, 2 and 3), so one started with another's delay
    // would show up at the wrong time.
    handler._timeToActivateEventOrlithCinematic = 1;
    handler._elizabethFireplaceCinematicScreen = scene.fireplace.root;
    handler._timeToActivateEventElizabethFireplaceCinematic = 2;
    handler._elizabethCinematicScreen = scene.elizabeth.root;
    handler._timeToActivateEventElizabethCinematic = 3;

    for (int i = 1; i <= 4; ++i) {
        // Index i - 1 of orderedVoices and of the handler's list hold the same asset: i = 1 makes
        // "Voice 1", paired with "VoiceLetter1", and i = 4 ends with "VoiceLetter4".
        SimpleAudio& voice = MakeVoice("Voice " + std::to_string(i), 3);
        scene.orderedVoices.push_back(&voice);
        handler._otherLettersAudioClipsOrder.push_back({&voice, "VoiceLetter" + std::to_string(i)});
    }
    // These two have handler fields of their own and are not added to orderedVoices, which keeps
    // the four from the loop.
    handler._letterP_AudioClip = &MakeVoice("Voice P", 2);
    handler._letterE2_AudioClip = &MakeVoice("Voice E2", 2);
    // The ids carry on from the loop's four, and are looked up by the letter's text name instead
    // of by order.
    handler._voicesAndLettersMatches = {{"LetterPText", "VoiceLetter5"}, {"LetterE2Text", "VoiceLetter6"}};
    // Paired by index with trackIds: "VoiceLetter2" gets 4 s and "VoiceLetter5" gets 5 s, while
    // "VoiceLetter1" and "VoiceLetter6" get no track. No length equals another or the 3 s and 2 s
    // of the voices, so a measured duration tells which clip set it.
    const float trackLengths[] = {4, 6, 8, 5};
    const char* trackIds[] = {"VoiceLetter2", "VoiceLetter3", "VoiceLetter4", "VoiceLetter5"};
    for (int i = 0; i < 4; ++i) {
        SimpleAudio& track = MakeVoice(std::string("Track ") + trackIds[i], trackLengths[i]);
        scene.tracks.push_back(&track);
        handler._eventsMatches.push_back({&track, trackIds[i]});
    }
    scene.handler = &handler;
    return scene;
}

// Asking twice for one name gives the same Item, returned as it is found; name and type are set
// only when it is first created.
inline Item& MakeLetter(const std::string& itemName) {
    if (auto* made = engine::Assets::Find<Item>(itemName)) {
        return *made;
    }
    auto& item = engine::Assets::Create<Item>(itemName);
    item.itemName = itemName;
    item.type = ItemType::LETTER;
    return item;
}

// As the item-collected screen does it: the dialog bar is asked to show the letter, then the letter
// enters the inventory.
inline void Collect(GameScene& scene, const std::string& itemName) {
    // The bar comes first so that whatever AddItem sets off runs after the bar has been told of
    // the letter.
    Must(scene.bar).DialogUpdate(itemName);
    Must(scene.inventory).AddItem(&MakeLetter(itemName));
}

}  // namespace cinematics_testing
