/*
 * Registers builders for four scenes in the scene catalog and gives tests a fixture that boots
 * through them to the main menu. The builders receive one TutorialScene by reference and leave in
 * it handles to what they create, so its members mean something only after the scene that fills
 * them has been loaded. BuildTutorialScene ties the parts together in code: buttons and marker
 * events ask TutorialScreen for a step, while the hand's interactions react to flags. Tests then
 * drive it by taps, scripted markers and frames, and read the outcome from the step number, the
 * dialog bar and the flags.
 */
#pragma once
// The tutorial as the game ships it, built for the tests: the boot scene with the persistent
// managers and the dialog bar, the main menu, the loading screen, and "Tutorial - MainScene" with
// its AR rig and tutorial marker, the mechanical hand and its interactions, the rock-paper-scissors
// view, the interface (torch, quit, inventory, item-collected screen), the overlay with its eight
// steps and success screen, the tutorial manager, its state machine and the quit pop-up.

#include <functional>
#include <string>
#include <vector>

#include "engine/ar/ar.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/testing.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/ui.h"
#include "game/ar/ARBridge.h"
#include "game/ar/AugmentedContent.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/TrackerCanvas.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackingManager.h"
#include "game/core/GameScenesEvents.h"
#include "game/enigmas/UiCamera.h"
#include "game/gameplay/BasicObject.h"
#include "game/gameplay/ConditionCollection.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/TriggeredState.h"
#include "game/gameplay/catalogue/AnimationReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/FlagReactions.h"
#include "game/gameplay/catalogue/ItemReactions.h"
#include "game/gameplay/catalogue/StateReactions.h"
#include "game/tutorial/TouchFinger.h"
#include "game/tutorial/TutorialInventoryStateEvents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialScreen.h"
#include "game/tutorial/TutorialStateMachine.h"
#include "game/ui/DialogBar.h"
#include "game/ui/ItemCollectedScreen.h"
#include "game/ui/QuitButton.h"
#include "tests/game/ar/Live.h"
#include "tests/game/ar/TrackingRig.h"
#include "tests/game/core/ScenesRig.h"
#include "tests/game/tutorial/TutorialRig.h"
#include "tests/game/ui/MenuRig.h"
#include "tests/game/ui/UiRig.h"

