// "Haunted - Clock": a broken clock. Touched, it opens on its works (the gears go back in the
// manual's order and it ticks again); repaired, its face takes the hour of the hint, ten past ten,
// for the letter E. Once the mirror has made every clock strike, a touch silences the chime.

#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "game/enigmas/ClockEnigma.h"
#include "game/enigmas/ClockEvents.h"
#include "game/enigmas/OpenClock.h"
#include "game/enigmas/RepairClockEnigma.h"
#include "game/gameplay/catalogue/AudioReactions.h"

namespace lumora::content::haunted {

namespace {

// Builds the view of the clock's works and hands the puzzle what it acts on: the clock's events,
// the gears and their slots, the turning assembly and the hint. The clock must already have its
// ClockEvents, because the puzzle keeps a pointer to it.
void BuildRepairView(ClockEvents& clock) {
    auto built = BuildPuzzleView<RepairClockEnigma>({.puzzle = "RepairClockEnigma",
                                                     .sceneName = "Haunted - Clock",
                                                     .closeButton = "RepairClockCloseButton"});
    RepairClockEnigma& repair = *built.puzzle;
    repair._clockEvents = &clock;
    repair._solution = &Sound("sfx_gears_turn");
    repair._failed = &Sound("sfx_gears_jam");
    Centred(MakeLocalizedLabel("RepairClockInstruction", *built.view, "RepairClockInstruction").entity(),
            {0, 550}, {900, 120});
    // Gear1 small, Gear2 medium, Gear3 large; A takes the middle gear, B the largest, C the smallest.
    const TokenBoard board =
        BuildTokenBoard(*built.view, {.panel = "GearsPanel",
                                      .tray = "GearTray",
                                      .slotPrefix = "GearSlot",
                                      .tokenPrefix = "Gear",
                                      .expected = {2, 3, 1},
                                      .pictures = {"spr_gear_small", "spr_gear_medium", "spr_gear_large"}});
    // Names by slot index, in the order of `expected`: slot 0 is A and wants gear 2, slot 1 is B
    // and wants gear 3, slot 2 is C and wants gear 1. A fourth expected gear would need a fourth
    // name, or the loop would read past the end.
    const char* slotNames[] = {"GearSlotA", "GearSlotB", "GearSlotC"};
    for (std::size_t i = 0; i < board.slots.size(); ++i) {
        board.slots[i]->entity().name = slotNames[i];
        repair._gearSlots.emplace_back(board.slots[i]);
    }
    for (auto* gear : board.tokens) {
        repair._gears.emplace_back(gear);
    }

    engine::Entity& assembly = engine::Entity::Create("GearAssembly", built.view);
    Centred(assembly, {0, 250}, {700, 200});
    // Two states driven by the bool Rotate: true leads to Turning, whose clip loops, and false
    // leads back to Still. The puzzle receives the animator and so can start and stop the gears.
    auto& turning = engine::Assets::Create<engine::AnimatorController>("GearAssembly");
    turning.AddBool("Rotate");
    // Transitions name their target, so Still can point to Turning before that state is added.
    turning.AddState("Still").AddTransition("Turning").When("Rotate");
    auto& spin = engine::Assets::Create<engine::AnimationClip>("GearAssembly Turning");
    spin.loop = true;
    turning.AddState("Turning", &spin).AddTransition("Still").WhenNot("Rotate");
    repair._gearsRotation = &Animate(assembly, turning);

    // The clock face at ten past ten and its words.
    engine::Image& hint = MakeImage("HourHint", *built.view, {0.9f, 0.85f, 0.7f, 1}, false);
    hint.sprite = &Picture("spr_clock_ten_past_ten", 300, 300, {0.9f, 0.85f, 0.7f, 1});
    Centred(hint.entity(), {0, -550}, {300, 300});
    Centred(MakeLocalizedLabel("HourHintText", hint.entity(), "RepairClockHint", 36).entity(), {0, -200},
            {900, 100});
    // The words are a child of the picture, so this hides both, and the puzzle needs just this one
    // entity to reveal the hint.
    hint.entity().SetActive(false);
    repair._hourHint = &hint.entity();
}

// Builds the view in which the repaired clock is set. Four buttons step the hands through the
// puzzle's own methods, and the puzzle gets the time to reach, the reward and the two dials.
void BuildFaceView() {
    auto built = BuildPuzzleView<ClockEnigma>(
        {.puzzle = "ClockEnigma", .sceneName = "Haunted - Clock", .closeButton = "ClockCloseButton"});
    ClockEnigma& face = *built.puzzle;
    engine::Entity& view = *built.view;
    face.reward = &GameItem("LetterE");
    face.hourToUnlock = 10;
    // The minute hand counts in marks of five minutes: 2 stands for ten past, so with hour 10 the
    // solution is the 10:10 of the hint. Writing 10 here would ask for ten to.
    face.minuteToUnlock = 2;
    face._clockSound = &Sound("sfx_clock_step");
    face._solution = &Sound("sfx_clock_set");
    Centred(MakeLocalizedLabel("ClockEnigmaInstruction", view, "ClockEnigmaInstruction").entity(), {0, 550},
            {900, 120});

    // Two dials of the same size in the same place. The plain one shows at first and the golden
    // one is hidden; the puzzle holds both, so it can swap them when the time is right.
    engine::Image& dial = MakeImage("FaceUnset", view, {0.85f, 0.8f, 0.65f, 1}, false);
    Centred(dial.entity(), {0, 150}, {500, 500});
    engine::Image& set = MakeImage("FaceSet", view, {0.95f, 0.85f, 0.45f, 1}, false);
    Centred(set.entity(), {0, 150}, {500, 500});
    set.entity().SetActive(false);
    face._timeNotSetup = &dial.entity();
    face._timeSetup = &set.entity();
    // Each row carries the address of the puzzle's field for that hand, so the loop both creates
    // the hand and stores it. The hour hand is the shorter one.
    for (auto [name, length, slot] : {std::tuple{"HourHand", 140.0f, &face.hourNeedle},
                                      std::tuple{"MinuteHand", 210.0f, &face.minuteNeedle}}) {
        engine::Image& hand = MakeImage(name, view, {0.1f, 0.08f, 0.06f, 1}, false);
        engine::RectTransform& rect = Centred(hand.entity(), {0, 150}, {16, length});
        // Puts the pivot at the foot of the hand, so it turns about one end at the dial's centre,
        // {0, 150}, and not about its own middle.
        rect.pivot = {0.5f, 0};
        *slot = &hand.entity();
    }

    // Ties a button's name and place to the ClockEnigma method it calls, so the four buttons share
    // one loop and a new control is one more row.
    struct Control {
        const char* name;
        engine::Vector2 at;
        void (ClockEnigma::*step)();
    };
    for (const Control& control : {Control{"HourUpButton", {-300, -200}, &ClockEnigma::IncreaseHour},
                                   Control{"HourDownButton", {-300, -380}, &ClockEnigma::DecreaseHour},
                                   Control{"MinuteUpButton", {300, -200}, &ClockEnigma::IncreaseMinute},
                                   Control{"MinuteDownButton", {300, -380}, &ClockEnigma::DecreaseMinute}}) {
        engine::Button& button = MakeButton(control.name, view, control.at, {220, 150});
        button.onClick.AddPersistentListener(&face, control.step);
    }
}

}  // namespace

// Builds the clock on its card first, then the two views. The repair view comes after ClockEvents
// because it needs a reference to it.
void BuildClock() {
    engine::Entity& content = BuildPlaceContent("Clock", "HauntedClock");
    engine::Entity& clock = Prop("HauntedClock", &content, "place_haunted_clock", {0, 0, 0}, {0.1f, 0.2f},
                                 {0.35f, 0.25f, 0.15f, 1});
    auto& events = clock.AddComponent<ClockEvents>();
    // The clock starts broken, with its ticking clip ready for when it works.
    events._isClockWorking = false;
    events._workClip = &Sound("au_tick_loop");
    engine::AnimatorController& opening =
        Sequence("HauntedClock", "Open", {{"Closed"}, {"Opening", 1.0f}, {"Closing", 0.6f}}, true);
    // The Opening state is told which root to open, so a touch only has to pull the trigger. The
    // name must follow the puzzle's name in BuildRepairView, and "Opening" must match the state
    // listed above.
    opening.FindState("Opening")->AddStateMachineBehaviour<OpenClock>(std::string("RepairClockEnigmaRoot"));
    Animate(clock, opening);
    auto& silence = engine::Assets::Create<Tarvix::Lumora::DeactivateClockChime>("DeactivateClockChime");
    // Keep the chime branch first: MirrorEventDone can be true along with either value of
    // ClockRepaired, while the other two conditions exclude each other. The repair branch opens
    // its view through the animation and not with OpenView, so it sets InEnigma itself.
    Touchable(clock,
              &MakeInteraction("HauntedClock click",
                               {{{FC(Flag::MirrorEventDone, true)}, {&silence, Text("Haunted - Clock")}},
                                {{FC(Flag::ClockRepaired, false)}, {FS(Flag::InEnigma, true), Trig("Open")}},
                                {{FC(Flag::ClockRepaired, true)}, OpenView("ClockEnigma")}}),
              nullptr, {0.1f, 0.2f, 0.02f});

    BuildRepairView(events);
    BuildFaceView();
}

}  // namespace lumora::content::haunted
