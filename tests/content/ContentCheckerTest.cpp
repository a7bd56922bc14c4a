// The content checker over the shipped scenes, and over small scenes of its own, each broken in one
// way, to show that every check names the problem it is there for.

#include "tests/content/checker/ContentChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/builders/Interactions.h"
#include "content/builders/Ui.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Asset.h"
#include "engine/platform/Files.h"
#include "engine/testing.h"
#include "engine/ui/Image.h"
#include "game/ar/AugmentedContent.h"
#include "game/core/ScenesManager.h"
#include "game/enigmas/Enigma.h"
#include "game/enigmas/LetterSlot.h"
#include "game/enigmas/OpenClock.h"
#include "game/enigmas/RingSlot.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/catalogue/AudioReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"
#include "game/localisation/LocalizationManager.h"

namespace lumora_tests {
namespace {

namespace gameplay = Tarvix::Lumora;
namespace content = lumora::content;
using checker::ContentChecker;
using checker::Problems;
using content::Branch;
using content::Flag;

// The tutorial entry names kMain as its scene and lists kPlace as its one default dependency. The
// expected messages below spell both names out, so renaming either constant means changing those
// strings too.
constexpr const char* kMain = "Fixture - Main";
constexpr const char* kPlace = "Fixture - Place";

// Finds the item or makes it, so the drawer that gives the match and the candles that take it
// refer to one asset whichever scene is built first. The type counts only when the item is made: a
// later call with another type gets the existing item unchanged.
gameplay::Item& ItemNamed(const std::string& name, gameplay::ItemType type = gameplay::ItemType::TOOL) {
    if (auto* found = engine::Assets::Find<gameplay::Item>(name)) {
        return *found;
    }
    auto& item = engine::Assets::Create<gameplay::Item>(name);
    item.itemName = name;
    item.type = type;
    return item;
}

// A small scenario in the tutorial's place of the catalogue: a main scene with a drawer that gives
// a match and a letter slot, and one place scene whose candles take the match. Each test breaks it
// in one way through the hooks.
class ContentCheckerTest : public engine::testing::RuntimeTest {
  protected:
    // Runs the checker on the scenario as the hooks stand now. The recipes read the hooks while
    // they build, so a test must set them before this call, and may change them and call again.
    // The list of built scenes is copied out because the checker ends with this function.
    Problems Check() {
        ContentChecker checker([this] { Register(); });
        Problems problems = checker.Run();
        built = checker.Built();
        return problems;
    }

    void Register() {
        engine::SceneCatalog::Register(content::kBootScene, [this] { BuildBoot(); });
        engine::SceneCatalog::Register(kMain, [this] { BuildMain(); });
        engine::SceneCatalog::Register(kPlace, [this] { BuildPlace(); });
        for (const std::string& name : alsoRegistered) {
            // An empty recipe is enough: these scenes only have to be present in the catalogue
            // under their name.
            engine::SceneCatalog::Register(name, [] {});
        }
    }

    // Takes the dependencies by value, so the fixture's own list is copied at the call and is
    // still whole when a test runs Check a second time.
    static SceneData* Data(const std::string& asset, const std::string& scene,
                           std::vector<std::string> deps = {}) {
        auto& data = engine::Assets::Create<SceneData>(asset);
        data.scene = scene;
        data.dependencies = std::move(deps);
        return &data;
    }

    void BuildBoot() {
        auto& scenes = engine::Entity::Create("ScenesManager").AddComponent<ScenesManager>();
        // Only the tutorial's entry is there: the other scenarios have not landed.
        scenes._menu = Data("SD_Menu", "Fixture - Menu");
        scenes._loadingScreen = Data("SD_Loading", "Fixture - Loading");
        scenes._tutorial = Data("SD_Tutorial", kMain, dependencies);
        // The scene comes from a hook so that a test can make two entries name the same scene.
        scenes._orlithIntro = Data("SD_OrlithIntro", orlithIntroScene);
        // With a dependency here and an intro and epilogue beside it, registering only "Fixture -
        // Orlith" leaves three names missing, one of each sort.
        scenes._orlithGame = Data("SD_OrlithGame", "Fixture - Orlith", {"Fixture - Orlith place"});
        scenes._orlithEpilogue = Data("SD_OrlithEpilogue", "Fixture - Orlith epilogue");
        scenes._hauntedIntro = Data("SD_HauntedIntro", "Fixture - Haunted intro");
        scenes._hauntedMansion = Data("SD_HauntedGame", "Fixture - Haunted");
        scenes._hauntedEpilogue = Data("SD_HauntedEpilogue", "Fixture - Haunted epilogue");
    }

