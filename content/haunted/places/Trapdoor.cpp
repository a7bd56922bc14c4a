// "Haunted - Trapdoor": a hatch under a silver padlock. Unlocked, the hatch lights the letters held
// whenever it is seen; once all six are held it opens over the thing knocking underneath, and the
// final view (in the main scene) offers the way down and out.

#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/core/Find.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedTrapdoorLettersHighlighter.h"
#include "game/enigmas/LettersChecker.h"
#include "game/enigmas/TrapdoorEvents.h"
#include "game/ui/InventoryScreen.h"

namespace lumora::content::haunted {

namespace {

// "E2" stands for the second E: names are built from these strings, and two plain "E" entries
// would give two entities the same name.
constexpr const char* kLetters[] = {"E", "S", "C", "A", "P", "E2"};

// Opening hangs on a bool and not a trigger. The states then run on by exit time to "OpenIdle",
// which has no transition, so clearing "Open" does not close the hatch again.
engine::AnimatorController& HatchAnimator() {
    auto& controller = engine::Assets::Create<engine::AnimatorController>("HatchAnimator");
    controller.AddBool("Open");
    controller.AddState("Closed").AddTransition("Opening").When("Open");
    auto& opening = engine::Assets::Create<engine::AnimationClip>("HatchAnimator Opening");
    opening.length = 3;
    // All four times must stay within the 3 second length, or the later sounds would be cut off
    // with the clip.
    opening.AddEvent(0.2f, "Knock").AddEvent(0.8f, "Smash").AddEvent(1.4f, "Rattle").AddEvent(2.0f, "Gurgle");
    controller.AddState("Opening", &opening).AddTransition("Opened").WithExitTime(1);
    auto& opened = engine::Assets::Create<engine::AnimationClip>("HatchAnimator Opened");
    opened.length = 1;
    // By clip times, the gurgle begun at 2.0 of "Opening" is stopped 1.1 seconds later, and the
    // final enigma is launched 4 seconds after the opening starts, at the very end of this clip.
    opened.AddEvent(0.1f, "StopGurgle").AddEvent(1.0f, "LaunchFinalEnigma");
    controller.AddState("Opened", &opened).AddTransition("OpenIdle").WithExitTime(1);
    controller.AddState("OpenIdle");
    return controller;
}

}  // namespace

// Lays out the boards, the padlock and the hatch. The hatch is complete from the start but hidden,
// and the padlock's drop interaction is what acts on its mechanism.
void BuildTrapdoor() {
    engine::Entity& content = BuildPlaceContent("Trapdoor", "HauntedTrapdoor");
    // The inventory screen is in the main scene, which is always loaded first.
    content.AddComponent<HauntedTrapdoorLettersHighlighter>()._inventoryScreen =
        engine::FindObjectOfType<InventoryScreen>();
    Prop("TrapdoorBoards", &content, "place_haunted_trapdoor", {0, 0, 0.01f}, {0.2f, 0.2f},
         {0.3f, 0.2f, 0.12f, 1});

    engine::Entity& padlock = Prop("Padlock", &content, "prop_silver_padlock", {0, -0.06f, 0}, {0.04f, 0.05f},
                                   {0.75f, 0.75f, 0.8f, 1});
    // A click only gives the text; the silver key has to be dropped on the padlock. Destroy comes
    // last, after the key is used up, the mechanism toggled and the sound played.
    Touchable(padlock, &MakeInteraction("Padlock click", {{{}, {Text("Haunted - Trapdoor")}}}),
              &MakeInteraction("Padlock drop", {{{Use(GameItem("SilverKey"))},
                                                 {Lost(GameItem("SilverKey")), Toggle("HatchMechanism"),
                                                  PlaySound("sfx_unlock"), Destroy()}}}),
              {0.04f, 0.05f, 0.02f});

    // The padlock's Toggle finds this entity by name, so both strings must agree. It stays active
    // itself; only the hatch below it starts hidden.
    engine::Entity& mechanism = engine::Entity::Create("HatchMechanism", &content);
    engine::Entity& hatch =
        Prop("Hatch", &mechanism, "prop_hatch", {0, 0.02f, -0.002f}, {0.16f, 0.14f}, {0.25f, 0.15f, 0.1f, 1});
    auto& checker = hatch.AddComponent<LettersChecker>();
    hatch.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& events = hatch.AddComponent<TrapdoorEvents>();
    events._knockClip = &Sound("sfx_knock");
    events._smashClip = &Sound("sfx_smash");
    events._gurgleClip = &Sound("sfx_gurgle");
    events._rattleClip = &Sound("sfx_chains");
    // Forgets its state when hidden: a hatch hidden half-way opens again from the start.
    Animate(hatch, HatchAnimator()).keepAnimatorStateOnDisable = false;
    // Six letters 0.024 apart run from -0.06 to 0.06, centred on the hatch and inside its width of
    // 0.16.
    float x = -0.06f;
    // Each pass adds one particle entity and one carved letter to the checker, so equal indices in
    // its two lists mean the same letter, in the order of kLetters.
    for (const std::string letter : kLetters) {
        engine::Entity& particle = engine::Entity::Create("TrapParticle" + letter, &hatch);
        particle.transform().SetLocalPosition({x, 0.04f, -0.004f});
        particle.AddComponent<engine::ParticleSystem>();
        particle.SetActive(false);
        checker._particles.emplace_back(&particle);
        engine::Entity& carved = engine::Entity::Create("Letter" + letter, &hatch);
        // "E2" is carved as a plain "E". The position goes to the word and not to its parent,
        // which serves only to show or hide it; `false` keeps the letter from being looked up as a
        // text key.
        WrittenWord("Carved" + letter, carved, letter == "E2" ? "E" : letter, {x, 0, -0.004f}, false);
        carved.SetActive(false);
        checker._letters.emplace_back(&carved);
        x += 0.024f;
    }
    // Done last, once every component and child is in place. While the hatch is inactive, nothing
    // below it is shown, whatever the state of the single letters.
    hatch.SetActive(false);
}

}  // namespace lumora::content::haunted
