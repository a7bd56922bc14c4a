// "Orlith - Trapdoor": the hatch where HIS heart sleeps. Once the doll is drowned, touching the lid
// wakes the monster; the music box held out to it while it casts dissolves it, and the game ends.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/Dissolver.h"
#include "game/enigmas/TrapdoorEvents.h"
#include "game/gameplay/catalogue/AnimationReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"

namespace lumora::content::orlith {

namespace {

namespace lumora_game = Tarvix::Lumora;

// Events are pairs of a time in seconds and a function name. The names are plain strings, so a
// renamed handler has to be renamed in the lists below as well.
engine::AnimationClip& Clip(const std::string& name, float seconds,
                            const std::vector<std::pair<float, std::string>>& events, bool loop = false) {
    auto& clip = engine::Assets::Create<engine::AnimationClip>("MonsterAnimator " + name);
    clip.length = seconds;
    clip.loop = loop;
    for (const auto& [time, function] : events) {
        clip.AddEvent(time, function);
    }
    return clip;
}

// The monster's body: unseen under the hatch until it emerges, rising into sight; seen from then on
// (its dissolve fades it through its material).
engine::AnimationClip& Hidden(engine::AnimationClip& clip) {
    // Channel 3 of the colour is alpha. The path is the name of the child entity that
    // BuildTrapdoor creates under the animated monster, so the two names must agree.
    clip.SetCurve("MonsterBody", engine::AnimatedProperty::Color, 3,
                  engine::AnimationCurve::Constant(0, 1, 0));
    return clip;
}

// Used by the states from Casting onwards, so that each of them writes the alpha itself and does
// not depend on what Rising left behind.
engine::AnimationClip& Seen(engine::AnimationClip& clip) {
    clip.SetCurve("MonsterBody", engine::AnimatedProperty::Color, 3,
                  engine::AnimationCurve::Constant(0, 1, 1));
    return clip;
}

// The alpha takes a fixed 1.5 s, while the climb along y takes the whole clip. With the 3 s of
// Emerging, the body is fully opaque at 1.5 s but still at -0.025, halfway up. A clip shorter than
// 1.5 s would end before the body is opaque.
engine::AnimationClip& Rising(engine::AnimationClip& clip) {
    clip.SetCurve("MonsterBody", engine::AnimatedProperty::Color, 3,
                  engine::AnimationCurve::Linear(0, 0, 1.5f, 1));
    clip.SetCurve("MonsterBody", engine::AnimatedProperty::LocalPosition, 1,
                  engine::AnimationCurve::Linear(0, -0.05f, clip.length, 0));
    return clip;
}

// Sleeping until woken; it knocks, emerges, casts its spell and waits for the music box; dissolved,
// it leaves, and its last event shows the farewell.
engine::AnimatorController& MonsterAnimation() {
    // The states form a single line with no way back. Awaken starts it, the clips' own lengths
    // carry it to Waiting, and from there it needs Dissolved and then Exit. No transition reads
    // HasUsedSpell; it is there for the condition on the music box in BuildTrapdoor.
    auto& controller = engine::Assets::Create<engine::AnimatorController>("MonsterAnimator");
    controller.AddTrigger("Awaken");
    controller.AddTrigger("Exit");
    controller.AddBool("Dissolved");
    controller.AddBool("HasUsedSpell");
    controller.AddState("Sleeping", &Hidden(Clip("Sleeping", 1, {}, true)))
        .AddTransition("Knocking")
        .When("Awaken");
    // Exit time 1 means the end of the clip, so the two knocks and the smash, the last at 1.6 s,
    // come before the change at 2 s. An event moved past the clip's length would not be reached.
    controller
        .AddState("Knocking",
                  &Hidden(Clip("Knocking", 2, {{0.2f, "Knock"}, {0.9f, "Knock"}, {1.6f, "Smash"}})))
        .AddTransition("Emerging")
        .WithExitTime(1);
    controller.AddState("Emerging", &Rising(Clip("Emerging", 3, {{0.5f, "Rattle"}, {1.5f, "GurgleLoop"}})))
        .AddTransition("Casting")
        .WithExitTime(1);
    controller
        .AddState("Casting",
                  &Seen(Clip("Casting", 2,
                             {{0.5f, "MagicSpell"}, {1.8f, "HasUsedSpell"}, {2.0f, "RequireMusicBox"}})))
        .AddTransition("Waiting")
        .WithExitTime(1);
    // Loops because nothing limits how long the player takes; only the Dissolved parameter ends
    // it.
    controller.AddState("Waiting", &Seen(Clip("Waiting", 1, {}, true)))
        .AddTransition("Dissolved")
        .When("Dissolved");
    // Does not loop, so its event comes once, at 0.9 s. The state is then held until Exit is set,
    // however long that takes.
    controller.AddState("Dissolved", &Seen(Clip("Dissolved", 1, {{0.9f, "ExitAnimator"}})))
        .AddTransition("Gone")
        .When("Exit");
    controller.AddState("Gone", &Seen(Clip("Gone", 1, {{1.0f, "LaunchFinalEnigma"}})));
    return controller;
}

}  // namespace

// The animator sits on the monster, with the body and the lid as its children. This lets the clips
// address the body by name and lets a touch on the lid reach the animator through its parent.
void BuildTrapdoor() {
    engine::Entity& content = BuildPlaceContent("Trapdoor", "OrlithTrapdoor");
    // The monster rises above the hatch, whose lid lies below it, each in reach of its own touch.
    engine::Entity& monster = engine::Entity::Create("Monster", &content);
    monster.transform().SetLocalPosition({0, 0.05f, 0});
    monster.AddComponent<lumora_game::Audio::AudioPlayer>();
    Animate(monster, MonsterAnimation());

    engine::Entity& body = engine::Entity::Create("MonsterBody", &monster);
    auto& renderer = body.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = &WorldPicture("prop_monster", {0.12f, 0.08f}, {0.1f, 0.12f, 0.08f, 1});
    // Starts as the Hidden clips keep it, so the body does not show before the animator first
    // writes the alpha.
    renderer.color.a = 0;
    auto& flesh = engine::Assets::Create<engine::Material>("mat_monster");
    flesh.SetFloat("_DissolveValue", 0);
    renderer.SetSharedMaterial(&flesh);

    auto& dissolver = monster.AddComponent<Dissolver>();
    dissolver._renderers = {&renderer};
    dissolver._timeToDissolve = 5;
    dissolver._timeToExit = 22;
    dissolver._dissolveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    dissolver._monsterToggler = &body;

    auto& events = monster.AddComponent<TrapdoorEvents>();
    events._knockClip = &Sound("sfx_knock");
    events._smashClip = &Sound("sfx_smash");
    events._gurgleClip = &Sound("sfx_gurgle");
    events._rattleClip = &Sound("sfx_chains");
    events._spellClip = &Sound("sfx_spell");
    events._dyingClip = &Sound("sfx_monster_dies");

    // Holds the music box back until the spell is cast. Casting has its HasUsedSpell event at 1.8
    // s of 2 s, so a box dropped while the monster knocks or emerges matches no branch and is not
    // lost.
    auto& spellCast =
        engine::Assets::Create<lumora_game::AnimatorCheckBool>("AnimatorCheckBool(HasUsedSpell,T)");
    spellCast.boolName = "HasUsedSpell";
    spellCast.isTrue = true;
    Touchable(
        monster, &MakeInteraction("Monster click", {{{}, {Text("Orlith - Trapdoor")}}}),
        &MakeInteraction("Monster drop",
                         {{{Use(GameItem("MusicBox")), &spellCast},
                           {FS(Flag::MusicBoxUsed, true), Lost(GameItem("MusicBox")),
                            &engine::Assets::Create<lumora_game::DissolveMonster>("DissolveMonster")}}}),
        {0.12f, 0.08f, 0.02f});

    // The lid is placed relative to the monster: 0.05 - 0.1 puts it at -0.05 in the place. Its
    // touch box then spans -0.095 to -0.005 and the monster's 0.01 to 0.09, so the two do not
    // overlap.
    engine::Entity& lid = Prop("HatchLid", &monster, "place_orlith_trapdoor", {0, -0.1f, 0}, {0.16f, 0.09f},
                               {0.3f, 0.2f, 0.12f, 1});
    auto& awaken =
        engine::Assets::Create<lumora_game::AnimatorInParentTrigger>("AnimatorInParentTrigger(Awaken)");
    awaken.triggerName = "Awaken";
    // Asks for the animator's state to be kept while it is disabled, so that a monster already
    // awake does not start again from Sleeping.
    awaken.keepAnimatorControllerStateOnDisable = true;
    // Touching the lid again while the monster is awake does not restart it, since only Sleeping
    // has a transition on Awaken. Before the doll is drowned, or after the music box is used, the
    // text is shown.
    Touchable(lid,
              &MakeInteraction("HatchLid click",
                               {{{FC(Flag::DollExorcised, true), FC(Flag::MusicBoxUsed, false)}, {&awaken}}},
                               {Text("Orlith - Trapdoor")}),
              nullptr, {0.16f, 0.09f, 0.02f});
}

}  // namespace lumora::content::orlith
