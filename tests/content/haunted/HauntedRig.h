#pragma once
// The Haunted scenes of the shipped game in a test: the game's English texts and target collection
// among the packaged files, a small menu of the test's own that starts the intro or the game (the
// shipped menu is not part of these tests), and empty place scenes holding only their content root
// under the label their marker looks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "content/SceneNames.h"
#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "engine/testing.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenesEvents.h"
#include "game/core/ScenesManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/DialogBar.h"
#include "game/ui/UiManager.h"
#include "tests/content/ContentRig.h"

namespace haunted_testing {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

// What the stand-in place scene of "Haunted - <Place>" holds: "<Place>Content" labelled
// "Haunted<Place>", the names the markers of the main scene pair with.
inline constexpr const char* kPlaces[] = {"Nightstand", "Paint", "Fireplace",   "Mirror",     "Clock",
                                          "Books",      "Wall",  "Candlestick", "JewelryBox", "Phone",
                                          "Trapdoor",   "Book",  "Typewriter",  "Sink",       "Hand"};

inline constexpr const char* kEventScreens[] = {"OrlithCinematicScreen",    "FireplaceCinematicScreen",
                                                "ElizabethCinematicScreen", "BrokenMirrorScreen",
                                                "ClockChimingScreen",       "PhoneRingingScreen"};
inline constexpr const char* kScareCloseButtons[] = {"BrokenMirrorCloseButton", "ClockChimingCloseButton",
                                                     "PhoneRingingCloseButton"};

// The object a test expects to be there; a missing one fails the test instead of crashing it.
template <class T>
T& Live(T* object) {
    if (object == nullptr) {
        throw std::logic_error("an expected object is missing");
    }
    return *object;
}

class HauntedTest : public lumora_tests::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        CopyPackaged("Localization/en.csv");
        CopyPackaged("Targets/lumora.targets");
        engine::SceneCatalog::Register(lumora::content::kMainMenuScene, [] {
            engine::Entity& canvas = lumora::content::MakeCanvas("TestMenuCanvas", 20).entity();
            lumora::content::MakeImage("TestMenuBackground", canvas, engine::Color::Black());
            lumora::content::MakeButton("PlayIntroButton", canvas, {0, 200}, {400, 150})
                .onClick.AddPersistentListener([] { Start(false); });
            lumora::content::MakeButton("PlayGameButton", canvas, {0, -200}, {400, 150})
                .onClick.AddPersistentListener([] { Start(true); });
        });
        for (const char* place : kPlaces) {
            engine::SceneCatalog::Register(std::string("Haunted - ") + place, [name = std::string(place)] {
                engine::Entity& content = lumora::content::BuildPlaceContent(name, "Haunted" + name);
                if (name == "Book") {
                    // The diary opens its view, which lives in the main scene's interface.
                    using namespace lumora::content;
                    Touchable(engine::Entity::Create("Diary", &content),
                              &MakeInteraction("Diary click", {Branch{{}, OpenView("BookEnigma")}}));
                }
            });
        }
    }

    // Boots to the test's menu.
    void BootToMenu() {
        StartGame();
        ASSERT_EQ(Play("until scene \"MainMenu\" within 5\n"),
                  lumora::session::SessionRunner::Outcome::Passed)
            << failure;
    }

    // From the menu into the game, until its scenes are in and tracking is on.
    void EnterGame() {
        BootToMenu();
        ASSERT_EQ(Play("tap PlayGameButton\n"
                       "until scene \"Haunted - MainScene\" within 20\n"),
                  lumora::session::SessionRunner::Outcome::Passed)
            << failure;
        ASSERT_TRUE(Until([] {
            GameScenesEvents* events = GameScenesEvents::Instance();
            return events != nullptr && events->AreAllScenesLoaded();
        }));
        Tick();
    }

    // Runs frames until `done` holds, for at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        for (double waited = 0; waited <= seconds; waited += kFrame) {
            if (done()) {
                return true;
            }
            Tick();
        }
        return done();
    }

    void Tap(const std::string& name) {
        engine::Entity* entity = engine::Entity::Find(name);
        ASSERT_NE(entity, nullptr) << name;
        ASSERT_TRUE(engine::InputSimulator::Tap(*entity)) << name;
        Frames(engine::InputSimulator::kTapFrames);
    }

    void Drag(const std::string& from, const std::string& to) {
        engine::Entity* start = engine::Entity::Find(from);
        engine::Entity* end = engine::Entity::Find(to);
        ASSERT_NE(start, nullptr) << from;
        ASSERT_NE(end, nullptr) << to;
        ASSERT_TRUE(engine::InputSimulator::Drag(*start, *end, 8)) << from << " -> " << to;
        Frames(engine::InputSimulator::DragFrames(8));
    }

    // Found, as a puzzle gives it: the item-collected screen shows it, a touch takes it into its slot.
    void Give(const std::string& itemName) {
        ASSERT_TRUE(Until([] { return !Live(DialogBar::Instance()).IsLocked(); }, 30)) << itemName;
        Live(UiManager::Instance()).DisplayItemCollectedScreen(&lumora::content::GameItem(itemName));
        Tick();
        Tap("ItemCollectedScreen");
        Advance(1.3);
    }

    // Lets the story's events run their course, closing each scare that comes up, until nothing has
    // played for six seconds.
    void LetEventsPlayOut(double seconds = 120) {
        double quiet = 0;
        for (double waited = 0; waited < seconds && quiet < 6; waited += kFrame) {
            for (const char* screen : kEventScreens) {
                if (engine::Entity::Find(screen) != nullptr) {
                    screensSeen.insert(screen);
                }
            }
            for (const char* close : kScareCloseButtons) {
                if (engine::Entity::Find(close) != nullptr) {
                    Tap(close);
                }
            }
            const bool playing =
                Live(Tarvix::Lumora::FlagsManager::Instance()).IsFlagSet(Flag::EventPlaying) ||
                Live(DialogBar::Instance()).IsLocked();
            quiet = playing ? 0 : quiet + kFrame;
            Tick();
        }
        ASSERT_GE(quiet, 6) << "the story's events never settled";
    }

    // The event screens that came up while events played out.
    std::set<std::string> screensSeen;

    static std::string BarText() {
        return Live(Live(DialogBar::Instance()).entity().GetComponent<engine::Text>()).text;
    }

  private:
    static void Start(bool game) {
        Live(GameManager::Instance()).SetLevel(ARLevel::Haunted);
        if (game) {
            Live(ScenesManager::Instance()).LoadHauntedMansion();
        } else {
            Live(ScenesManager::Instance()).LoadHauntedIntro();
        }
    }

    static void CopyPackaged(const std::string& relative) {
        const std::filesystem::path to = engine::Application::streamingAssetsPath() + "/" + relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::string(LUMORA_PACKAGED_DIR) + "/" + relative, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace haunted_testing