namespace tutorial_testing {

using Tarvix::Lumora::FlagsManager;
using Flag = Tarvix::Lumora::FlagsManager::Flag;

// BuildTutorialScene binds this number to the name "Interactable" and puts the hand model on it;
// both uses must stay on the same constant for a lookup by name to find the model's layer.
inline constexpr int kInteractableLayer = 8;
// The name Marker00 has to match the trackable's targetNames and the name that tests pass to
// Markers().Show and Hide.
inline constexpr const char* kTutorialTargets = "lumora-targets 1\nMarker00 0\n";

// Boot and MainMenu fill menu and bar, and BuildTutorialScene fills the rest. The slots and states
// vectors are appended to, so one object describes one build of the tutorial scene; the fixture
// holds a fresh one for each test.
struct TutorialScene {
    menu_testing::Rig menu;
    engine::Ref<engine::Text> bar;
    engine::Ref<engine::ar::DeviceCamera> deviceCamera;
    engine::Ref<FlagsManager> flags;
    engine::Ref<TutorialScreen> screen;
    engine::Ref<TutorialManager> manager;
    engine::Ref<TutorialStateMachine> machine;
    engine::Ref<::Inventory> inventory;
    engine::Ref<InventoryScreen> inventoryScreen;
    engine::Ref<UiManager> ui;
    engine::Ref<ItemCollectedScreen> itemScreen;
    engine::Ref<QuitPopUp> quit;
    engine::Ref<engine::Entity> handModel;
    engine::Ref<HandShifumi> shifumi;
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<engine::Entity> touchFinger;
    engine::Ref<engine::Button> success;
    // In build order: index 0 is HandPuzzleState (label 1), index 1 is RingOnHandState (label 2),
    // index 2 is SuccessState.
    std::vector<engine::Ref<State>> states;
    HandView view;
    std::vector<Slot*> slots;
    // The same item that the puzzle gives as its reward; null until the tutorial scene has been
    // built.
    Tarvix::Lumora::Item* ring = nullptr;
};

template <class T>
T& Asset(const std::string& name) {
    return engine::Assets::Create<T>(name);
}

// Builds a condition asset that compares one flag with an expected value. The value is part of the
// asset name, ending in T or F, so the two checks of one flag get different names.
inline Tarvix::Lumora::FlagChecker& Checks(Flag flag, bool value) {
    auto& check =
        Asset<Tarvix::Lumora::FlagChecker>(std::string("FC ") + ToString(flag) + (value ? " T" : " F"));
    check.flag = flag;
    check.expectedValue =
        value ? Tarvix::Lumora::FlagValue::Value::True : Tarvix::Lumora::FlagValue::Value::False;
    return check;
}

// Builds a reaction asset that writes one flag. Its name carries the flag but not the value, which
// fits the use below: InEnigma and TutorialFinished are each given a single value, true.
inline Tarvix::Lumora::FlagSet& Sets(Flag flag, bool value) {
    auto& set = Asset<Tarvix::Lumora::FlagSet>(std::string("FS ") + ToString(flag));
    set.flag = flag;
    set.value = value ? Tarvix::Lumora::FlagValue::Value::True : Tarvix::Lumora::FlagValue::Value::False;
    return set;
}

// The hand's touch: once it has shown its moves and until its puzzle is solved, a click opens the
// view; dropping the Ring on it once the puzzle is solved finishes the tutorial.
inline void WireHandInteractions(Tarvix::Lumora::BasicObject& hand, Tarvix::Lumora::Item& ring) {
    using namespace Tarvix::Lumora;
    // Two flags bound the time in which a click counts. Before HandHasDoneMoves is set the first
    // check fails, and after TutorialEnigmaSolved is set the second one does.
    auto& open = Asset<ConditionCollection>("Hand Click Open");
    open.requiredConditions = {&Checks(Flag::HandHasDoneMoves, true),
                               &Checks(Flag::TutorialEnigmaSolved, false)};
    auto& toggle = Asset<EntityToggle>("Toggle HandTutorialEnigmaRoot");
    // The view is addressed by entity name, so this string must equal the name of the canvas that
    // BuildTutorialScene creates for it.
    toggle.objectName = "HandTutorialEnigmaRoot";
    open.reactionCollection._reactions = {&Sets(Flag::InEnigma, true), &toggle};
    auto& click = Asset<Interaction>("Hand Click");
    click._conditionCollections = {&open};
    hand._clickInteraction = &click;

    auto& give = Asset<ConditionCollection>("Hand Drop Ring");
    auto& use = Asset<UseItem>("Use Ring");
    // The condition that asks for the item and the reaction that takes it away both point at the
    // same Item object, not at an item of equal name.
    use.Item = &ring;
    auto& lost = Asset<LostItem>("Lost Ring");
    lost._item = &ring;
    auto& trigger = Asset<AnimationTrigger>("Trig Success");
    trigger.triggerName = "Success";
    auto& next = Asset<NextState>("NextState 2");
    // This is the label given to RingOnHandState in BuildTutorialScene; the two numbers have to be
    // changed together.
    next.label = 2;
    give.requiredConditions = {&use, &Checks(Flag::TutorialEnigmaSolved, true)};
    give.reactionCollection._reactions = {&Sets(Flag::TutorialFinished, true), &lost, &trigger, &next};
    auto& drop = Asset<Interaction>("Hand Drop");
    drop._conditionCollections = {&give};
    hand._dragInteraction = &drop;
}

// A step is an entity with nothing but a RectTransform under the overlay. That is enough for tests
// that only look at whether the step's object is active.
inline engine::Entity& Step(const std::string& name, engine::Entity& overlay) {
    auto& step = engine::Entity::Create(name, &overlay);
    step.AddComponent<engine::RectTransform>();
    return step;
}

// Builds in order of need: the UI camera before the overlay that renders through it, the puzzle
// before the interactions that use its ring, and the overlay before the marker and torch listeners
// that call it. Moving a block up can leave it reading something that does not exist yet.
inline void BuildTutorialScene(TutorialScene& t) {
    using namespace Tarvix::Lumora;
    using AR::ImageTracking::ImageTrackerAREvents;
    engine::LayerMask::SetLayerName(kInteractableLayer, "Interactable");
    engine::Entity::Create("GameScenesEvents").AddComponent<GameScenesEvents>();
    t.flags = &engine::Entity::Create("FlagsManager").AddComponent<FlagsManager>();
    engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& uiCameraEntity = engine::Entity::Create("UiCamera");
    uiCameraEntity.AddComponent<engine::Camera>().farClipPlane = 100;
    uiCameraEntity.AddComponent<Tools::UiCamera>();
    auto& tracking = engine::Entity::Create("TrackingManager").AddComponent<TrackingManager>();

    // The AR rig with the tutorial marker and, on it, the hand.
    auto& arCamera = engine::Entity::Create("AR Camera");
    arCamera.tag = "MainCamera";
    tracking._trackerSdk = &arCamera.AddComponent<engine::ar::TrackerSdk>();
    auto& gameCamera = arCamera.AddComponent<engine::Camera>();
    arCamera.AddComponent<engine::PhysicsRaycaster>();
    t.deviceCamera =
        &engine::Entity::Create("Device Camera", &arCamera).AddComponent<engine::ar::DeviceCamera>();
    auto& trackerEntity = engine::Entity::Create("Image Tracker", &arCamera);
    trackerEntity.AddComponent<engine::ar::ImageTracker>().targetCollectionResource.targetPath =
        lumora_tests::kTargetsPath;
    trackerEntity.AddComponent<TrackerHandler>()._disableTrackerAtInit = true;
    auto& marker = engine::Entity::Create("Marker 0 - Tutorial", &trackerEntity);
    auto& trackable = marker.AddComponent<engine::ar::ImageTrackable>();
    trackable.targetNames = {"Marker00"};
    auto& events = marker.AddComponent<ImageTrackerAREvents>();
    // Recognition travels in two hops. The trackable calls this component, and its
    // OnStartBeingTracked and OnStopBeingTracked events get their listeners near the end of the
    // function, once the tutorial screen exists.
    trackable.OnImageRecognized.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageLost);
    auto& bridge = engine::Entity::Create("Bridge", &marker);
    bridge.AddComponent<AR::ARBridge>();
    auto& content = engine::Entity::Create("TutorialContent", &bridge);
    content.AddComponent<AugmentedContent>();
    // The hand sits below the content, the bridge and the marker, so it follows the marker: when
    // the marker is lost the model is no longer active in the hierarchy, although the rest of the
    // scene goes on.
    const Hand hand = BuildHand(&content, nullptr);
    t.shifumi = hand.shifumi;
    t.handModel = hand.model;
    t.handAnimator = hand.animator;
    hand.model->layer = kInteractableLayer;
    // The collider gives the PhysicsRaycaster on the AR camera something to hit; without it a tap
    // on the model could not reach the BasicObject added next.
    hand.model->AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    auto& touchable = hand.model->AddComponent<BasicObject>();

