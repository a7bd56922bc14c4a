/*
 * Plays session scripts against a small live scene and checks what the commands do to it. SetUp
 * builds the scene and waits until the tracking targets are in. A test then hands script text to
 * Play, which parses it, runs it to its end and keeps the failure, frame count and exit code.
 * Effects are read back from the flags, the drag journal, the input field or the log. Two tests
 * build a runner themselves, one to pass a screenshot function and one to step by hand.
 */
#include "app/session/SessionRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ar/ar.h"
#include "engine/camera/Camera.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/gameplay/BasicObject.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/catalogue/FlagReactions.h"
#include "tests/game/ar/TrackingRig.h"

namespace lumora::session {
namespace {

using Tarvix::Lumora::FlagsManager;
using Flag = FlagsManager::Flag;

// Follows a drag from its source and a drop on its target, as a puzzle piece and a slot would.
class DragJournal : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IDropHandler {
  public:
    // Piece and Slot share the fixture's list, so the entries of both stand in the order the
    // events came. The handlers use it directly, so it has to be set before the first event.
    std::vector<std::string>* journal = nullptr;
    void OnBeginDrag(engine::PointerEventData&) override { journal->push_back("begin " + entity().name); }
    void OnDrag(engine::PointerEventData&) override {
        // A gesture can raise a drag event in many frames. A run of them from one entity is
        // written once, so the journal does not depend on how long the drag takes.
        if (journal->empty() || journal->back() != "drag " + entity().name) {
            journal->push_back("drag " + entity().name);
        }
    }
    void OnEndDrag(engine::PointerEventData&) override { journal->push_back("end " + entity().name); }
    void OnDrop(engine::PointerEventData&) override { journal->push_back("drop on " + entity().name); }
};

// Writes a line when Escape goes down.
class EscapeListener : public engine::Behaviour {
  protected:
    void Update() override {
        // Without a current keyboard nothing is written. The press counts only in the frame where
        // the key goes down, so holding it adds no lines.
        if (auto* keyboard = engine::Keyboard::current();
            keyboard && keyboard->escapeKey().wasPressedThisFrame()) {
            engine::Debug::Log("escape pressed");
        }
    }
};

engine::RectTransform& UiBox(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    auto& rect = entity.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>();
    return rect;
}

// A small game screen: flags, an interface canvas with a button, two drag pieces and a label, a
// touchable 3D box in front of the main camera, and a tracker for the NightStand and TrapDoor markers.
class SessionRunnerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The target files have to be on disk before the scene with the tracker is loaded.
        lumora_tests::WritePackagedTargets();
        LoadScene("Session Test", [this] {
            engine::Entity::Create("FlagsManager").AddComponent<FlagsManager>();
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            engine::Entity& camera = engine::Entity::Create("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<engine::PhysicsRaycaster>();
            camera.AddComponent<EscapeListener>();

            engine::Entity& canvasEntity = engine::Entity::Create("Canvas");
            canvasEntity.AddComponent<engine::RectTransform>();
            canvasEntity.AddComponent<engine::Canvas>();
            canvasEntity.AddComponent<engine::GraphicRaycaster>();
            engine::Entity& button = engine::Entity::Create("OpenButton", &canvasEntity);
            UiBox(button, {0, 400}, {300, 120});
            button.AddComponent<engine::Button>().onClick.AddPersistentListener(
                [] { FlagsManager::Instance()->SetFlag(Flag::Drawer1Open, true); });
            for (const char* name : {"Piece", "Slot"}) {
                engine::Entity& box = engine::Entity::Create(name, &canvasEntity);
                // Piece, known by its first letter, stands at x -300 and Slot at 300. At 150 wide
                // they do not overlap, so the press and the release hit different entities.
                UiBox(box, {name[0] == 'P' ? -300.0f : 300.0f, -200}, {150, 150});
                box.AddComponent<DragJournal>().journal = &journal;
            }
            engine::Entity& field = engine::Entity::Create("Field", &canvasEntity);
            UiBox(field, {0, 100}, {400, 80});
            field.AddComponent<engine::InputField>();
            engine::Entity& label = engine::Entity::Create("Label", &canvasEntity);
            label.AddComponent<engine::RectTransform>();
            auto& text = label.AddComponent<engine::Text>();
            text.text = "Hello";
            text.raycastTarget = false;

            engine::Entity& box = engine::Entity::Create("Chest");
            box.transform().SetPosition({0, 0, 3});
            box.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
            auto& chest = box.AddComponent<Tarvix::Lumora::BasicObject>();
            // The chest's click sets Drawer2Open while the button sets Drawer1Open, so a test can
            // tell which of the two a tap reached.
            auto& open = engine::Assets::Create<Tarvix::Lumora::FlagSet>("FS(Drawer2Open,T)");
            open.flag = Flag::Drawer2Open;
            open.value = Tarvix::Lumora::FlagValue::Value::True;
            auto& click = engine::Assets::Create<Tarvix::Lumora::Interaction>("Chest Click");
            click._defaultReactionCollection._reactions = {&open};
            chest._clickInteraction = &click;

            engine::Entity& arCamera = engine::Entity::Create("AR Camera");
            arCamera.AddComponent<engine::ar::TrackerSdk>();
            for (auto [target, number] : {std::pair{"NightStand", 1}, std::pair{"TrapDoor", 12}}) {
                auto marker = lumora_tests::BuildMarker(target, number, false);
                // The number is captured by value, because the listeners run long after this loop
                // has ended.
                marker.events->OnStartBeingTracked.AddPersistentListener(
                    [number](engine::Object*, const auto&) {
                        engine::Debug::Log("found marker " + std::to_string(number));
                    });
                marker.events->OnStopBeingTracked.AddPersistentListener(
                    [number](engine::Object*, const auto&) {
                        engine::Debug::Log("lost marker " + std::to_string(number));
                    });
            }
        });
        // The targets are not in as soon as the scene is, so frames are run until they are;
        // otherwise a script could show a marker before it can be tracked.
        lumora_tests::TickUntilTargetsIn();
    }

    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    // Plays the script; the failure, if any, goes in `failure`.
    SessionRunner::Outcome Play(const std::string& text, SessionRunner::Options options = {}) {
        auto parsed = SessionScript::Parse(text, "test.txt");
        // A script that does not parse fails the test here, before there is a runner, and the kept
        // values stay those of the play before.
        if (parsed.error) {
            ADD_FAILURE() << parsed.error->ToString();
            return SessionRunner::Outcome::Failed;
        }
        // The runner lives only for this call, so what the tests compare is copied out of it. The
        // scene and its flags stay, and a later Play in the same test goes on from them with a
        // frame count from 0.
        SessionRunner runner(std::move(*parsed.script), std::move(options));
        const auto outcome = runner.Run();
        failure = runner.failure();
        frames = runner.frames();
        exitCode = runner.ExitCode();
        return outcome;
    }

