// "Haunted - Mirror": a cracked mirror where a black silhouette flashes when the camera comes
// close. After Elizabeth's story has been told, her four treasures go back in the order the diary
// gives (the mirror shows them backwards), which ends the mirror's event.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/LocalizedAudio.h"
#include "game/enigmas/MirrorELV.h"
#include "game/enigmas/MirrorEnigma.h"
#include "game/enigmas/SilhouetteTrigger.h"

namespace lumora::content::haunted {

namespace {

namespace gameplay = Tarvix::Lumora;
using Tarvix::Lumora::Tools::Localisation::Lang;

// Touches pass through the volume in front of the glass.
constexpr int kIgnoreRaycastLayer = 2;

// Looks up one clip name once per language and stores the eight results in a single LocalizedAudio
// asset. The fields are named in their own way (enUS, frFR, then plain codes), so each one is
// paired by hand with its Lang; a swapped pair would compile and speak the wrong language.
gameplay::Audio::LocalizedAudio& GhostVoice() {
    auto& voice = engine::Assets::Create<gameplay::Audio::LocalizedAudio>("vo_ghost");
    voice.enUS = &Voice(Lang::en, "vo_ghost");
    voice.frFR = &Voice(Lang::fr, "vo_ghost");
    voice.de = &Voice(Lang::de, "vo_ghost");
    voice.it = &Voice(Lang::it, "vo_ghost");
    voice.ko = &Voice(Lang::ko, "vo_ghost");
    voice.jp = &Voice(Lang::jp, "vo_ghost");
    voice.es = &Voice(Lang::es, "vo_ghost");
    voice.cn = &Voice(Lang::cn, "vo_ghost");
    return voice;
}

// Hangs the whole apparition below "MirrorGhost", whose MirrorELV receives pointers to the parts
// made here: the silhouette's renderer, the trigger volume, the voice, the sounds and Elisabeth's
// figure.
void BuildGhost(engine::Entity& content) {
    engine::Entity& ghost = engine::Entity::Create("MirrorGhost", &content);
    ghost.AddComponent<gameplay::Audio::AudioPlayer>();
    auto& elv = ghost.AddComponent<gameplay::MirrorELV>();
    engine::Entity& silhouette = engine::Entity::Create("Silhouette", &ghost);
    // The glass lies at z 0, so this small offset keeps the two pictures from sharing one depth.
    silhouette.transform().SetLocalPosition({0, 0, -0.002f});
    auto& shadow = silhouette.AddComponent<engine::SpriteRenderer>();
    shadow.sprite = &WorldPicture("prop_mirror_silhouette", {0.06f, 0.14f}, {0, 0, 0, 1});
    // The picture itself is opaque black; the zero alpha here makes the silhouette start unseen
    // although its entity is active.
    shadow.color = {0, 0, 0, 0};
    elv._silhouette = &shadow;
    elv._silhouetteSpawnSound = &Sound("sfx_silhouette");
    elv._voice = &GhostVoice();
    elv._soundExit = &Sound("sfx_ghost_exit");
    // Must be spelt as the trigger declared on the controller below, or the transition out of
    // "Idle" cannot be fired by this name.
    elv._exitMirrorTriggerName = "exitMirror";

    // The box is 0.6 wide and high against a glass of 0.12 by 0.2, so it covers the glass
    // entirely; on an ordinary layer it would take the touches meant for the mirror.
    engine::Entity& volume = engine::Entity::Create("SilhouetteVolume", &ghost);
    volume.layer = kIgnoreRaycastLayer;
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 0.6f, 0.4f};
    box.isTrigger = true;
    elv._trigger = &volume.AddComponent<gameplay::SilhouetteTrigger>();

    // She never steps out in this house; her animator is kept for the silhouette's part.
    engine::Entity& elisabeth = Prop("Elisabeth", &ghost, "prop_elisabeth_ghost", {0, 0, -0.01f},
                                     {0.06f, 0.14f}, {0.8f, 0.85f, 0.9f, 0.6f});
    // "Idle" waits for the trigger, "ExitMirror" plays its clip once, and "Floating" has no
    // transition, so it is the last state.
    auto& exit = engine::Assets::Create<engine::AnimatorController>("ElisabethHaunted");
    exit.AddTrigger("exitMirror");
    exit.AddState("Idle").AddTransition("ExitMirror").When("exitMirror");
    auto& stepping = engine::Assets::Create<engine::AnimationClip>("ElisabethHaunted ExitMirror");
    stepping.length = 4;
    // The event stands at the very end of the 4 second clip, the same moment at which exit time 1
    // leaves for "Floating". If the length changes, this time has to change with it.
    stepping.AddEvent(4.0f, "OnEndAnim");
    exit.AddState("ExitMirror", &stepping).AddTransition("Floating").WithExitTime(1);
    exit.AddState("Floating");
    Animate(elisabeth, exit);
    elisabeth.SetActive(false);
    elv._elisabeth = &elisabeth;
}

// Makes the puzzle's view and hands MirrorEnigma its sounds, slots and tokens.
void BuildMemoriesView() {
    auto built = BuildPuzzleView<gameplay::MirrorEnigma>(
        {.puzzle = "MirrorEnigma", .sceneName = "Haunted - Mirror", .closeButton = "MirrorCloseButton"});
    gameplay::MirrorEnigma& mirror = *built.puzzle;
    mirror._solution = &Sound("sfx_mirror_chime");
    mirror._failed = &Sound("sfx_mirror_crack");
    Centred(MakeLocalizedLabel("MirrorEnigmaInstruction", *built.view, "MirrorEnigmaInstruction").entity(),
            {0, 550}, {900, 120});
    // Memory1 moon, Memory2 key, Memory3 rose, Memory4 raven; backwards from the diary's "rose,
    // moon, raven, key": key, raven, moon, rose.
    const TokenBoard board = BuildTokenBoard(
        *built.view,
        {.panel = "MemoryPanel",
         .tray = "MemoryTray",
         .slotPrefix = "MemorySlot",
         .tokenPrefix = "Memory",
         .expected = {2, 4, 1, 3},
         .pictures = {"spr_memory_moon", "spr_memory_key", "spr_memory_rose", "spr_memory_raven"}});
    // Slots go over in the board's order, the order in which `expected` is written: the first slot
    // wants token 2, the second token 4, then 1 and 3.
    for (auto* slot : board.slots) {
        mirror._tokenSlots.emplace_back(slot);
    }
    for (auto* token : board.tokens) {
        mirror._tokens.emplace_back(token);
    }
}

}  // namespace

// The root comes first because the glass and the ghost are its children; the puzzle's view is
// built apart from it.
void BuildMirror() {
    engine::Entity& content = BuildPlaceContent("Mirror", "HauntedMirror");
    engine::Entity& glass =
        Prop("Mirror", &content, "place_haunted_mirror", {0, 0, 0}, {0.12f, 0.2f}, {0.55f, 0.6f, 0.65f, 1});
    // Both conditions must hold for the view to open. Before the story is told the first fails,
    // and once the event is done the second does; either way the click falls back to the text.
    Touchable(glass,
              &MakeInteraction("Mirror click",
                               {{{FC(Flag::ElizabethCinematicShown, true), FC(Flag::MirrorEventDone, false)},
                                 OpenView("MirrorEnigma")}},
                               {Text("Haunted - Mirror")}),
              nullptr, {0.12f, 0.2f, 0.02f});
    BuildGhost(content);
    BuildMemoriesView();
}

}  // namespace lumora::content::haunted
