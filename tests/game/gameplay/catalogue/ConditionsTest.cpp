/*
 * Checks the conditions that gate reactions: names and children of entities, animator state, the
 * item last used, and story flags. Most tests are tables of cases, each pairing a condition
 * factory with a caller, which the fixture's Check runs in order. The room built in SetUp is
 * shared by the cases of a test, so tables that follow a SetBool or an Activate depend on the
 * state it left. The animation and flag tests call the conditions directly, because they step time
 * or compare log lines between checks.
 */
#include "game/gameplay/catalogue/Conditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/gameplay/FlagsManager.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

using catalogue_testing::AddAnimator;
using catalogue_testing::MakeDoorController;
using catalogue_testing::MakeItem;
using engine::LogLevel;
using Flag = FlagsManager::Flag;

// A behaviour that is not an interactable.
class Lamp : public engine::Behaviour {};

// Condition and caller are functions, so nothing is created or looked up until the case runs;
// `what` labels a failure.
struct Case {
    const char* what;
    std::function<Condition&()> condition;
    std::function<engine::Behaviour&()> caller;
    bool expected;
};

// Returns a factory and creates nothing itself. Each call of the factory makes a new asset of type
// T and configures it, so cases sharing a factory do not share an asset. Without an argument the
// asset keeps the defaults of T.
template <class T>
std::function<Condition&()> Make(std::function<void(T&)> configure = [](T&) {}) {
    // Captured by value, since the factory outlives this call and its parameter.
    return [configure]() -> Condition& {
        T& condition = engine::Assets::Create<T>(engine::ShortTypeName(typeid(T)));
        configure(condition);
        return condition;
    };
}

class ConditionsTest : public catalogue_testing::CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
            drawer = &AddObject("Drawer");
            // Key has to be created before Note: the child tests rely on it being the drawer's
            // first child.
            engine::Entity::Create("Key", &drawer->entity());
            engine::Entity::Create("Note", &drawer->entity());
            bare = &AddObject("Bare");
            animated = &AddObject("Animated");
            // The half-second transition belongs to this room's door; the bool test needs only its
            // "Lit" parameter, which starts unset.
            door = &AddAnimator(animated->entity(), MakeDoorController("Door", 1.0f, 0.5f));
            lamp = &engine::Entity::Create("Lamp").AddComponent<Lamp>();
            // Sits on the same entity as the drawer's BasicObject, whereas the other lamp stands
            // alone. The pair separates conditions that look for an interactable on the entity
            // from those that need the caller itself to be one.
            drawerLamp = &drawer->entity().AddComponent<Lamp>();
        });
        letterE = &MakeItem("Letter E", ItemType::LETTER, "LetterE");
        letterS = &MakeItem("Letter S", ItemType::LETTER, "LetterS");
        // Differs from the first letter only by a trailing digit, to catch a comparison that
        // accepts a mere prefix.
        letterE2 = &MakeItem("Letter E2", ItemType::LETTER, "LetterE2");
        oldKey = &MakeItem("Old Key", ItemType::TOOL, "OldKey");
        log.Clear();
    }

    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            Condition& condition = c.condition();
            // EXPECT and not ASSERT, so that one failing case does not hide those after it.
            EXPECT_EQ(condition.Check(c.caller()), c.expected) << c.what;
        }
    }

    FlagsManager* flags = nullptr;
    BasicObject* drawer = nullptr;
    BasicObject* bare = nullptr;
    BasicObject* animated = nullptr;
    engine::Animator* door = nullptr;
    Lamp* lamp = nullptr;
    Lamp* drawerLamp = nullptr;
    Item* letterE = nullptr;
    Item* letterS = nullptr;
    Item* letterE2 = nullptr;
    Item* oldKey = nullptr;
};