    // The interface: torch and quit buttons, the inventory and the item-collected screen.
    auto& canvas = menu_testing::BuildCanvas("UI");
    auto& uiEntity = engine::Entity::Create("UiManager", &canvas);
    uiEntity.AddComponent<Audio::AudioPlayer>();
    t.inventory = &uiEntity.AddComponent<::Inventory>();
    auto& torch = menu_testing::BuildButton("TorchButton", canvas, {-400, 800});
    auto& quitButton = menu_testing::BuildButton("TutorialQuitButton", canvas, {400, 800});
    quitButton.entity().AddComponent<QuitButton>();
    // TutorialManager is created further down, so the listener looks it up at the time of the
    // click and does nothing when there is none.
    quitButton.onClick.AddPersistentListener([] {
        if (TutorialManager* manager = TutorialManager::Instance()) {
            manager->QuitTutorial();
        }
    });
    auto& inventoryEntity = engine::Entity::Create("InventoryScreen", &canvas);
    inventoryEntity.AddComponent<engine::RectTransform>();
    for (int i = 0; i < 6; ++i) {
        // Six slots, 150 apart and centred on x = 0: i = 0 gives -375, i = 1 gives -225 and i = 5
        // gives 375. The names count from 1, ItemSlot1 to ItemSlot6.
        t.slots.push_back(&ui_testing::BuildSlot("ItemSlot" + std::to_string(i + 1), inventoryEntity,
                                                 {-375.0f + 150.0f * static_cast<float>(i), -800.0f}));
    }
    t.inventoryScreen = &inventoryEntity.AddComponent<InventoryScreen>();
    t.inventoryScreen->_inventory = t.inventory.Get();
    for (Slot* slot : t.slots) {
        t.inventoryScreen->_itemSlots.emplace_back(slot);
    }
    auto& itemScreenEntity = engine::Entity::Create("ItemCollectedScreen", &canvas);
    auto& itemRect = itemScreenEntity.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners make the rectangle stretch with the canvas, which gives the
    // button added to this entity below a large area to be tapped.
    itemRect.anchorMin = {0, 0};
    itemRect.anchorMax = {1, 1};
    itemScreenEntity.AddComponent<engine::CanvasRenderer>();
    itemScreenEntity.AddComponent<engine::Image>();
    auto& frame = engine::Entity::Create("ItemFrame", &itemScreenEntity);
    frame.AddComponent<engine::RectTransform>();
    t.itemScreen = &itemScreenEntity.AddComponent<ItemCollectedScreen>();
    t.itemScreen->_itemParent = &frame;
    auto& ui = uiEntity.AddComponent<UiManager>();
    ui._inventory = t.inventory.Get();
    ui._inventoryScreen = t.inventoryScreen.Get();
    ui._itemCollectedScreen = t.itemScreen.Get();
    t.ui = &ui;
    // Added only now because the listener is bound to the UiManager, which itself needed the item
    // screen to exist first.
    itemScreenEntity.AddComponent<engine::Button>().onClick.AddPersistentListener(
        &ui, &UiManager::CollectItemScreen_OnClick);