    void BuildMain() {
        gameplay::Item& match = ItemNamed("Match");
        engine::Entity& drawer = engine::Entity::Create("Drawer");
        // The drawer gives the match once: the branch asks for Drawer1Open to be false and its
        // first reaction sets it to true, so a second click no longer meets the condition. What
        // drawerExtra returns goes after the text, and its problems are therefore reported under
        // the click "DrawerClick".
        content::Touchable(
            drawer,
            &content::MakeInteraction("DrawerClick",
                                      {Branch{{content::FC(Flag::Drawer1Open, false)},
                                              content::Then({{content::FS(Flag::Drawer1Open, true),
                                                              content::Get(match), content::Text(drawerText)},
                                                             drawerExtra()})}}));
        engine::Entity& canvas = content::MakeCanvas("DoorCanvas", 6).entity();
        engine::Image& image = content::MakeImage("LetterSlotE", canvas, engine::Color::White());
        auto& slot = image.entity().AddComponent<LetterSlot>();
        auto& lit = engine::Assets::Create<gameplay::ActivateLetterSlot>("ActivateLetterSlot");
        auto& sound = engine::Assets::Create<gameplay::PlaySound>("PlaySound(sfx_slot_lit)");
        // These two reactions accept the slot's data, as the unbroken scenario passing shows.
        // Those from slotExtra are added behind them, so a problem in the slot comes from the
        // added one alone.
        content::Reactions slotReactions{&lit, &sound};
        const content::Reactions extra = slotExtra();
        slotReactions.insert(slotReactions.end(), extra.begin(), extra.end());
        slot._dragInteraction = &content::MakeInteraction(
            "SlotE", {Branch{{&engine::Assets::Create<gameplay::IsALetter>("IsALetter")}, slotReactions}});
        // This hook is empty by default, and calling an empty std::function throws. drawerExtra
        // and slotExtra need no such test because they start with a function that returns no
        // reactions.
        if (mainExtra) {
            mainExtra();
        }
    }

    void BuildPlace() {
        gameplay::Item& match = ItemNamed("Match");
        engine::Entity& root = engine::Entity::Create("CandleContent");
        // Makes everything under this root count as shown only while its own marker is tracked.
        // The candles may look up "CandleFlames" because they sit under the same root; the drawer
        // in the main scene may not.
        root.AddComponent<::AugmentedContent>();
        engine::Entity& candles = engine::Entity::Create("Candles", &root);
        // There is no click here, only a drop. It is what takes the match away again, on which the
        // count of held tools depends.
        content::Touchable(
            candles, nullptr,
            &content::MakeInteraction(
                "CandlesDrop",
                {Branch{{content::Use(match)}, {content::Lost(match), content::Toggle("CandleFlames")}}}));
        // The toggle looks up this entity but switches its first child. The named parent therefore
        // stays active and can be found, while "Flames" below it starts switched off.
        engine::Entity& flames = engine::Entity::Create("CandleFlames", &root);
        engine::Entity::Create("Flames", &flames).SetActive(false);
        if (placeExtra) {
            placeExtra();
        }
    }

    // The hooks a test uses to break the scenario.
    std::vector<std::string> dependencies{kPlace};
    std::string orlithIntroScene = "Fixture - Orlith intro";
    // Scene names to register besides the three of the fixture, each with nothing in it.
    std::vector<std::string> alsoRegistered;
    // The default is a word the dialog bar's table knows, so the drawer's text raises no problem
    // until a test replaces it.
    std::string drawerText = "Orlith - Nightstand";
    // Made in the recipe: each build starts from a fresh runtime, without the assets made before.
    std::function<content::Reactions()> drawerExtra = [] { return content::Reactions{}; };
    std::function<content::Reactions()> slotExtra = [] { return content::Reactions{}; };
    std::function<void()> mainExtra;
    std::function<void()> placeExtra;

