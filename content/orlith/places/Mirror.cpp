// "Orlith - Mirror": a silhouette flashes in the glass when the phone comes close; once the first
// four letters are found Elizabeth steps out and tells the order of her memories, which, put back
// in order, end the mirror's event.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/MirrorAnimEvent.h"
#include "game/enigmas/MirrorELV.h"
#include "game/enigmas/MirrorEnigma.h"
#include "game/enigmas/SilhouetteTrigger.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::MirrorEnigma;

// Builds the puzzle in which the memories are put in order. The token board makes the slots and
// tokens, and the puzzle then gets both lists.
void BuildMemoriesView() {
    auto built = BuildPuzzleView<MirrorEnigma>(
        {.puzzle = "MirrorEnigma", .sceneName = "Orlith - Mirror", .closeButton = "MirrorCloseButton"});
    MirrorEnigma& memories = *built.puzzle;
    memories._solution = &Sound("sfx_mirror_chime");
    memories._failed = &Sound("sfx_mirror_crack");
    Caption("MirrorInstruction", *built.view, "MirrorEnigmaInstruction", {0, 550});
    // Her cradle, her music box, her doll, her candle.
    const TokenBoard board = BuildTokenBoard(
        *built.view,
        {.panel = "MemoryPanel",
         .tray = "MemoryTray",
         .slotPrefix = "MemorySlot",
         .tokenPrefix = "Memory",
         .expected = {1, 3, 2, 4},
         .pictures = {"spr_memory_cradle", "spr_memory_doll", "spr_memory_musicbox", "spr_memory_candle"}});
    // Tokens are numbered from 1 in the order of the pictures, and each expected entry names the
    // token for one slot. Slot 2 expects 3, the music box, and slot 3 expects 2, the doll.
    // Reordering the pictures therefore means changing the expected numbers too.
    memories._tokenSlots.assign(board.slots.begin(), board.slots.end());
    memories._tokens.assign(board.tokens.begin(), board.tokens.end());
}

}  // namespace

// Two parts share the content root: the glass, which the player touches, and the ghost, which
// reacts to the phone's approach. They are tied by flags rather than by references.
void BuildMirror() {
    engine::Entity& content = BuildPlaceContent("Mirror", "OrlithMirror");
    engine::Entity& mirror =
        Prop("Mirror", &content, "place_orlith_mirror", {0, 0, 0}, {0.14f, 0.22f}, {0.55f, 0.6f, 0.65f, 1});
    // The puzzle can be opened after Elizabeth's scene has been shown and until the mirror's event
    // is done. Before and after that, a touch gives the text.
    Touchable(mirror,
              &MakeInteraction("Mirror click",
                               {{{FC(Flag::ElizabethCinematicShown, true), FC(Flag::MirrorEventDone, false)},
                                 OpenView("MirrorEnigma")}},
                               {Text("Orlith - Mirror")}),
              nullptr, {0.14f, 0.22f, 0.02f});

    // The parent of all the ghost's parts. The audio player and MirrorELV are placed here rather
    // than on Elisabeth, who starts inactive.
    engine::Entity& ghostEntity = engine::Entity::Create("MirrorGhost", &content);
    engine::Entity& silhouette = Prop("Silhouette", &ghostEntity, "prop_silhouette", {0, 0.02f, -0.005f},
                                      {0.08f, 0.16f}, {0, 0, 0, 1});
    engine::Entity& volume = engine::Entity::Create("SilhouetteVolume", &ghostEntity);
    // With a depth of 0.4 centred at -0.2, the volume reaches from the glass at 0 out to -0.4, so
    // it lies wholly in front of the mirror.
    volume.transform().SetLocalPosition({0, 0, -0.2f});
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 0.6f, 0.4f};
    // A trigger reports what enters it without blocking it, which is what a test of closeness
    // needs.
    box.isTrigger = true;
    auto& trigger = volume.AddComponent<Tarvix::Lumora::SilhouetteTrigger>();

    engine::Entity& elisabeth = Prop("Elisabeth", &ghostEntity, "prop_elisabeth_ghost", {0, 0, -0.03f},
                                     {0.1f, 0.2f}, {0.8f, 0.85f, 0.95f, 0.7f});
    // OnEndAnim is set at 4.0, the full length of ExitMirror, so it comes as she has finished
    // stepping out and before she floats. Keep the two numbers equal.
    Animate(elisabeth, Sequence("Elisabeth", "exitMirror",
                                {{"Idle"}, {"ExitMirror", 4, {{4.0f, "OnEndAnim"}}}, {"Floating"}}));
    elisabeth.AddComponent<MirrorAnimEvent>();
    // She stays hidden until MirrorELV, which holds a reference to her, brings her out.
    elisabeth.SetActive(false);

    ghostEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& ghost = ghostEntity.AddComponent<Tarvix::Lumora::MirrorELV>();
    ghost._silhouette = silhouette.GetComponent<engine::SpriteRenderer>();
    ghost._silhouetteSpawnSound = &Sound("sfx_silhouette");
    ghost._trigger = &trigger;
    ghost._elisabeth = &elisabeth;
    // Must be the same string as the trigger given to her Sequence above. If they differ, she
    // stays in Idle and the event at the end of ExitMirror is not reached.
    ghost._exitMirrorTriggerName = "exitMirror";
    ghost._voice = &VoiceAsset("vo_ghost");
    ghost._soundExit = &Sound("sfx_ghost_exit");

    BuildMemoriesView();
}

}  // namespace lumora::content::orlith