TEST_F(ConditionsTest, EntityAndChildConditions) {
    // With `child` set, the first child's name is tested in place of the caller's, not in addition
    // to it. On the drawer, "Key" then matches, while "Note" and "Drawer" do not.
    auto named = [](std::string name, bool child) {
        return Make<EntityChecker>([=](EntityChecker& c) {
            c.entityName = name;
            c.checkChild = child;
        });
    };
    // The flag is the expected answer: the condition holds when having a child equals `isTrue`.
    // The drawer has children, so false fails there and holds on the bare object.
    auto hasChild = [](bool isTrue) { return Make<GetAChild>([=](GetAChild& c) { c.isTrue = isTrue; }); };
    auto onDrawer = [this]() -> engine::Behaviour& { return *drawer; };
    auto onBare = [this]() -> engine::Behaviour& { return *bare; };
    Check({
        {"the caller's own name", named("Drawer", false), onDrawer, true},
        {"another name than the caller's", named("Key", false), onDrawer, false},
        {"the first child's name", named("Key", true), onDrawer, true},
        {"a later child's name", named("Note", true), onDrawer, false},
        {"the caller's name when its child is tested", named("Drawer", true), onDrawer, false},
        {"a child tested on a childless caller", named("Bare", true), onBare, false},
        {"children expected and present", hasChild(true), onDrawer, true},
        {"no children expected but present", hasChild(false), onDrawer, false},
        {"no children expected and none", hasChild(false), onBare, true},
        {"children expected and none", hasChild(true), onBare, false},
    });
}

TEST_F(ConditionsTest, AnimatorBoolCondition) {
    auto lit = [](bool isTrue) {
        return Make<AnimatorCheckBool>([=](AnimatorCheckBool& c) {
            c.boolName = "Lit";
            c.isTrue = isTrue;
        });
    };
    auto onAnimated = [this]() -> engine::Behaviour& { return *animated; };
    auto onBare = [this]() -> engine::Behaviour& { return *bare; };
    // Without an animator the condition fails even when false is expected, so a missing animator
    // is not taken for an unset bool.
    Check({
        {"an unset bool expected false", lit(false), onAnimated, true},
        {"an unset bool expected true", lit(true), onAnimated, false},
        {"no animator", lit(false), onBare, false},
    });
    // The new value is visible to the condition at once, with no Tick in between.
    door->SetBool("Lit", true);
    Check({
        {"a set bool expected true", lit(true), onAnimated, true},
        {"a set bool expected false", lit(false), onAnimated, false},
    });
}

// The condition holds at normalized time 0 and again from 1 on, but not between them, and not
// during a transition. The test walks one animator through these stages in order, so each step
// depends on the time spent before it.
TEST_F(ConditionsTest, AnimationFinishedConditionFollowsNormalizedTimeAndTransitions) {
    IsAnimationPlaying& condition = engine::Assets::Create<IsAnimationPlaying>("Idle Over");
    EXPECT_FALSE(condition.Check(*bare)) << "no animator";

    // Made now, so that its state has not run yet.
    BasicObject& gate = AddObject("Gate");
    engine::Animator& animator = AddAnimator(gate.entity(), MakeDoorController("Gate", 1.0f, 0.5f));
    ASSERT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(condition.Check(gate)) << "not begun";

    // Half a second of the one-second Idle clip gives a normalized time of 0.5.
    Advance(0.5, 0.25);
    ASSERT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FALSE(condition.Check(gate)) << "half way";

    Advance(0.5, 0.25);
    ASSERT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // The clip has ended, yet the animator stays in Idle: its only way out waits for the trigger,
    // not for the end of the clip.
    ASSERT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(condition.Check(gate)) << "finished";

    animator.SetTrigger("Open");
    // A quarter of a second is less than the 0.5 second transition, so the animator is caught in
    // the middle of it.
    Tick(0.25);
    ASSERT_TRUE(animator.IsInTransition(0));
    // Normalized time runs on past 1 here, which leaves the transition as the one reason for the
    // false result below.
    ASSERT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_FALSE(condition.Check(gate)) << "finished but leaving the state";

    // This step alone covers the 0.5 second transition and is twice the 0.25 second length of the
    // Opened clip, so the new state is settled and its clip over.
    Tick(0.5);
    ASSERT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(condition.Check(gate)) << "the next state, whose clip is over";
}