    // The checker's list from the last Check. It holds the main scenes of the scenarios that were
    // walked: kPlace is loaded along with kMain but does not appear in it.
    std::vector<std::string> built;
};

// A touchable in the main scene that gives each of `tools` from its own click.
void Givers(const std::vector<std::string>& tools) {
    // The branches have no condition, so each box can be clicked from the start. ItemNamed gives
    // new items the type TOOL, which is what makes them take up places in the tool row.
    for (const std::string& tool : tools) {
        content::Touchable(
            engine::Entity::Create(tool + "Box"),
            &content::MakeInteraction(tool + "BoxClick", {Branch{{}, {content::Get(ItemNamed(tool))}}}));
    }
}

class ContentCheckerShippedTest : public engine::testing::RuntimeTest {
  protected:
    void TearDown() override {
        // Boot's language manager may have stored the language it chose.
        engine::PlayerPrefs::DeleteKey(Tarvix::Lumora::Tools::Localisation::LocalizationManager::GAME_LANG);
        RuntimeTest::TearDown();
    }
};

// Every scene the game registers is picked up as it lands: a scenario whose main scene is there is
// built whole with its dependencies and walked.
TEST_F(ContentCheckerShippedTest, TheShippedContentHasNoProblem) {
    ContentChecker checker([] { content::RegisterGameScenes(); });
    EXPECT_EQ(checker.Run(), Problems{});
    const std::vector<std::string>& built = checker.Built();
    // A run that built nothing would find no problem either. Asking for the loading screen among
    // the built scenes shows that the walk did take place.
    EXPECT_NE(std::find(built.begin(), built.end(), content::kLoadingScreenScene), built.end());
    for (const std::string& scene : built) {
        EXPECT_TRUE(engine::SceneCatalog::Contains(scene)) << scene;
    }
}

TEST_F(ContentCheckerTest, TheSoundFixtureHasNoProblemAndScenariosNotLandedAreLeftAlone) {
    EXPECT_EQ(Check(), Problems{});
    // The Orlith and Haunted entries name scenes that are not registered, yet they neither raise a
    // problem nor appear here.
    EXPECT_EQ(built, std::vector<std::string>{kMain});
}

TEST_F(ContentCheckerTest, CatalogueProblemsOfALandedScenario) {
    // One list with two faults: kPlace stands in it twice and the name between is not registered.
    // The repeated place is also really loaded twice, which adds a lookup problem to the catalogue
    // ones.
    dependencies = {kPlace, "Fixture - Missing", kPlace};
    orlithIntroScene = kMain;
    EXPECT_EQ(
        Check(),
        (Problems{
            "[catalogue] ScenesManager._tutorial (SD_Tutorial) lists the dependency \"Fixture - Place\" "
            "twice",
            "[catalogue] ScenesManager._tutorial (SD_Tutorial): the dependency \"Fixture - Missing\" of "
            "\"Fixture - Main\" is not registered",
            "[catalogue] ScenesManager._tutorial (SD_Tutorial) and ScenesManager._orlithIntro "
            "(SD_OrlithIntro) both name the scene \"Fixture - Main\"",
            // Loaded twice, the place's names are all there twice.
            "[lookup] \"Fixture - Place\" / \"CandleContent > Candles\": drop \"CandlesDrop\": "
            "Toggle(CandleFlames) (EntityToggle) looks up \"CandleFlames\", which 2 entities share: "
            "\"Fixture - Place\" / \"CandleContent > CandleFlames\", \"Fixture - Place\" / \"CandleContent > "
            "CandleFlames\""}));
}

TEST_F(ContentCheckerTest, AScenarioWhoseMainSceneIsThereMustBeWhole) {
    // Registering the game scene is what makes the Orlith scenario count as landed, and from then
    // on its intro, its place and its epilogue are demanded. The Haunted entries stay silent
    // because their main scene is still absent.
    alsoRegistered = {"Fixture - Orlith"};
    const Problems problems = Check();
    EXPECT_EQ(
        problems,
        (Problems{"[catalogue] ScenesManager._orlithIntro (SD_OrlithIntro): the scene \"Fixture - Orlith "
                  "intro\" is not registered",
                  "[catalogue] ScenesManager._orlithGame (SD_OrlithGame): the dependency \"Fixture - Orlith "
                  "place\" of \"Fixture - Orlith\" is not registered",
                  "[catalogue] ScenesManager._orlithEpilogue (SD_OrlithEpilogue): the scene \"Fixture - "
                  "Orlith epilogue\" is not registered"}));
    // The missing parts do not stop the scenario from being built: its main scene is walked all
    // the same.
    EXPECT_EQ(built, (std::vector<std::string>{kMain, "Fixture - Orlith"}));
}

TEST_F(ContentCheckerTest, LookedUpNamesMustExistOnceAndBeActive) {
    // A case breaks the place scene through placeExtra, makes the drawer toggle the name in
    // `toggled`, or does both. An empty `toggled` adds nothing to the drawer, and the problem then
    // comes from the candles' own toggle.
    struct Case {
        const char* what;
        std::function<void()> placeExtra;
        std::string toggled;
        std::string expected;
    };
    // Each case is built to raise one problem only. In "twice", for example, the second
    // "CandleFlames" gets a child of its own, so that it is reported for sharing its name and not
    // for having nothing to switch.
    const Case cases[] = {
        {"missing", nullptr, "Nowhere",
         "[lookup] \"Fixture - Main\" / \"Drawer\": click \"DrawerClick\": Toggle(Nowhere) (EntityToggle) "
         "looks up "
         "\"Nowhere\", and no entity has that name"},
        {"twice", [] { engine::Entity::Create("Flames", &engine::Entity::Create("CandleFlames")); }, "",
         "[lookup] \"Fixture - Place\" / \"CandleContent > Candles\": drop \"CandlesDrop\": "
         "Toggle(CandleFlames) "
         "(EntityToggle) looks up \"CandleFlames\", which 2 entities share: \"Fixture - Place\" / "
         "\"CandleContent > "
         "CandleFlames\", \"Fixture - Place\" / \"CandleFlames\""},
        {"inactive",
         [] {
             // Only the shelf is switched off. The lamp itself is on and has a bulb to switch, so
             // the one thing wrong is the parent above it, and the message must name the shelf
             // rather than the lamp.
             engine::Entity& shelf = engine::Entity::Create("Shelf");
             engine::Entity::Create("Bulb", &engine::Entity::Create("Lamp", &shelf));
             shelf.SetActive(false);
         },
         "Lamp",
         "[lookup] \"Fixture - Main\" / \"Drawer\": click \"DrawerClick\": Toggle(Lamp) (EntityToggle) looks "
         "up "
         "\"Lamp\", which is not active then (\"Fixture - Place\" / \"Shelf\" is inactive)"},
        {"nothing to switch", [] { engine::Entity::Create("Lantern"); }, "Lantern",
         "[lookup] \"Fixture - Main\" / \"Drawer\": click \"DrawerClick\": Toggle(Lantern) (EntityToggle) "
         "switches "
         "the first child of \"Lantern\", which has none"},
        {"another marker's content", nullptr, "CandleFlames",
         "[lookup] \"Fixture - Main\" / \"Drawer\": click \"DrawerClick\": Toggle(CandleFlames) "
         "(EntityToggle) looks "
         "up \"CandleFlames\", which is not active then (\"Fixture - Place\" / \"CandleContent\" is shown "
         "only while "
         "its own marker is tracked)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in each round, null included, so that what the previous case added to the place
        // scene is gone.
        placeExtra = c.placeExtra;
        // Holding the case by reference is fine because Check runs the recipes before this round
        // of the loop ends.
        drawerExtra = [&c] {
            return c.toggled.empty() ? content::Reactions{} : content::Reactions{content::Toggle(c.toggled)};
        };
        EXPECT_EQ(Check(), Problems{c.expected});
    }
}

TEST_F(ContentCheckerTest, AStateBehaviourLooksUpByNameToo) {
    mainExtra = [] {
        auto& controller = engine::Assets::Create<engine::AnimatorController>("ClockAnimator");
        controller.AddState("Closed");
        // No transition to "Opening" is set up and nothing in the scene plays it, yet its
        // behaviour is expected to be checked. The name to look up is handed to the behaviour when
        // it is added.
        controller.AddState("Opening").AddStateMachineBehaviour<OpenClock>(
            std::string("RepairClockEnigmaRoot"));
        engine::Entity& clock = engine::Entity::Create("Clock");
        // The controller is an asset, and this assignment is its only tie to an entity. It is also
        // why the problem is reported at "Clock".
        clock.AddComponent<engine::Animator>().runtimeAnimatorController = &controller;
    };
    EXPECT_EQ(Check(),
              (Problems{"[lookup] \"Fixture - Main\" / \"Clock\": OpenClock of the state \"Opening\" looks "
                        "up \"RepairClockEnigmaRoot\", and no entity has that name"}));
}

TEST_F(ContentCheckerTest, AnInactiveEntityThatContentSwitchesOnMayBeLookedUp) {
    // The drawer shows the lamp's shelf before the lamp is asked for, as a ring spot group is.
    mainExtra = [] {
        // The toggle of "Cupboard" switches its first child, the shelf, which brings the lamp
        // below it to life. The toggle of "Lamp" can then find it. The "inactive" case above has
        // the same shelf and lamp, but nothing that switches the shelf on.
        engine::Entity& cupboard = engine::Entity::Create("Cupboard");
        engine::Entity& shelf = engine::Entity::Create("Shelf", &cupboard);
        engine::Entity::Create("Bulb", &engine::Entity::Create("Lamp", &shelf));
        shelf.SetActive(false);
    };
    drawerExtra = [] { return content::Reactions{content::Toggle("Cupboard"), content::Toggle("Lamp")}; };
    EXPECT_EQ(Check(), Problems{});
}

// The hand of rings, laid out as the scenarios have it: the spots wait in a group that the ring on
// the palm switches on, fingers are looked up by the name of their finger, spots by their own.
TEST_F(ContentCheckerTest, TheHandOfRingsAsLaidOutPasses) {
    // The recipe holds this by reference, so changing it between the two checks changes the next
    // build without setting placeExtra again.
    bool palmShowsSpots = true;
    placeExtra = [&palmShowsSpots] {
        gameplay::Item& ring = ItemNamed("Ring");
        engine::Entity& content = engine::Entity::Create("HandContent");
        content.AddComponent<::AugmentedContent>();
        engine::Entity& palm = engine::Entity::Create("HandModel", &content);
        // Dropping the ring works once, guarded by RingsEnabled, and toggles "RingSpots", whose
        // first child is the group that starts switched off. The other name, "HandModel", exists
        // and has children too, so that toggle raises no problem itself and only its missing
        // effect on the spots shows.
        content::Touchable(
            palm, nullptr,
            &content::MakeInteraction(
                "PalmDrop", {Branch{{content::Use(ring), content::FC(Flag::RingsEnabled, false)},
                                    {content::FS(Flag::RingsEnabled, true), content::Lost(ring),
                                     content::Toggle(palmShowsSpots ? "RingSpots" : "HandModel")}}}));
        // The four spots share this one interaction, since nothing in it depends on which spot is
        // clicked.
        auto& spotClick = content::MakeInteraction(
            "RingSpotClick",
            {Branch{{content::FC(Flag::HandEnigmaSolved, false)},
                    {&engine::Assets::Create<gameplay::SetRingToNexFinger>("SetRingToNexFinger")}}});
        // The order pairs fingers with spots: the loop counts from 1, so the thumb goes with
        // RingSpot1 and the pinky with RingSpot4.
        const ::Finger fingers[] = {::Finger::Thumb, ::Finger::Index, ::Finger::Ring, ::Finger::Pinky};
        engine::Entity& group =
            engine::Entity::Create("RingSpotsGroup", &engine::Entity::Create("RingSpots", &content));
        for (int i = 1; i <= 4; ++i) {
            engine::Entity& finger = engine::Entity::Create(::ToString(fingers[i - 1]), &palm);
            finger.AddComponent<gameplay::RingSlot>()._finger = fingers[i - 1];
            // Each finger needs a reaction of its own because the target's name is stored in it.
            // For i = 1 the entity "Thumb" gets "FingerClick1", which sends its ring back to
            // "RingSpot1".
            auto& back = engine::Assets::Create<gameplay::ChangeEntityParent>("ChangeEntityParent");
            back.parentTarget = "RingSpot" + std::to_string(i);
            content::Touchable(finger, &content::MakeInteraction(
                                           "FingerClick" + std::to_string(i),
                                           {Branch{{content::FC(Flag::HandEnigmaSolved, false)}, {&back}}}));
            engine::Entity& spot = engine::Entity::Create("RingSpot" + std::to_string(i), &group);
            content::Touchable(spot, &spotClick);
            // Stands for the ring lying on its spot, as a child of the spot.
            engine::Entity::Create("Ring" + std::to_string(i), &spot);
        }
        // Switches off all four spots at once through their parent. From here only the palm's
        // toggle can make them available to the fingers.
        group.SetActive(false);
        // The ring comes from the jewellery box's puzzle.
        engine::Entity& view =
            engine::Entity::Create("JewelryBoxEnigma", &engine::Entity::Create("JewelryBoxEnigmaRoot"));
        view.SetActive(false);
        // The reward is what makes the ring obtainable. Without a giver, the palm's drop would be
        // named as needing an item that nothing gives.
        view.AddComponent<gameplay::Enigma>().reward = &ring;
        content::Touchable(engine::Entity::Create("JewelryBox"),
                           &content::MakeInteraction("JewelryBoxClick",
                                                     {Branch{{}, content::OpenView("JewelryBoxEnigma")}}));
    };
    EXPECT_EQ(Check(), Problems{});

    // Without the palm switching the group on, the fingers would send rings back to spots that are off.
    palmShowsSpots = false;
    const Problems problems = Check();
    // One problem for each finger, as all four spots lie under the same inactive group. The
    // assertion also ends the test before problems[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "[lookup] \"Fixture - Place\" / \"HandContent > HandModel > Thumb\": click \"FingerClick1\": "
              "ChangeEntityParent (ChangeEntityParent) looks up \"RingSpot1\", which is not active then "
              "(\"Fixture - "
              "Place\" / \"HandContent > RingSpots > RingSpotsGroup\" is inactive)");
}

TEST_F(ContentCheckerTest, AWordOutsideTheDialogTableIsNamed) {
    // The word travels through the drawer's Text reaction, so the problem is reported at the click
    // and quotes both the reaction and the word.
    drawerText = "Fireplace";
    EXPECT_EQ(Check(),
              (Problems{"[dialog] \"Fixture - Main\" / \"Drawer\": click \"DrawerClick\": "
                        "Text(Fireplace) (ChangeText) sends \"Fireplace\", which the dialog bar's table "
                        "does not know: the bar shows \"Nothing\""}));
}

TEST_F(ContentCheckerTest, AnItemUsedButNeverGivenIsNamed) {
    // The lock asks for the key on a drop, and no reaction or reward in the two scenes hands it
    // out. Destroy looks nothing up by name, so the missing key remains the only problem.
    placeExtra = [] {
        gameplay::Item& key = ItemNamed("OldKey");
        content::Touchable(
            engine::Entity::Create("Lock"), nullptr,
            &content::MakeInteraction("LockDrop", {Branch{{content::Use(key)}, {content::Destroy()}}}));
    };
    EXPECT_EQ(Check(),
              (Problems{"[items] \"Fixture - Place\" / \"Lock\": drop \"LockDrop\" needs \"OldKey\", "
                        "which nothing in these scenes gives"}));
}

TEST_F(ContentCheckerTest, APuzzleRewardGivesItsItem) {
    placeExtra = [] {
        // The lock is the same as in the test before, where it fails. What makes it pass is the
        // puzzle below, whose reward is this very item.
        gameplay::Item& key = ItemNamed("OldKey");
        content::Touchable(
            engine::Entity::Create("Lock"), nullptr,
            &content::MakeInteraction("LockDrop", {Branch{{content::Use(key)}, {content::Destroy()}}}));
        // The key is the reward of a puzzle whose view the portrait opens.
        engine::Entity& view =
            engine::Entity::Create("PaintEnigma", &engine::Entity::Create("PaintEnigmaRoot"));
        // The view starts switched off under a root that stays on. The portrait's click is what
        // opens it and so puts the reward within reach.
        view.SetActive(false);
        view.AddComponent<gameplay::Enigma>().reward = &key;
        content::Touchable(
            engine::Entity::Create("Portrait"),
            &content::MakeInteraction("PortraitClick", {Branch{{}, content::OpenView("PaintEnigma")}}));
    };
    EXPECT_EQ(Check(), Problems{});
}

TEST_F(ContentCheckerTest, SevenToolsHeldAtOnceOverflowTheToolRow) {
    // Without the place scene nothing takes the match.
    dependencies = {};
    // Six tools from the boxes and the match from the drawer make seven, one more than the row
    // holds. The problem names "ScissorsBox" because the scissors are the seventh tool in the
    // order of giving.
    mainExtra = [] { Givers({"Ring", "Plunger", "Paper", "OldKey", "SilverKey", "Scissors"}); };
    const Problems problems = Check();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "[items] \"Fixture - Main\" / \"ScissorsBox\": 7 tools are held at once (more than the 6 tool "
              "slots), "
              "using each as soon as possible: Match, Ring, Plunger, Paper, OldKey, SilverKey, Scissors");
}

TEST_F(ContentCheckerTest, AToolUsedOnTheWayKeepsTheRowFromOverflowing) {
    // Seven tools are given, but the match goes onto the candles as soon as it is held.
    mainExtra = [] { Givers({"Ring", "Plunger", "Paper", "OldKey", "SilverKey", "Scissors"}); };
    EXPECT_EQ(Check(), Problems{});
}

TEST_F(ContentCheckerTest, ALetterSlotReactionThatRefusesDataIsNamed) {
    // The drawer's click uses the same kind of reaction without trouble. It fails here because a
    // slot initialises its reactions with its own data, which FlagSet refuses; the end of the
    // expected message is the text of that refusal.
    slotExtra = [] { return content::Reactions{content::FS(Flag::InEnigma, true)}; };
    EXPECT_EQ(Check(),
              (Problems{"[letter slot] \"Fixture - Main\" / \"DoorCanvas > LetterSlotE\": drop \"SlotE\": "
                        "FS(InEnigma,T) (FlagSet) cannot be initialised with the slot's data: The method "
                        "or operation is not implemented."}));
}

// Runs the language file check on a folder of its own, filled with eight small sound files before
// each test. A test then overwrites or removes some of them and compares the problems, so the
// packaged files play no part.
class LanguageFilesCheckTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        folder = engine::Application::temporaryCachePath() + "/checker-languages";
        std::filesystem::create_directories(folder);
        // The expected problems below name the files in this order, not alphabetically.
        for (const char* lang : {"en", "de", "fr", "it", "ko", "jp", "es", "cn"}) {
            Write(lang, "\"Title\",\"Lumora\"\n\"Hint\",\"Look around.\"\n");
        }
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        RuntimeTest::TearDown();
    }
    // Replaces the whole file of that language. A failed ASSERT leaves only this function, so the
    // test goes on after it, though it is marked as failed.
    void Write(const std::string& lang, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/" + lang + ".csv", text));
    }
    Problems Check() {
        // Two keys are enough: a file can lose one and keep the other, which shows that the
        // problem names the right key.
        constexpr std::string_view keys[] = {"Title", "Hint"};
        return checker::CheckLanguageFiles(folder, keys);
    }
    std::string folder;
};