    // The rock-paper-scissors view, hidden in its active root.
    auto& viewRoot = menu_testing::BuildCanvas("HandTutorialEnigmaRoot");
    auto& viewEntity = engine::Entity::Create("HandTutorialEnigma", &viewRoot);
    viewEntity.AddComponent<engine::RectTransform>();
    viewEntity.AddComponent<TrackerCanvas>();
    viewEntity.AddComponent<Audio::AudioPlayer>();
    auto& puzzle = viewEntity.AddComponent<HandTutorialEnigma>();
    ConfigureHandView(t.view, puzzle, "Ring", 1);
    // The hand must accept the very object that the puzzle hands out, so the ring is read back
    // from the puzzle after ConfigureHandView has set its reward, and then passed to
    // WireHandInteractions.
    t.ring = puzzle.reward.Get();
    // Only the view is switched off and its root stays active. The pointer to the puzzle given to
    // the hand on the next line remains valid while the view is inactive.
    viewEntity.SetActive(false);
    hand.shifumi->tutorialEnigma = &puzzle;
    WireHandInteractions(touchable, *t.ring);

    // The overlay and its steps.
    auto& overlay = menu_testing::BuildCanvas("TutorialCanvas");
    if (auto* overlayCanvas = overlay.GetComponent<engine::Canvas>()) {
        // The overlay is drawn by the UI camera on a plane 10 units in front of it, well inside
        // the far clip distance of 100 set above. A plane beyond that distance would not be drawn.
        overlayCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        overlayCanvas->worldCamera = uiCameraEntity.GetComponent<engine::Camera>();
        overlayCanvas->planeDistance = 10;
    }
    auto& print = Step("StepPrint", overlay);
    auto& printNext = menu_testing::BuildButton("PrintNextButton", print, {0, -400});
    // The position in this list is the step number that ActualStep reports: 0 is StepPrint, 2 is
    // StepMove, 5 is StepTouch and 7 is StepInventory2. The assignments to the screen below rely
    // on this order.
    std::vector<engine::Entity*> steps = {&print};
    for (const char* name : {"StepScan", "StepMove", "StepTorch", "StepObserve", "StepTouch",
                             "StepInventory1", "StepInventory2"}) {
        steps.push_back(&Step(name, overlay));
    }
    // It receives both cameras because the hand is seen by the game camera while the overlay
    // holding the finger is drawn by the UI camera.
    auto& finger = steps[5]->AddComponent<TouchFinger>();
    finger.uiCamera = uiCameraEntity.GetComponent<engine::Camera>();
    finger.gameCamera = &gameCamera;
    finger.canvas = dynamic_cast<engine::RectTransform*>(&overlay.transform());
    t.touchFinger = steps[5];
    auto& successEntity = engine::Entity::Create("SuccessScreenButton", &overlay);
    auto& successRect = successEntity.AddComponent<engine::RectTransform>();
    successRect.anchorMin = {0, 0};
    successRect.anchorMax = {1, 1};
    successEntity.AddComponent<engine::CanvasRenderer>();
    successEntity.AddComponent<engine::Image>();
    t.success = &successEntity.AddComponent<engine::Button>();
    // Stays hidden until SuccessState starts, whose listener below calls ShowSuccessScreen.
    successEntity.SetActive(false);
    auto& screen = overlay.AddComponent<TutorialScreen>();
    screen._markerScreen = steps[0];
    screen._scanObject = steps[1];
    screen._arrowsContainer = steps[2];
    screen._flashLightFinger = steps[3];
    screen._observeContainer = steps[4];
    screen._touchFinger = steps[5];
    screen._inventory1Step = steps[6];
    screen._inventory2Step = steps[7];
    // One key for each step, in step order: key 3, TutorialEnlighten, belongs to StepTorch. The
    // screen logs a message when the number of keys differs from its eight step objects.
    screen._localizationIDs = {"TutorialPrint",      "TutorialScan",      "TutorialMove",
                               "TutorialEnlighten",  "TutorialObserve",   "TutorialTouch",
                               "TutorialInventory1", "TutorialInventory2"};
    screen._hudObjects = {&torch.entity(), &quitButton.entity(), &inventoryEntity};
    screen._successScreen = t.success.Get();
    screen._quitButton = quitButton.entity().GetComponent<QuitButton>();
    t.screen = &screen;
    // The listeners copy this Ref instead of a plain pointer. Get() gives null once the screen has
    // been destroyed, so an event that arrives late does nothing to it.
    engine::Ref<TutorialScreen> overlayScreen(&screen);
    printNext.onClick.AddPersistentListener([overlayScreen] {
        if (TutorialScreen* s = overlayScreen.Get()) {
            // Zero does not name a target step. From step 0 the call still moves on, to the Scan
            // step, or past it to Move when the marker has already been scanned.
            s->IncreaseStepTutorial(0);
        }
    });