    std::vector<std::string> journal;
    std::string failure;
    long long frames = 0;
    int exitCode = -1;
};

TEST_F(SessionRunnerTest, ATapOnAButtonClicksItThroughTheEventSystem) {
    EXPECT_EQ(Play("expect flag Drawer1Open False\n"
                   "tap \"OpenButton\"\n"
                   "expect flag Drawer1Open\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(exitCode, 0);
    // The two expectations take no frame, so the count is the tap's alone.
    EXPECT_EQ(frames, engine::InputSimulator::kTapFrames);
}

TEST_F(SessionRunnerTest, ATapOnA3DColliderRunsItsInteraction) {
    EXPECT_EQ(Play("tap Chest\nexpect flag Drawer2Open True\nexpect flag Drawer1Open False\n"),
              SessionRunner::Outcome::Passed)
        << failure;
}

TEST_F(SessionRunnerTest, ADragPressesOnOnePieceMovesAndReleasesOnTheOther) {
    EXPECT_EQ(Play("drag Piece -> \"Slot\"\n"), SessionRunner::Outcome::Passed) << failure;
    // The slot hears of the drop before the piece hears that its drag has ended, so a piece can
    // tell in its end handler whether a slot took it.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin Piece", "drag Piece", "drop on Slot", "end Piece"}));
}

TEST_F(SessionRunnerTest, ShowingAndHidingMarkersRaisesTheirTrackingEvents) {
    // Showing 12 takes NightStand out of view, so its loss is logged without a hide. The script
    // names markers in three ways: by name, by number, and by M with the number.
    EXPECT_EQ(Play("show NightStand\n"
                   "expect log \"found marker 1\"\n"
                   "show 12\n"
                   "expect log \"lost marker 1\"\n"
                   "expect log \"found marker 12\"\n"
                   "hide M12\n"
                   "expect log \"lost marker 12\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    // The expectations in the script find a line but do not prove the order or the absence of
    // repeats, so the tracking lines are picked out of the log and compared as a whole.
    std::vector<std::string> tracking;
    for (const std::string& line : log.Texts()) {
        if (line.rfind("found marker", 0) == 0 || line.rfind("lost marker", 0) == 0) {
            tracking.push_back(line);
        }
    }
    EXPECT_EQ(tracking, (std::vector<std::string>{"found marker 1", "lost marker 1", "found marker 12",
                                                  "lost marker 12"}));
    // Two shows and one hide take one frame each.
    EXPECT_EQ(frames, 3);
}

TEST_F(SessionRunnerTest, AKeyIsPressedAndReleasedThroughTheKeyboard) {
    EXPECT_EQ(Play("key Escape\nexpect log \"escape pressed\"\n"), SessionRunner::Outcome::Passed) << failure;
}

TEST_F(SessionRunnerTest, TypedTextGoesIntoTheFocusedFieldOnly) {
    auto& field = *engine::Entity::Find("Field")->GetComponent<engine::InputField>();
    // Typing without a focused field is no failure: the session passes and the text is dropped.
    EXPECT_EQ(Play("type \"lost\"\n"), SessionRunner::Outcome::Passed) << failure;
    EXPECT_EQ(field.text(), "") << "nothing has the focus yet";
    // The tap gives the field the focus, which lasts over both type lines, and the second adds to
    // the text. The é takes more than one byte in UTF-8, so it shows that a whole character gets
    // through.
    EXPECT_EQ(Play("tap Field\n"
                   "type \"a clock\"\n"
                   "type é\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(field.text(), "a clocké");
}

TEST_F(SessionRunnerTest, WaitAdvancesGameTimeAtSixtyFramesASecond) {
    const double before = engine::Time::time();
    EXPECT_EQ(Play("wait 0.5\nwait 0\n"), SessionRunner::Outcome::Passed) << failure;
    // Half a second at 60 frames a second is 30 frames, and the wait of 0 adds none.
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(engine::Time::time() - before, 0.5, 1e-9);
}

TEST_F(SessionRunnerTest, AWaitWithItsOwnStepAdvancesTheSameTimeInLongerFrames) {
    const double before = engine::Time::time();
    EXPECT_EQ(Play("wait 60 step 0.5\nwait 0.5\n"), SessionRunner::Outcome::Passed) << failure;
    // 60 s in steps of 0.5 s make 120 frames, and the 0.5 s after them makes 30 at the usual rate.
    EXPECT_EQ(frames, 120 + 30) << "the next wait is back to sixty frames a second";
    EXPECT_NEAR(engine::Time::time() - before, 60.5, 1e-9);
}

TEST_F(SessionRunnerTest, EveryKindOfExpectationPassesWhenItHolds) {
    auto& inventoryEntity = engine::Entity::Create("Inventory");
    inventoryEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& inventory = inventoryEntity.AddComponent<Inventory>();
    // The asset's name and its itemName differ, so the two item lines of the script check that
    // either one finds it.
    auto& key = engine::Assets::Create<Tarvix::Lumora::Item>("LetterE");
    key.itemName = "Letter E";
    key.type = Tarvix::Lumora::ItemType::LETTER;
    inventory.AddItem(&key);
    // The runner hears the log from its start on: this line comes in the session's first frame.
    inventory.Invoke("Ready", 0, [] { engine::Debug::Log("<color=lime>[Test]</color> ready"); });

    // The wait lets the invoked line be written before it is looked for. The script asks for the
    // text without the colour tags that stand around [Test] in the logged string.
    EXPECT_EQ(Play("wait 0.05\n"
                   "expect flag InEnigma False\n"
                   "expect text Label Hello\n"
                   "expect scene \"Session Test\"\n"
                   "expect item LetterE\n"
                   "expect item \"Letter E\"\n"
                   "expect log \"[Test] ready\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(frames, 3) << "expectations take no frame";
}

TEST_F(SessionRunnerTest, AFailedExpectationGivesItsLineAndStopsTheSession) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // Lines are counted from 1, blank ones included: the scene case opens with an empty line, so
    // its message says 2. The first case has a tap after the line that fails, and the flag check
    // after the loop shows that this tap was not played.
    const Case cases[] = {
        {"wait 0\nexpect flag Drawer1Open\ntap OpenButton\n",
         "test.txt:2: expected flag Drawer1Open True: it is False"},
        {"expect text Label Bye\n", "test.txt:1: expected text \"Label\" \"Bye\": it shows \"Hello\""},
        {"expect text Nobody Hi\n",
         "test.txt:1: expected text \"Nobody\" \"Hi\": there is no active entity named \"Nobody\""},
        {"\nexpect scene \"Haunted - Phone\"\n",
         "test.txt:2: expected scene \"Haunted - Phone\": the active scene is \"Session Test\""},
        {"expect item OldKey\n", "test.txt:1: expected item \"OldKey\": there is no inventory"},
        {"expect log \"never written\"\n",
         "test.txt:1: expected log \"never written\": no line of the log has it"},
        {"expect unlocked\n", "test.txt:1: expected unlocked: there is no dialog bar"},
        {"until flag Drawer1Open within 0.25\n",
         "test.txt:1: flag Drawer1Open True did not hold within 0.25 s: it is False"},
        {"tap Nowhere\n", "test.txt:1: there is no active entity named \"Nowhere\""},
        {"drag Piece -> Nowhere\n", "test.txt:1: there is no active entity named \"Nowhere\""},
        {"dial 1\n", "test.txt:1: there is no telephone dial on the screen"},
        {"lang de\n", "test.txt:1: there is no localization manager to change the language"},
    };
    // The cases run one after the other in the same scene, so none may leave a state that a later
    // one relies on; setting Drawer1Open, for example, would break the until case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Play(c.script), SessionRunner::Outcome::Failed);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(exitCode, 1);
    }
    EXPECT_FALSE(FlagsManager::Instance()->IsFlagSet(Flag::Drawer1Open))
        << "the session went on after a failure";
}

TEST_F(SessionRunnerTest, UntilAdvancesFramesUntilItsConditionHolds) {
    EXPECT_EQ(Play("until flag Drawer2Open False\n"), SessionRunner::Outcome::Passed) << failure;
    EXPECT_EQ(frames, 0) << "a condition that holds already needs no frame";
    EXPECT_EQ(Play("until flag Drawer2Open within 0.25\n"), SessionRunner::Outcome::Failed);
    EXPECT_EQ(frames, 15) << "a time-out of a quarter second gives up after 15 frames";

    auto* button = engine::Entity::Find("OpenButton");
    ASSERT_NE(button, nullptr);
    // The flag is set after half a second of game time, so the condition turns true while the
    // session is waiting for it.
    button->GetComponent<engine::Button>()->Invoke(
        "Press", 0.5, [] { FlagsManager::Instance()->SetFlag(Flag::Drawer1Open, true); });
    // 1/64 has an exact binary form, so 32 frames add up to exactly 0.5 and the delayed call falls
    // in frame 32. With 1/60 the rounded sum could move it by a frame.
    SessionRunner::Options exactFrames;
    exactFrames.frameTime = 1.0 / 64;
    EXPECT_EQ(Play("until flag Drawer1Open within 2\n", exactFrames), SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(frames, 32);
}

TEST_F(SessionRunnerTest, AScreenshotIsSkippedWithANoteWithoutAWindowAndTakenWithOne) {
    // The default options carry no screenshot function, and the line is then noted in the log and
    // passed over.
    EXPECT_EQ(Play("screenshot out/a.png\n"), SessionRunner::Outcome::Passed) << failure;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[Session] test.txt:1: screenshot out/a.png skipped: it needs a window"));

    std::vector<std::string> taken;
    SessionRunner::Options options;
    // Reports failure for one file only: the session must go on after the first screenshot and
    // fail at the second, with that line's number.
    options.screenshot = [&taken](const std::string& file) {
        taken.push_back(file);
        return file != "out/broken.png";
    };
    SessionRunner runner(
        *SessionScript::Parse("screenshot out/b.png\nscreenshot out/broken.png\n", "s.txt").script, options);
    EXPECT_EQ(runner.Run(), SessionRunner::Outcome::Failed);
    EXPECT_EQ(taken, (std::vector<std::string>{"out/b.png", "out/broken.png"}));
    EXPECT_EQ(runner.failure(), "s.txt:2: could not write the screenshot out/broken.png");
}

TEST_F(SessionRunnerTest, StepAdvancesAtMostOneFrame) {
    SessionRunner runner(
        *SessionScript::Parse("expect flag InEnigma False\nwait 0.05\nexpect scene \"Session Test\"\n",
                              "s.txt")
             .script);
    // The wait is 0.05 × 60 = 3 frames. The first two steps return true and are recorded; the
    // third plays the last frame and the final expectation and returns false, so the 3 shows only
    // in the runner's total.
    std::vector<long long> framesAfterStep;
    while (runner.Step()) {
        framesAfterStep.push_back(runner.frames());
    }
    EXPECT_EQ(framesAfterStep, (std::vector<long long>{1, 2}));
    EXPECT_EQ(runner.frames(), 3);
    EXPECT_EQ(runner.outcome(), SessionRunner::Outcome::Passed);
}

}  // namespace
}  // namespace lumora::session