TEST_F(ConditionsTest, UsedItemConditions) {
    auto uses = [](Item* item) { return Make<UseItem>([=](UseItem& c) { c.Item = item; }); };
    auto correct = [](std::string letter) {
        return Make<IsCorrectLetter>([=](IsCorrectLetter& c) {
            // Without a letter the condition keeps its own default answer, which the cases below
            // expect to be E.
            if (!letter.empty()) {
                c._correctLetter = letter;
            }
        });
    };
    auto isLetter = Make<IsALetter>();
    auto onDrawer = [this]() -> engine::Behaviour& { return *drawer; };
    auto drawerLampCaller = [this]() -> engine::Behaviour& { return *drawerLamp; };
    auto onLamp = [this]() -> engine::Behaviour& { return *lamp; };

    // Must run before the first Activate, while the drawer has no used item. The null item on the
    // lone lamp shows that "no item expected" does not match a caller that cannot use items.
    Check({
        {"nothing used yet, an item expected", uses(oldKey), onDrawer, false},
        {"nothing used is not a letter", isLetter, onDrawer, false},
        {"nothing used is no correct letter", correct(""), onDrawer, false},
        {"a caller that is not an interactable", uses(nullptr), onLamp, false},
        {"no interactable on the caller's entity", isLetter, onLamp, false},
    });

    // The drawer remembers the item it was last activated with, and the conditions read it from
    // there. Each later Activate replaces it, so the order of these blocks matters.
    drawer->Activate(*oldKey);
    Check({
        {"the expected item", uses(oldKey), onDrawer, true},
        {"another item", uses(letterE), onDrawer, false},
        {"a tool is not a letter", isLetter, onDrawer, false},
        {"only the name is compared, not the kind", correct("OldKey"), onDrawer, true},
    });

    drawer->Activate(*letterE);
    // The last two cases use the lamp on the drawer's entity. IsCorrectLetter finds the
    // interactable beside its caller and succeeds, while UseItem requires the caller itself to be
    // the interactable and fails, although the letter is the one used.
    Check({
        {"a letter", isLetter, onDrawer, true},
        {"the default answer E", correct(""), onDrawer, true},
        {"another answer", correct("S"), onDrawer, false},
        {"a caller beside the interactable sees its item", correct(""), drawerLampCaller, true},
        {"only the interactable caller itself is asked which item it used", uses(letterE), drawerLampCaller,
         false},
    });

    drawer->Activate(*letterE2);
    Check({
        {"E2 is not E", correct(""), onDrawer, false},
        {"E2 answered", correct("E2"), onDrawer, true},
    });

    drawer->Activate(*letterS);
    Check({{"S answered", correct("S"), onDrawer, true}});
}

// Covers the four pairings of stored and expected value. The result is whether they are equal, so
// an unset flag with False expected gives true, and a log line is written whether or not they
// match.
TEST_F(ConditionsTest, FlagConditionLogsEveryCheck) {
    struct FlagCase {
        bool set;
        FlagValue::Value expected;
        bool result;
        std::string line;
    };
    const std::vector<FlagCase> cases = {
        {false, FlagValue::Value::False, true,
         "Expected: False. Flag ClockRepaired is: False. Matching: True."},
        {false, FlagValue::Value::True, false,
         "Expected: True. Flag ClockRepaired is: False. Matching: False."},
        {true, FlagValue::Value::True, true, "Expected: True. Flag ClockRepaired is: True. Matching: True."},
        {true, FlagValue::Value::False, false,
         "Expected: False. Flag ClockRepaired is: True. Matching: False."},
    };
    for (const FlagCase& c : cases) {
        // Written straight into the manager's dictionary, so the log holds no more than the
        // checker's own line.
        flags->flagsDictionary[Flag::ClockRepaired] = c.set;
        auto& checker = engine::Assets::Create<FlagChecker>("Clock Repaired?");
        checker.flag = Flag::ClockRepaired;
        checker.expectedValue = c.expected;
        log.Clear();
        // Any behaviour will do as caller here: the lamp has no link to the flag.
        EXPECT_EQ(checker.Check(*lamp), c.result) << c.line;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
    }
}

TEST_F(ConditionsTest, FlagConditionWithoutManagerIsFalse) {
    auto& checker = engine::Assets::Create<FlagChecker>("Drawer Open?");
    checker.flag = Flag::Drawer1Open;
    engine::Destroy(flags->entity());
    // The manager is gone only after the frame ends; the assertion below makes sure the check
    // really meets a null instance.
    Tick();
    ASSERT_EQ(FlagsManager::Instance(), nullptr);
    log.Clear();
    // A missing manager gives false and an error naming the flag, and does not throw.
    EXPECT_FALSE(checker.Check(*lamp));
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{
            "<color=orange>[FlagChecker]</color> No flags manager: flag Drawer1Open cannot be checked."});
}

}  // namespace
}  // namespace Tarvix::Lumora