    // What the scene binds to the marker and the torch.
    events.OnStartBeingTracked.AddPersistentListener([overlayScreen](engine::Object*, const auto&) {
        if (TutorialScreen* s = overlayScreen.Get()) {
            // MarkerScanned is recorded whatever the current step is, while the request for step 2
            // is accepted only from step 1. A marker seen during step 0 therefore changes no step
            // at once, but lets the print button skip the scan later.
            s->MarkerScanned();
            s->IncreaseStepTutorial(2);
        }
        // This part stands outside the check on the screen, so the tracking manager hears of
        // marker 0 even when the overlay is gone.
        if (TrackingManager* manager = TrackingManager::Instance()) {
            manager->InvokeOnMarkerRecognized(0);
        }
    });
    events.OnStopBeingTracked.AddPersistentListener([overlayScreen](engine::Object*, const auto&) {
        if (TutorialScreen* s = overlayScreen.Get()) {
            s->MarkerLost();
        }
        if (TrackingManager* manager = TrackingManager::Instance()) {
            manager->InvokeOnMarkerLost(0);
        }
    });
    torch.onClick.AddPersistentListener(&tracking, &TrackingManager::ToggleFlashlight);
    torch.onClick.AddPersistentListener([overlayScreen] {
        if (TutorialScreen* s = overlayScreen.Get()) {
            // Accepted only from step 3, the torch step. A tap at any other time toggles the
            // flashlight and leaves the tutorial where it is.
            s->IncreaseStepTutorial(4);
        }
    });