TEST_F(LanguageFilesCheckTest, EachFaultOfAFileIsNamedWithItsFileAndKey) {
    // The untouched files must pass first, so that each problem in the second check is due to the
    // changes made in between.
    EXPECT_EQ(Check(), Problems{});
    Write("de", "\"Title\",\"Lumora\"\n");
    // The text is a single space. It is not empty, but still counts as no text.
    Write("fr", "\"Title\",\"Lumora\"\n\"Hint\",\" \"\n");
    Write("it", "\"Title\",\"Lumora\"\n\"Hint\",\"Guarda.\"\n\"Title\",\"Altro\"\n");
    // One fault, two problems: the line is refused for its second separator, and as it then gives
    // no entry, "Hint" is also reported as missing.
    Write("es", "\"Title\",\"Lumora\"\n\"Hint\",\"Mira\",\"aqui.\"\n");
    // A file that is not there gives a single problem of its own, not one for each key it would
    // have held.
    std::filesystem::remove(folder + "/cn.csv");
    EXPECT_EQ(
        Check(),
        (Problems{"[keys] \"de.csv\": the key \"Hint\" is missing",
                  "[keys] \"fr.csv\": the key \"Hint\" has no text",
                  "[keys] \"it.csv\" line 3: the key \"Title\" is written twice",
                  "[keys] \"es.csv\" line 2: the separator \",\" is written more than once, so the text is "
                  "cut in the wrong place",
                  "[keys] \"es.csv\": the key \"Hint\" is missing",
                  "[keys] \"cn.csv\": the file cannot be read"}));
}

}  // namespace
}  // namespace lumora_tests
