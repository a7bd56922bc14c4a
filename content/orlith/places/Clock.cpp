// "Orlith - Clock": the grandfather clock ticks until the mirror's chime; then quick taps break it
// apart, uncovering a tiny door that the silver key opens for the chamber key.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/core/Asset.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/BreakClockEnigma.h"
#include "game/enigmas/ClockBreakEnigmaEvents.h"
#include "game/enigmas/ClockBreakEnigmaGauge.h"
#include "game/enigmas/ClockEvents.h"
#include "game/gameplay/catalogue/AudioReactions.h"

namespace lumora::content::orlith {

namespace {

// Idle; "Move" shakes it for a moment, "Break" (from either state) breaks it apart and says so at
// the end.
engine::AnimatorController& ClockAnimation() {
    // The clock's break view is opened over a clock driven by this controller. Idle and Shake
    // alternate while taps land, and Break is an end state: no transition leaves it, so a clock
    // that has broken stays broken for as long as the controller runs.
    auto& controller = engine::Assets::Create<engine::AnimatorController>("OrlithClock");
    controller.AddTrigger("Move");
    controller.AddTrigger("Break");
    auto& shake = engine::Assets::Create<engine::AnimationClip>("OrlithClock Shake");
    shake.length = 0.3f;
    auto& breaking = engine::Assets::Create<engine::AnimationClip>("OrlithClock Break");
    breaking.length = 1.5f;
    // The event time equals the clip length, so InvokeOnFinished comes just as the break ends.
    // Change both numbers together: an earlier event would report the end while pieces are still
    // moving, and a later one would lie past the clip.
    breaking.AddEvent(1.5f, "InvokeOnFinished");
    engine::AnimatorState& idle = controller.AddState("Idle");
    engine::AnimatorState& shaking = controller.AddState("Shake", &shake);
    controller.AddState("Break", &breaking);
    idle.AddTransition("Break").When("Break");
    idle.AddTransition("Shake").When("Move");
    // Without this second way into Break, a break asked for during the 0.3 second shake would have
    // to wait for the return to Idle.
    shaking.AddTransition("Break").When("Break");
    // This transition has an exit time and no trigger, so the shake falls back to Idle by itself
    // once its clip has played.
    shaking.AddTransition("Idle").WithExitTime(1);
    return controller;
}

// Builds the view in two steps, the shell first and FinishPuzzleView last, so that the tap zone,
// gauge and captions can be made in between. The clock's event component is passed in because the
// puzzle lives in the view while the clock it breaks stands in the place content.
void BuildBreakView(ClockBreakEnigmaEvents& clock) {
    // The background has zero alpha and tracking is not suspended, so the clock stays visible
    // through the view while it is being tapped.
    const PuzzleViewSettings settings{.puzzle = "BreakClockEnigma",
                                      .sceneName = "Orlith - Clock",
                                      .closeButton = "BreakClockCloseButton",
                                      .suspendsTracking = false,
                                      .background = {0, 0, 0, 0}};
    engine::Entity* root = nullptr;
    engine::Entity& view = BuildPuzzleViewShell(settings, root);
    auto& breaking = view.AddComponent<BreakClockEnigma>();
    breaking._clockEvents = &clock;
    breaking._success = &Sound("sfx_clock_hit");
    breaking._destroy = &Sound("sfx_clock_shatter");

    // The whole view takes the taps; the close button, made after, lies above it.
    engine::Button& tapZone = MakeButton("TapZone", view, {0, 0}, {0, 0});
    Stretch(tapZone.entity());
    // The picture is made clear rather than removed: the button keeps an area that can take taps,
    // and the clock shows through it.
    if (auto* picture = tapZone.GetComponent<engine::Image>()) {
        picture->color = {0, 0, 0, 0};
    }
    tapZone.onClick.AddPersistentListener(&breaking, &BreakClockEnigma::ReactToTouch);
    Caption("BreakClockInstruction", view, "BreakClockInstruction", {0, 550});

    engine::Entity& gaugeEntity = engine::Entity::Create("Gauge", &view);
    Centred(gaugeEntity, {-420, 0}, {80, 600});
    auto& gauge = gaugeEntity.AddComponent<ClockBreakEnigmaGauge>();
    // Must equal the number of level images made by the loop below, which fills _levels from the
    // lowest bar to the highest.
    gauge._maxStep = 5;
    gauge._startFull = false;
    gauge.timeToDecrease = 3;
    gauge._timesBetweenLevels = {0};
    gauge._waitingTimeTexts = 0.75f;
    breaking._gauges = {&gauge};
    for (int level = 1; level <= 5; ++level) {
        engine::Image& step =
            MakeImage("GaugeLevel" + std::to_string(level), gaugeEntity, {0.85f, 0.3f, 0.1f, 1}, false);
        // The gauge is 600 high and is cut into five bands of 120, with each bar centred in its
        // band: level 1 lies at -300 + 120 - 60 = -240 and level 5 at 240. Bars 100 high leave
        // gaps of 20.
        Centred(step.entity(), {0, -300 + 120.0f * static_cast<float>(level) - 60}, {70, 100});
        // The bars start hidden to agree with a gauge that does not start full.
        step.entity().SetActive(false);
        gauge._levels.emplace_back(&step.entity());
    }
    for (int comment = 1; comment <= 3; ++comment) {
        const std::string name = "BreakClockComment" + std::to_string(comment);
        // The same string serves as entity name and text key. The three comments share one
        // position, so they can be read only if they are shown one at a time.
        gauge._texts.emplace_back(&Caption(name, view, name, {0, 380}, false));
    }
    // Must stay the last step, or the full-size tap zone would cover the close button and take its
    // taps.
    FinishPuzzleView(settings, view, breaking);
}

}  // namespace

// The door is built first, then the clock in front of it, and the break view last, since it needs
// the clock's ClockBreakEnigmaEvents component.
void BuildClock() {
    engine::Entity& content = BuildPlaceContent("Clock", "OrlithClock");
    // The tiny door sits behind the clock's body, out of reach until the clock is gone.
    engine::Entity& door = Prop("TinyDoor", &content, "prop_tiny_door", {0, -0.02f, 0.01f}, {0.04f, 0.05f},
                                {0.3f, 0.22f, 0.15f, 1});
    Animate(door, Sequence("TinyDoor", "Open", {{"Closed"}, {"Opening", 0.8f}, {"Opened"}}));
    // A touch just shows the text. The drop needs both the silver key and a destroyed clock, and
    // it takes the key in the same branch that gives the ChamberKey, so repeating the drop cannot
    // give a second one.
    Touchable(door, &MakeInteraction("TinyDoor click", {{{}, {Text("Orlith - Clock")}}}),
              &MakeInteraction("TinyDoor drop",
                               {{{Use(GameItem("SilverKey")), FC(Flag::ClockDestroyed, true)},
                                 {Lost(GameItem("SilverKey")), Trig("Open"), Get(GameItem("ChamberKey"))}}}),
              {0.04f, 0.05f, 0.02f});

    engine::Entity& clock = Prop("OrlithClock", &content, "place_orlith_clock", {0, 0, 0}, {0.1f, 0.24f},
                                 {0.4f, 0.26f, 0.14f, 1});
    clock.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& ticking = clock.AddComponent<ClockEvents>();
    ticking._isClockWorking = true;
    ticking._workClip = &Sound("au_tick_loop");
    Animate(clock, ClockAnimation());
    auto& breaking = clock.AddComponent<ClockBreakEnigmaEvents>();
    // Held as a Ref to the base Reaction so that it can stand in the same braced list as the
    // reactions made by the helpers.
    engine::Ref<Tarvix::Lumora::Reaction> stopChime =
        &engine::Assets::Create<Tarvix::Lumora::DeactivateClockChime>("DeactivateClockChime");
    // The view opens between two events: after the mirror's event is done and before the clock is
    // destroyed. At other times the touch falls back to the text. The toggled name is the puzzle
    // name in BuildBreakView followed by "Root", so the two must change together.
    Touchable(clock,
              &MakeInteraction("OrlithClock click",
                               {{{FC(Flag::MirrorEventDone, true), FC(Flag::ClockDestroyed, false)},
                                 {stopChime, FS(Flag::InEnigma, true), Toggle("BreakClockEnigmaRoot")}}},
                               {Text("Orlith - Clock")}),
              nullptr, {0.1f, 0.24f, 0.02f});
    BuildBreakView(breaking);
}

}  // namespace lumora::content::orlith