    t.manager = &engine::Entity::Create("TutorialManager").AddComponent<TutorialManager>();
    auto& machineEntity = engine::Entity::Create("TutorialStateMachine");
    t.machine = &machineEntity.AddComponent<TutorialStateMachine>();
    auto& handPuzzle = engine::Entity::Create("HandPuzzleState", &machineEntity);
    handPuzzle.AddComponent<State>()._label = 1;
    auto& ringOnHand = engine::Entity::Create("RingOnHandState", &machineEntity);
    ringOnHand.AddComponent<State>()._label = 2;
    ringOnHand.AddComponent<TutorialInventoryStateEvents>()._inventory = t.inventoryScreen.Get();
    auto& successState = engine::Entity::Create("SuccessState", &machineEntity);
    auto& ending = successState.AddComponent<AutomaticTriggeredState>();
    // SuccessState can end in two ways: by this timer of 8, or by a click on the success button,
    // which calls Trigger on the same state.
    ending._timer = 8;
    ending.Started.Add([overlayScreen] {
        if (TutorialScreen* s = overlayScreen.Get()) {
            s->ShowSuccessScreen();
        }
    });
    // The cast makes the object pointer match the class through which Trigger is named, so both
    // arguments agree on one type.
    t.success->onClick.AddPersistentListener(static_cast<TriggeredState*>(&ending), &TriggeredState::Trigger);
    // The component is stored before its entity is deactivated, so tests can reach a state that is
    // not running. All three start inactive.
    for (engine::Entity* state : {&handPuzzle, &ringOnHand, &successState}) {
        t.states.emplace_back(state->GetComponent<State>());
        state->SetActive(false);
    }

    auto& input = engine::Entity::Create("InputManagerGame").AddComponent<InputManagerGame>();
    auto& popUps = menu_testing::BuildCanvas("PopUpCanvas");
    t.quit = &menu_testing::BuildPopUp<QuitPopUp>("QuitPopUp", popUps);
    input._quitPopup = t.quit.Get();
    input._flagsManager = t.flags.Get();
}

// Boot (managers and dialog bar), "MainMenu", "LoadingScreen" and "Tutorial - MainScene".
inline void RegisterTutorialScenes(TutorialScene& t) {
    lumora_tests::WritePackagedTargets(kTutorialTargets);
    engine::SceneCatalog::Register("Boot", [&t] {
        auto& gameEntity = engine::Entity::Create("GameManager");
        t.menu.game = &gameEntity.AddComponent<GameManager>();
        auto& scenes = engine::Entity::Create("ScenesManager").AddComponent<ScenesManager>();
        // The names given to ScenesManager have to match those registered in the catalog below,
        // letter for letter.
        scenes._menu = lumora_tests::MakeSceneData("MainMenu");
        scenes._loadingScreen = lumora_tests::MakeSceneData("LoadingScreen");
        scenes._tutorial = lumora_tests::MakeSceneData("Tutorial - MainScene");
        t.menu.scenes = &scenes;
        auto& barCanvas = engine::Entity::Create("DialogBarCanvas");
        auto& bar = engine::Entity::Create("DialogBar", &barCanvas);
        // The bar has no translation component, so its text is the raw key, and tests compare it
        // with values such as "TutorialMove" without loading a language.
        t.bar = &bar.AddComponent<engine::Text>();
        bar.AddComponent<DialogBar>();
    });
    engine::SceneCatalog::Register("LoadingScreen", [] {
        auto& screen = engine::Entity::Create("LoadingScreen");
        auto& fill = engine::Entity::Create("LoadingBarFill", &screen).AddComponent<engine::Image>();
        screen.AddComponent<LoadingScreen>()._loadingBar = &fill;
    });
    engine::SceneCatalog::Register("MainMenu", [&t] { menu_testing::BuildMenu(t.menu); });
    engine::SceneCatalog::Register("Tutorial - MainScene", [&t] { BuildTutorialScene(t); });
}

