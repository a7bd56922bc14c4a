// The story's side of a main game scene: the game clock, the handler that plays each letter's voice
// and starts the cinematics and scares, and the screens they show.

#include <string>

#include "content/builders/GameSceneParts.h"
#include "content/builders/PlaceKit.h"
#include "content/builders/StoryAudio.h"
#include "content/builders/StoryScreens.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "game/ar/AutoTrackerCanvas.h"
#include "game/ar/TrackerCanvas.h"
#include "game/audio/AudioPlayer.h"
#include "game/cinematics/CardPlayer.h"
#include "game/cinematics/CinematicEvent.h"
#include "game/cinematics/InGameEventCloser.h"
#include "game/cinematics/MatchImageCardDurationToLocalizedAudioClipDuration.h"
#include "game/cinematics/TrackerCanvasCardPlayerLinker.h"
#include "game/core/TimeManagerToGameManager.h"
#include "game/core/TimeManagerToTextField.h"
#include "game/localisation/LocalizedData.h"
#include "game/timer/TimeManager.h"

namespace lumora::content::game_scene {
namespace {

using namespace story_screens;

using Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData;

// The units of the finishing time, in each language.
LocalizedStringData& Unit(const std::string& name, const char* en, const char* de, const char* fr,
                          const char* it, const char* ko, const char* jp, const char* es, const char* cn) {
    // Looks the unit up by name first. When it is found, the strings passed in are ignored, so
    // changed wording has no effect on an asset that already exists under that name.
    if (auto* found = engine::Assets::Find<LocalizedStringData>(name)) {
        return *found;
    }
    auto& unit = engine::Assets::Create<LocalizedStringData>(name);
    unit._en = en;
    unit._de = de;
    unit._fr = fr;
    unit._it = it;
    unit._ko = ko;
    unit._jp = jp;
    unit._es = es;
    unit._cn = cn;
    return unit;
}

// The key is used in two places: as the text a voice is paired with in the handler, and as the
// subtitle key of a cinematic screen. Both must come out identical, for example "VoiceLetter3" for
// 3.
std::string VoiceLetter(int n) {
    return "VoiceLetter" + std::to_string(n);
}

// Names the sound that belongs to the same number: 3 gives "vo_letter3", to go with
// "VoiceLetter3".
std::string VoiceClip(int n) {
    return "vo_letter" + std::to_string(n);
}

// A cinematic screen: the subtitle first (its text is the key it receives), then its cards.
engine::Entity& CinematicScreen(engine::Entity& parent, const std::string& name, bool elizabeth,
                                const std::string& subtitleKey) {
    engine::Entity& screen = engine::Entity::Create(name, &parent);
    Stretch(screen);
    screen.AddComponent<TrackerCanvas>();
    auto& linker = screen.AddComponent<TrackerCanvasCardPlayerLinker>();
    linker._autoDisable = false;
    linker._autoEnable = true;
    screen.AddComponent<CardPlayer>();
    // The screens differ in one component only: the flag picks the Elizabeth events or the letter
    // events, never both.
    if (elizabeth) {
        screen.AddComponent<ElizabethCinematicEvents>();
    } else {
        screen.AddComponent<LetterCinematicEvents>();
    }
    screen.AddComponent<InGameEventCloser>();
    engine::Text& subtitle = MakeLocalizedLabel("Subtitle", screen, subtitleKey, 44);
    engine::RectTransform& rect = Stretch(subtitle.entity());
    // Bringing the upper anchor down to the bottom edge makes the height independent of the
    // screen: 240 is then the real height, while -80 still trims the full width, for instance from
    // 1080 to 1000.
    rect.anchorMax = {1, 0};
    rect.anchoredPosition = {0, 420};
    rect.sizeDelta = {-80, 240};
    // Switched off last, after the components and the subtitle are in place. The cards are added
    // by the caller to a screen that is already inactive.
    screen.SetActive(false);
    return screen;
}

// Adds the picture as "Card1", so it goes in ahead of any card the caller adds afterwards, as the
// Elizabeth screen does with its film.
void AddCinematicCard(engine::Entity& screen, const std::string& picture) {
    ImageCard& card = AddImageCard(screen, "Card1", Picture(picture, 540, 960), 10);
    card.entity().AddComponent<MatchImageCardDurationToLocalizedAudioClipDuration>();
}

// A scare: its picture, its text and the button that closes it.
engine::Entity& ScareScreen(engine::Entity& parent, InGameEventHandler& handler, const std::string& name,
                            const std::string& picture, const std::string& textKey,
                            const std::string& close) {
    engine::Entity& screen = engine::Entity::Create(name, &parent);
    Stretch(screen);
    screen.AddComponent<TrackerCanvas>();
    screen.AddComponent<AutoTrackerCanvas>();
    screen.AddComponent<InGameEventCloser>();
    // White leaves the picture's own colours unchanged. The picture is created before the text and
    // the button, so they come later among the children and lie over it.
    MakeImage(name + "Picture", screen, {1, 1, 1, 1}).sprite = &Picture(picture, 540, 960);
    Centred(MakeLocalizedLabel(name + "Text", screen, textKey, 60).entity(), {0, 500}, {900, 200});
    engine::Button& button = MakeButton(close, screen, {0, -500}, {340, 130}, "ScareClose");
    // Every scare closes through the handler, not by switching itself off, so the handler must
    // exist before the screens are built.
    button.onClick.AddPersistentListener(&handler, &InGameEventHandler::HideScreen);
    screen.SetActive(false);
    return screen;
}

}  // namespace

void BuildTimeManager(engine::Text& timerText) {
    using namespace Tarvix::Lumora::Timer;
    // The clock and the two components that pass its time on share this one entity; the text field
    // is the only link to the interface.
    engine::Entity& entity = engine::Entity::Create("TimeManager");
    auto& clock = entity.AddComponent<TimeManager>();
    clock._gameTime = 60;
    // Spacing is part of the unit strings, since it differs by language: set directly after the
    // figures, the English pair reads "12 min 30 s" and the Japanese pair "12分30秒".
    clock._minutesUnit =
        &Unit("MinutesUnit", " min ", " Min. ", " min ", " min ", "분 ", "分", " min ", "分");
    clock._secondsUnit = &Unit("SecondsUnit", " s", " Sek.", " s", " s", "초", "秒", " s", "秒");
    entity.AddComponent<TimeManagerToGameManager>();
    entity.AddComponent<TimeManagerToTextField>()._textField = &timerText;
}

InGameEventHandler& BuildEventHandler() {
    engine::Entity& entity = engine::Entity::Create("InGameEventHandler");
    entity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& handler = entity.AddComponent<InGameEventHandler>();
    handler._soundMirror = &Sound("sfx_mirror_break");
    handler._soundClock = &Sound("sfx_clock_strike");
    handler._soundPhone = &Sound("sfx_phone_burst");
    // The scares get a delay of 5, unlike the cinematics, which get 0.
    handler._timeToActivateEventMirror = 5;
    handler._timeToActivateEventClock = 5;
    handler._timeToActivateEventPhone = 5;
    // Each cinematic comes with the voice that started it.
    handler._timeToActivateEventElizabethCinematic = 0;
    handler._timeToActivateEventElizabethFireplaceCinematic = 0;
    handler._timeToActivateEventOrlithCinematic = 0;
    // Voices 1 to 4 go into the ordered list, and the order of pushing is the order of the list:
    // the first entry is "vo_letter1" with "VoiceLetter1". Voices 5 and 6 are left out because
    // they have fields of their own below.
    for (int n = 1; n <= 4; ++n) {
        handler._otherLettersAudioClipsOrder.push_back({&story_audio::Spoken(VoiceClip(n)), VoiceLetter(n)});
    }
    handler._letterP_AudioClip = &story_audio::Spoken(VoiceClip(5));
    handler._letterE2_AudioClip = &story_audio::Spoken(VoiceClip(6));
    // This list takes all six voices, the two separate ones included, so any of these clips can be
    // matched to its key.
    for (int n = 1; n <= 6; ++n) {
        handler._eventsMatches.push_back({&story_audio::Spoken(VoiceClip(n)), VoiceLetter(n)});
    }
    // The numbers here must agree with the clips set above: 5 belongs to P and 6 to E2.
    // Renumbering a voice means changing both places.
    handler._voicesAndLettersMatches = {{"LetterPText", "VoiceLetter5"}, {"LetterE2Text", "VoiceLetter6"}};
    return handler;
}

void BuildEventScreens(InGameEventHandler& handler, const std::string& pictureSuffix) {
    engine::Entity& screens = MakeCanvas("EventScreens", kEventScreensSortingOrder).entity();

    // The subtitle key carries the number of the voice behind the cinematic: 2 here, 3 for the
    // fireplace and 4 for Elizabeth. It is the same key the handler pairs with "vo_letter2", so
    // sound and subtitle stay together.
    engine::Entity& orlith = CinematicScreen(screens, "OrlithCinematicScreen", false, VoiceLetter(2));
    AddCinematicCard(orlith, "img_cine_orlith" + pictureSuffix);
    handler._orlithCinematicScreen = &orlith;

    engine::Entity& fireplace = CinematicScreen(screens, "FireplaceCinematicScreen", false, VoiceLetter(3));
    AddCinematicCard(fireplace, "img_cine_fireplace" + pictureSuffix);
    handler._elizabethFireplaceCinematicScreen = &fireplace;

    engine::Entity& elizabeth = CinematicScreen(screens, "ElizabethCinematicScreen", true, VoiceLetter(4));
    AddCinematicCard(elizabeth, "img_cine_elizabeth" + pictureSuffix);
    // The only cinematic with a second card: the still picture comes first, then the film, whose
    // name takes the suffix too, as in "vid_elizabeth_mirror_h".
    AddVideoCard(elizabeth, "Card2", Film("vid_elizabeth_mirror" + pictureSuffix, 8));
    handler._elizabethCinematicScreen = &elizabeth;

    // The handler goes in twice over: it keeps the screen returned here, and the screen's close
    // button calls back into it.
    handler._brokenMirroScreen =
        &ScareScreen(screens, handler, "BrokenMirrorScreen", "img_scare_mirror" + pictureSuffix,
                     "ScareMirrorText", "BrokenMirrorCloseButton");
    handler._clockChimingScreen =
        &ScareScreen(screens, handler, "ClockChimingScreen", "img_scare_clock" + pictureSuffix,
                     "ScareClockText", "ClockChimingCloseButton");
    handler._phoneRingingScreen =
        &ScareScreen(screens, handler, "PhoneRingingScreen", "img_scare_phone" + pictureSuffix,
                     "ScarePhoneText", "PhoneRingingCloseButton");
}

}  // namespace lumora::content::game_scene
