/*
 * Checks what adding an item to the inventory does at the end of the bedroom puzzle. The fixture
 * builds a state in which the effects of the rule are still undone, and a listener on ItemAdded
 * records how far the rule has got when the event is raised. The tests set the two obtained flags
 * by hand, add an item and look at the results at once, with no Tick between, so the rule has to
 * finish inside AddItem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ScenesManager.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Slot.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace {

using enigma_testing::Flag;
using Tarvix::Lumora::Item;

// The Orlith game scene with the bedroom loaded beside it and made active, as while the player is
// inside the chamber: the chamber view shown, the camera picture hidden, recognition off.
class BedroomCompletionRuleTest : public enigma_testing::PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // The first test calls SetUp again on the same fixture object, so entries of an earlier
        // pass would otherwise stay and break the comparison with a one-entry list.
        seenAtItemAdded.clear();
        BuildGame();
        engine::Entity& scenes = engine::Entity::Create("Scenes Manager");
        scenes.AddComponent<ScenesManager>();
        engine::Entity& arCamera = engine::Entity::Create(Inventory::kArCameraName);
        // Created before its sibling. With a second child present, a rule that switched the wrong
        // one would leave this one hidden and fail RuleRan.
        cameraFrame = &engine::Entity::Create("Camera Frame Renderer", &arCamera);
        cameraFrame->SetActive(false);
        engine::Entity::Create("Camera Rig Extra", &arCamera);
        for (int i = 0; i < 6; ++i) {
            engine::Entity::Create("Slot " + std::to_string(i)).AddComponent<Slot>();
        }
        LoadScene(
            "Orlith - Bedroom",
            [this] {
                engine::Entity& chamber = engine::Entity::Create(Inventory::kChamberName);
                chamberView = &engine::Entity::Create("ChamberView", &chamber);
                engine::Entity::Create("ChamberLight", &chamber);
            },
            engine::LoadSceneMode::Additive);
        ScenesManager::Instance()->SetActiveScene("Orlith - Bedroom");
        planchette = &enigma_testing::MakeReward("PlanchetteOuija");
        game.inventory->bedroomEnigmaReward = planchette;
        game.flags->SetFlag(Flag::ResolvingBedroomEnigma, true);
        // Starting with tracking off lets the later check of IsEnabled show that the rule turned
        // it back on.
        TrackingManager::Instance()->DisableTracking();
        Tick();
        // Keeps the state seen during the event, which checks made after AddItem could not tell.
        // The doll added with both flags set gives "EvilDoll resolved, reward shown"; the scissors
        // give "Scissors resolving", since the puzzle flag is still set and no reward is up.
        game.inventory->ItemAdded.Add([this](Item& item, int) {
            seenAtItemAdded.push_back(
                item.name +
                (game.flags->IsFlagSet(Flag::ResolvingBedroomEnigma) ? " resolving" : " resolved") +
                (game.ui->ShownItem() == planchette ? ", reward shown" : ""));
        });
        log.Clear();
    }

    // A single missing effect makes this false. It reads chamberView directly, so the chamber has
    // to be alive when it is called.
    bool RuleRan() const {
        return !game.flags->IsFlagSet(Flag::ResolvingBedroomEnigma) && game.tracker->IsEnabled() &&
               engine::SceneManager::GetActiveScene().name() == "Orlith - MainScene" &&
               !chamberView->activeSelf() && cameraFrame->activeSelf() && game.ui->ShownItem() == planchette;
    }

    engine::Entity* chamberView = nullptr;
    engine::Entity* cameraFrame = nullptr;
    Item* planchette = nullptr;
    std::vector<std::string> seenAtItemAdded;
};

TEST_F(BedroomCompletionRuleTest, TheSecondBedroomItemEndsThePuzzleBeforeItIsAnnounced) {
    for (const char* last : {Inventory::kEvilDollName, Inventory::kMusicBoxName}) {
        SCOPED_TRACE(last);
        // The rule leaves the puzzle flag cleared and the main scene active, so the second item
        // needs the whole state built anew.
        SetUp();
        game.flags->SetFlag(Flag::DollObtained, true);
        game.flags->SetFlag(Flag::MusicBoxObtained, true);
        game.inventory->AddItem(&enigma_testing::MakeReward(last));

        EXPECT_TRUE(RuleRan());
        // The main scene of the scenario, not a scene called "MainScene", takes over from the bedroom.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - MainScene");
        EXPECT_EQ(seenAtItemAdded, std::vector<std::string>{std::string(last) + " resolved, reward shown"});
        TearDown();
    }
}

TEST_F(BedroomCompletionRuleTest, OneFlagMissingOrAnotherToolChangesNothing) {
    struct Case {
        const char* what;
        const char* item;
        bool doll;
        bool musicBox;
    };
    // Each row breaks one condition: a flag is missing, or the name is not that of a bedroom item.
    // EvilDollCopy shows that the name must match in full, not just by its beginning.
    const Case cases[] = {
        {"the doll without the music box", Inventory::kEvilDollName, true, false},
        {"the music box without the doll", Inventory::kMusicBoxName, false, true},
        {"another tool with both flags", "Scissors", true, true},
        {"a tool whose name only starts like the doll's", "EvilDollCopy", true, true},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.what);
        game.flags->SetFlag(Flag::DollObtained, c.doll);
        game.flags->SetFlag(Flag::MusicBoxObtained, c.musicBox);
        Item& item = enigma_testing::MakeReward(c.item);
        game.inventory->AddItem(&item);

        EXPECT_TRUE(game.flags->IsFlagSet(Flag::ResolvingBedroomEnigma));
        EXPECT_FALSE(game.tracker->IsEnabled());
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - Bedroom");
        EXPECT_TRUE(chamberView->activeSelf());
        EXPECT_FALSE(cameraFrame->activeSelf());
        EXPECT_EQ(game.ui->ShownItem(), nullptr);
        EXPECT_EQ(seenAtItemAdded, std::vector<std::string>{std::string(c.item) + " resolving"});
    });
}

TEST_F(BedroomCompletionRuleTest, AddingABedroomItemAgainRunsTheRuleAgain) {
    game.flags->SetFlag(Flag::DollObtained, true);
    game.flags->SetFlag(Flag::MusicBoxObtained, true);
    Item& doll = enigma_testing::MakeReward(Inventory::kEvilDollName);
    game.inventory->AddItem(&doll);
    ASSERT_TRUE(RuleRan());

    // Back in the chamber state, the same tool once more.
    game.ui->HideItemCollectedScreen();
    // What the rule changed is put back by hand, so a true RuleRan below can only come from the
    // second AddItem.
    game.flags->SetFlag(Flag::ResolvingBedroomEnigma, true);
    TrackingManager::Instance()->DisableTracking();
    ScenesManager::Instance()->SetActiveScene("Orlith - Bedroom");
    chamberView->SetActive(true);
    cameraFrame->SetActive(false);
    game.inventory->AddItem(&doll);

    EXPECT_TRUE(RuleRan());
    EXPECT_EQ(seenAtItemAdded, (std::vector<std::string>{"EvilDoll resolved, reward shown",
                                                         "EvilDoll resolved, reward shown"}));
}

TEST_F(BedroomCompletionRuleTest, MissingSurroundingsAreLoggedAndTheRestStillRuns) {
    game.flags->SetFlag(Flag::DollObtained, true);
    game.flags->SetFlag(Flag::MusicBoxObtained, true);
    // Destroys the chamber itself, reached as the parent of its view, and does so at once because
    // no frame runs before AddItem. The view goes with it, which is why the effects are checked
    // one by one here instead of through RuleRan.
    engine::DestroyImmediate(&chamberView->transform().parent()->entity());
    engine::DestroyImmediate(TrackingManager::Instance());
    game.inventory->AddItem(&enigma_testing::MakeReward(Inventory::kMusicBoxName));

    EXPECT_FALSE(game.flags->IsFlagSet(Flag::ResolvingBedroomEnigma));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Inventory] No tracking manager to resume marker tracking."));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[Inventory] No first child of \"Chamber\" to switch at the end of the bedroom puzzle."));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - MainScene");
    EXPECT_TRUE(cameraFrame->activeSelf());
    EXPECT_EQ(game.ui->ShownItem(), planchette);
}

}  // namespace