// The x and y offsets are not zero, so a marker shown with this pose lies beside the z axis at a
// depth of 0.5.
constexpr engine::ar::Pose kOffCentre{engine::Vector3{0.08f, -0.05f, 0.5f}, engine::Quaternion(1, 0, 0, 0)};

// Boots into the main menu, ready to enter the tutorial.
class TutorialSceneTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Emptied so that a test does not find entries written by the one before it.
        Journal().clear();
        tutorial_testing::RegisterTutorialScenes(t);
        // The Boot builder sets t.menu.scenes, so this load and one frame must come before
        // LoadMainMenu is called through it.
        engine::SceneManager::LoadScene("Boot");
        Tick();
        lumora_tests::Live(t.menu.scenes).LoadMainMenu();
        Advance(2.0);
        // The exact comparison also proves that the loading screen has been unloaded, not just
        // that the menu has arrived.
        ASSERT_EQ(lumora_tests::LoadedSceneNames(), std::vector<std::string>{"MainMenu"});
    }

    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    // Runs frames until `done` holds, for at most `seconds`; false when it never did.
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame, so a change made there still counts.
        for (double waited = 0; waited <= seconds; waited += kFrame) {
            if (done()) {
                return true;
            }
            Tick();
        }
        return done();
    }

    // The frames let the simulated press and release play out before the caller reads a result. A
    // failed ASSERT returns from this helper only; the calling test carries on.
    void Tap(engine::Entity& entity) {
        ASSERT_TRUE(engine::InputSimulator::Tap(entity)) << entity.name;
        Frames(engine::InputSimulator::kTapFrames);
    }
    void Tap(const std::string& name) {
        engine::Entity* entity = engine::Entity::Find(name);
        ASSERT_NE(entity, nullptr) << name;
        Tap(*entity);
    }

    // T01: from the menu into the tutorial, once its scene and dependencies are in.
    void EnterTutorial() {
        Tap("TutorialButton");
        // GameScenesEvents is created by the tutorial scene itself, so there may be no instance
        // during the first frames; null simply counts as not loaded yet.
        ASSERT_TRUE(Until([] {
            auto* events = GameScenesEvents::Instance();
            return engine::SceneManager::GetActiveScene().name() == "Tutorial - MainScene" &&
                   events != nullptr && events->AreAllScenesLoaded();
        }));
        Tick();
    }

    // Press and release are both issued before a frame runs, and the two frames after them let the
    // game respond.
    void PressEscape() {
        engine::InputSimulator::PressKey(engine::Key::Escape);
        engine::InputSimulator::ReleaseKey(engine::Key::Escape);
        Frames(2);
    }

    std::string Bar() const { return lumora_tests::Live(t.bar).text; }
    // Inside the fixture and its subclasses this name hides the free function Step that builds the
    // overlay's entities.
    int Step() const { return lumora_tests::Live(t.screen).ActualStep(); }
    engine::ar::ScriptedMarkerSource& Markers() const { return *engine::ar::MarkerSource::Scripted(); }

    TutorialScene t;
};

}  // namespace tutorial_testing
