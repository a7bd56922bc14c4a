/*
 * Builds the tutorial scene in one pass, as a tree of entities whose components are linked by
 * pointers and listeners. BuildTutorial runs the other builders in the order of their needs: the
 * cameras and tracker, the marker with its hand, the HUD, the hand's view, the overlay, the state
 * machine and the quit pop-up. Here the TutorialScreen is moved on from three places: its print
 * button, the HUD's torch button and the marker being tracked. Their listeners hold the screen
 * through an engine::Ref and test it on each call, as a listener can outlive the screen.
 */
#include "content/tutorial/TutorialScene.h"

#include <string>
#include <vector>

#include "content/SceneNames.h"
#include "content/builders/ARRig.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/Interactions.h"
#include "content/builders/Look.h"
#include "content/builders/PopUpPanel.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "content/tutorial/TutorialHand.h"
#include "engine/ar/ImageTrackable.h"
#include "engine/camera/Camera.h"
#include "engine/core/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/ar/ARBridge.h"
#include "game/ar/AugmentedContent.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/TrackerCanvas.h"
#include "game/ar/TrackerLogEvents.h"
#include "game/ar/TrackingManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/GameScenesEvents.h"
#include "game/enigmas/UiCamera.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Slot.h"
#include "game/gameplay/TriggeredState.h"
#include "game/tutorial/TouchFinger.h"
#include "game/tutorial/TutorialInventoryStateEvents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialScreen.h"
#include "game/tutorial/TutorialStateMachine.h"
#include "game/ui/InputManagerGame.h"
#include "game/ui/InventoryScreen.h"
#include "game/ui/ItemCollectedScreen.h"
#include "game/ui/ItemFoundBasicAnimation.h"
#include "game/ui/MarkerScreen.h"
#include "game/ui/QuitButton.h"
#include "game/ui/QuitPopUp.h"
#include "game/ui/UiManager.h"

namespace lumora::content {
namespace {

using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;
using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;

// A higher order draws in front: the steps (7) lie over the HUD (6), the quit pop-up (15) covers
// both, and the success screen (20) covers even the pop-up. A new canvas has to fit into this
// ranking.
constexpr int kUiSortingOrder = 6;
constexpr int kOverlaySortingOrder = 7;
constexpr int kPopUpSortingOrder = 15;
constexpr int kFullScreenSortingOrder = 20;
// The screen is 1080 x 1920; the dialog bar takes the bottom 120.
constexpr float kSlotSize = 150;
// Counted up from the bottom edge at -960: the 120 bar, a margin of 50 and half a slot put the
// centre at y = -715, so the slots span -790 to -640.
constexpr float kSlotsY = -960 + 120 + 50 + kSlotSize / 2;
// 110 below the top edge, which centres the HUD buttons on y = 850.
constexpr float kHudY = 960 - 110;

// Looks the asset up by name before making one, so building the scene again reuses it instead of
// adding a second asset of that name. Callers set the fields after each call, so a reused asset
// gets its values again.
template <class T>
T& Once(const std::string& name) {
    if (T* found = engine::Assets::Find<T>(name)) {
        return *found;
    }
    return engine::Assets::Create<T>(name);
}

// Camera-space canvases draw through the UI camera, in front of the camera picture.
engine::Canvas& CameraCanvas(const std::string& name, int sortingOrder, engine::Camera& uiCamera) {
    engine::Canvas& canvas = MakeCanvas(name, sortingOrder);
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &uiCamera;
    // Has to stay below the UI camera's far plane, set to 100 in BuildTutorial, or the canvas
    // would be clipped away.
    canvas.planeDistance = 10;
    return canvas;
}

// Places a slot by its number, which starts at 1: slot 1 is centred on x = -425 and slot 6 on -425
// + 170 * 5 = 425. At 150 wide this leaves 20 between neighbours and 40 at either side of the
// screen.
Slot& BuildSlot(int number, engine::Entity& parent) {
    engine::Entity& entity = engine::Entity::Create("ItemSlot" + std::to_string(number), &parent);
    look::At(entity, {-425.0f + 170.0f * static_cast<float>(number - 1), kSlotsY}, {kSlotSize, kSlotSize});
    // Made before the other two images so that it lies behind them, and 24 larger than the slot so
    // that a rim of 12 shows on each side.
    engine::Image& glow = MakeImage("Glow", entity, {1.0f, 0.8f, 0.35f, 0.85f}, false);
    look::At(glow.entity(), {0, 0}, {kSlotSize + 24, kSlotSize + 24});
    engine::Image& empty = MakeImage("Empty", entity, look::kPanel, false);
    engine::Image& filled = MakeImage("Filled", entity, look::kButtonLight, false);
    auto& slot = entity.AddComponent<Slot>();
    slot.emptyEntity = &empty.entity();
    slot.notEmptyEntity = &filled.entity();
    slot._particle = &glow.entity();
    glow.entity().SetActive(false);
    return slot;
}

// Plain pointers into the scene, filled by BuildInterface and read by the later builders. They own
// nothing and are good only while their entities exist.
struct Interface {
    UiManager* ui = nullptr;
    InventoryScreen* inventory = nullptr;
    engine::Button* torch = nullptr;
    engine::Button* quit = nullptr;
};

// "UI": the torch and quit buttons, the UI manager with the inventory, the six tool slots and the
// item-collected screen.
Interface BuildInterface(engine::Camera& uiCamera, TrackingManager& tracking) {
    Interface built;
    engine::Entity& canvas = CameraCanvas("UI", kUiSortingOrder, uiCamera).entity();

    engine::Entity& hud = engine::Entity::Create("ButtonsToHide", &canvas);
    Stretch(hud);
    built.torch = &look::Style(MakeButton("TorchButton", hud, {400, kHudY}, {200, 160}), look::kPanel);
    Icon("TorchIcon", built.torch->entity(), "ui_torch", {0, 0}, {120, 120}, look::kCandle);
    // BuildOverlay adds a second listener to this button, so one press both switches the light and
    // reports to the tutorial.
    built.torch->onClick.AddPersistentListener(&tracking, &TrackingManager::ToggleFlashlight);
    built.quit =
        &look::Style(MakeButton("TutorialQuitButton", hud, {-400, kHudY}, {240, 140}, "TutorialQuit"),
                     look::kPanel, look::kParchment, 44);
    built.quit->entity().AddComponent<QuitButton>();
    // The manager is looked up at the press and not captured, because BuildTutorial creates it
    // after this interface. Without a manager this listener does nothing.
    built.quit->onClick.AddPersistentListener([] {
        if (TutorialManager* manager = TutorialManager::Instance()) {
            manager->QuitTutorial();
        }
    });

    engine::Entity& managerEntity = engine::Entity::Create("UiManager", &canvas);
    Stretch(managerEntity);
    managerEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& inventory = managerEntity.AddComponent<Inventory>();
    inventory._getItem = &Sound("sfx_tool_get");
    inventory._getLetter = &Sound("sfx_letter_get");

    // Active from the start: an inactive screen would not hear the Ring arrive.
    engine::Entity& inventoryEntity = engine::Entity::Create("InventoryScreen", &canvas);
    Stretch(inventoryEntity);
    std::vector<Slot*> slots;
    // The slots are handed over below in the order they are made, so the first entry of _itemSlots
    // is ItemSlot1 at the far left.
    for (int number = 1; number <= 6; ++number) {
        slots.push_back(&BuildSlot(number, inventoryEntity));
    }
    auto& inventoryScreen = inventoryEntity.AddComponent<InventoryScreen>();
    inventoryScreen._inventory = &inventory;
    for (Slot* slot : slots) {
        inventoryScreen._itemSlots.emplace_back(slot);
    }
    built.inventory = &inventoryScreen;

    engine::Entity& itemScreenEntity = engine::Entity::Create("ItemCollectedScreen", &canvas);
    Stretch(itemScreenEntity);
    itemScreenEntity.AddComponent<engine::CanvasRenderer>();
    // The image covers the whole screen, which also gives the button added to this entity below an
    // area that takes a press anywhere.
    itemScreenEntity.AddComponent<engine::Image>().color = look::kShade;
    itemScreenEntity.AddComponent<TrackerCanvas>();
    engine::Entity& frame = engine::Entity::Create("ItemFrame", &itemScreenEntity);
    look::At(frame, {0, 120}, {520, 520});
    look::At(look::Fit(MakeLocalizedLabel("ItemCollectedHint", itemScreenEntity, "ItemCollectedHint", 56),
                       look::kCandle)
                 .entity(),
             {0, -300}, {900, 120});
    auto& itemScreen = itemScreenEntity.AddComponent<ItemCollectedScreen>();
    itemScreen._itemParent = &frame;

    auto& ui = managerEntity.AddComponent<UiManager>();
    ui._inventory = &inventory;
    ui._inventoryScreen = &inventoryScreen;
    ui._itemCollectedScreen = &itemScreen;
    // The common parent of the torch and quit buttons, so both are hidden together while the
    // slots, which lie under another entity, are left alone.
    ui.buttonsToHide = &hud;
    auto& flyTool = Once<ItemFoundBasicAnimation>("FlyTool");
    flyTool.animationDuration = 1.0f;
    auto& flyLetter = Once<ItemFoundBasicAnimation>("FlyLetter");
    flyLetter.animationDuration = 1.2f;
    ui._collectItemAnimation = &flyTool;
    ui._collectBonusAnimation = &flyLetter;
    ui._getItem = &Sound("sfx_item_shown");
    itemScreenEntity.AddComponent<engine::Button>().onClick.AddPersistentListener(
        &ui, &UiManager::CollectItemScreen_OnClick);
    built.ui = &ui;
    return built;
}

// A step is one entity over the whole canvas: its children share the screen-centred coordinates of
// the HUD, and switching that entity shows or hides the step as a whole.
engine::Entity& Step(const std::string& name, engine::Entity& overlay) {
    engine::Entity& step = engine::Entity::Create(name, &overlay);
    Stretch(step);
    return step;
}

// "TutorialCanvas": the eight steps, the success screen and the tutorial's own wiring.
TutorialScreen& BuildOverlay(engine::Camera& uiCamera, engine::Camera& gameCamera, const Interface& hud) {
    engine::Entity& overlay = CameraCanvas("TutorialCanvas", kOverlaySortingOrder, uiCamera).entity();

    engine::Entity& print = Step("StepPrint", overlay);
    // The shade leaves the quit button at the top in sight.
    look::At(MakeImage("StepPrintShade", print, {0.05f, 0.04f, 0.06f, 0.92f}, false).entity(), {0, -130},
             {1080, 1660});
    engine::Image& card = Icon("MarkerPicture", print, "Marker00", {0, 180}, {640, 640}, look::kParchment);
    auto& cards = print.AddComponent<MarkerScreen>();
    cards.marker = &card;
    // All five languages get the one picture that the card already shows.
    cards.fr = cards.eng = cards.de = cards.it = cards.ko = card.sprite;
    engine::Button& printNext = look::Style(
        MakeButton("PrintNextButton", print, {0, -420}, {720, 170}, "TutorialPrintNext"), look::kButtonLight);

    engine::Entity& scan = Step("StepScan", overlay);
    Icon("ScanFrame", scan, "tut_scan", {0, 80}, {700, 700}, {1, 1, 1, 0.25f});
    engine::Entity& move = Step("StepMove", overlay);
    Icon("ArrowLeft", move, "tut_arrow_left", {-380, 80}, {160, 160}, look::kCandle);
    Icon("ArrowRight", move, "tut_arrow_right", {380, 80}, {160, 160}, look::kCandle);
    engine::Entity& torch = Step("StepTorch", overlay);
    // Points at the torch button from below: at the same x of 400, its top is at 660 + 90 = 750,
    // 20 under the button's lower edge at 770.
    Icon("TorchFinger", torch, "tut_finger", {400, kHudY - 190}, {140, 180}, look::kCandle);
    engine::Entity& observe = Step("StepObserve", overlay);
    Icon("ObserveEye", observe, "tut_eye", {0, 560}, {200, 120}, look::kCandle);
    // The finger follows the hand on the screen; its tip is the rectangle's centre.
    engine::Entity& touch = engine::Entity::Create("StepTouch", &overlay);
    look::At(touch, {0, 0}, {140, 180});
    Icon("TouchFingerPicture", touch, "tut_finger", {0, -90}, {140, 180}, look::kCandle);
    auto& finger = touch.AddComponent<TouchFinger>();
    finger.uiCamera = &uiCamera;
    finger.gameCamera = &gameCamera;
    // The cast gives null if the transform is not a RectTransform, so the overlay has to remain a
    // canvas entity.
    finger.canvas = dynamic_cast<engine::RectTransform*>(&overlay.transform());
    engine::Entity& inventory1 = Step("StepInventory1", overlay);
    // Both inventory steps aim at x = -425, the centre of the first slot. The finger's lower edge
    // is at -545 - 90 = -635, just above the slot's top at -640, so both pictures depend on the
    // layout in BuildSlot.
    Icon("InventoryFinger", inventory1, "tut_finger", {-425, kSlotsY + 170}, {140, 180}, look::kCandle);
    engine::Entity& inventory2 = Step("StepInventory2", overlay);
    Icon("InventoryArrow", inventory2, "tut_arrow_up", {-425, kSlotsY + 200}, {160, 220}, look::kCandle);

    // On a canvas of its own drawn over the dialog bar, like the menu's screens, so that the last
    // step's text does not linger under it.
    engine::Entity& successCanvas = MakeCanvas("TutorialSuccessCanvas", kFullScreenSortingOrder).entity();
    engine::Entity& successEntity = engine::Entity::Create("SuccessScreenButton", &successCanvas);
    Stretch(successEntity);
    successEntity.AddComponent<engine::CanvasRenderer>();
    successEntity.AddComponent<engine::Image>().color = look::kNight;
    auto& success = successEntity.AddComponent<engine::Button>();
    look::At(look::Fit(MakeLocalizedLabel("TutorialSuccessTitle", successEntity, "TutorialSuccessTitle", 110),
                       look::kCandle)
                 .entity(),
             {0, 260}, {960, 200});
    look::At(look::Fit(MakeLocalizedLabel("TutorialSuccessText", successEntity, "TutorialSuccessText", 56))
                 .entity(),
             {0, -20}, {900, 300});
    // Only the button's entity is switched off. Its canvas stays active, so switching this one
    // entity on is enough to show the screen.
    successEntity.SetActive(false);

    auto& screen = overlay.AddComponent<TutorialScreen>();
    screen._markerScreen = &print;
    screen._scanObject = &scan;
    screen._arrowsContainer = &move;
    screen._flashLightFinger = &torch;
    screen._observeContainer = &observe;
    screen._touchFinger = &touch;
    screen._inventory1Step = &inventory1;
    screen._inventory2Step = &inventory2;
    // One text key per step, in the order of the step entities set above: the third, TutorialMove,
    // belongs to _arrowsContainer. A step that is added or moved has to change in both places.
    screen._localizationIDs = {"TutorialPrint",      "TutorialScan",      "TutorialMove",
                               "TutorialEnlighten",  "TutorialObserve",   "TutorialTouch",
                               "TutorialInventory1", "TutorialInventory2"};
    screen._successScreen = &success;
    // BuildInterface added this component to the button, so the interface has to be built before
    // the overlay.
    screen._quitButton = hud.quit->GetComponent<QuitButton>();
    screen._hudObjects = {&hud.torch->entity(), &hud.quit->entity(), &hud.inventory->entity()};

    engine::Ref<TutorialScreen> steps(&screen);
    printNext.onClick.AddPersistentListener([steps] {
        if (TutorialScreen* s = steps.Get()) {
            s->IncreaseStepTutorial(0);
        }
    });
    // The current step is not checked here: each press of the torch passes 4, even one made before
    // the torch step is reached.
    hud.torch->onClick.AddPersistentListener([steps] {
        if (TutorialScreen* s = steps.Get()) {
            s->IncreaseStepTutorial(4);
        }
    });
    return screen;
}

// "Marker 0 - Tutorial" under the image tracker, its content under a plain bridge.
ImageTrackerAREvents& BuildTutorialMarker(engine::ar::ImageTracker& tracker, engine::Entity*& content) {
    engine::Entity& marker = engine::Entity::Create("Marker 0 - Tutorial", &tracker.entity());
    auto& trackable = marker.AddComponent<engine::ar::ImageTrackable>();
    trackable.targetNames = {"Marker00"};
    auto& events = marker.AddComponent<ImageTrackerAREvents>();
    // Each recognition or loss goes to two receivers: the AR events, which ListenToTheMarker
    // builds on, and the log.
    trackable.OnImageRecognized.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageLost);
    auto& log = marker.AddComponent<ImageTrackableEvents>();
    trackable.OnImageRecognized.AddPersistentListener(&log, &ImageTrackableEvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&log, &ImageTrackableEvents::OnImageLost);
    engine::Entity& bridge = engine::Entity::Create("Bridge", &marker);
    bridge.AddComponent<Tarvix::Lumora::AR::ARBridge>();
    // Sets the caller's pointer, which BuildTutorial dereferences right after this call to hang
    // the hand under it.
    content = &engine::Entity::Create("TutorialContent", &bridge);
    content->AddComponent<AugmentedContent>();
    return events;
}

// Passes the start and the end of tracking on to the screen and then to the TrackingManager. Only
// the start moves the steps; a loss is reported through MarkerLost alone. The two targets are
// tested separately, so a destroyed screen does not keep the manager from hearing about the
// marker.
void ListenToTheMarker(ImageTrackerAREvents& events, TutorialScreen& screen) {
    engine::Ref<TutorialScreen> steps(&screen);
    events.OnStartBeingTracked.AddPersistentListener(
        [steps](engine::Object*, const UpdatedTrackingStateEventArgs&) {
            if (TutorialScreen* s = steps.Get()) {
                s->MarkerScanned();
                s->IncreaseStepTutorial(2);
            }
            // 0 is this marker's number, as in its entity's name; the loss below has to report the
            // same one.
            if (TrackingManager* manager = TrackingManager::Instance()) {
                manager->InvokeOnMarkerRecognized(0);
            }
        });
    events.OnStopBeingTracked.AddPersistentListener(
        [steps](engine::Object*, const UpdatedTrackingStateEventArgs&) {
            if (TutorialScreen* s = steps.Get()) {
                s->MarkerLost();
            }
            if (TrackingManager* manager = TrackingManager::Instance()) {
                manager->InvokeOnMarkerLost(0);
            }
        });
}

// "TutorialStateMachine": the hand's puzzle, the Ring given back, and the success screen that
// ends the machine (which ends the tutorial) after 8 s or a touch.
void BuildStateMachine(const Interface& hud, TutorialScreen& screen) {
    engine::Entity& machine = engine::Entity::Create("TutorialStateMachine");
    machine.AddComponent<TutorialStateMachine>();
    engine::Entity& handPuzzle = engine::Entity::Create("HandPuzzleState", &machine);
    handPuzzle.AddComponent<State>()._label = 1;
    engine::Entity& ringOnHand = engine::Entity::Create("RingOnHandState", &machine);
    ringOnHand.AddComponent<State>()._label = 2;
    ringOnHand.AddComponent<TutorialInventoryStateEvents>()._inventory = hud.inventory;
    engine::Entity& successState = engine::Entity::Create("SuccessState", &machine);
    auto& ending = successState.AddComponent<AutomaticTriggeredState>();
    ending._timer = 8;
    engine::Ref<TutorialScreen> steps(&screen);
    // The screen appears through the state's own start, so the button that ends the state comes
    // into view together with it.
    ending.Started.Add([steps] {
        if (TutorialScreen* s = steps.Get()) {
            s->ShowSuccessScreen();
        }
    });
    // BuildOverlay sets this button, so it has to run first; with no button only the timer is left
    // to end the state. The cast gives a pointer of the class that the method pointer names.
    if (engine::Button* success = screen._successScreen.Get()) {
        success->onClick.AddPersistentListener(static_cast<TriggeredState*>(&ending),
                                               &TriggeredState::Trigger);
    }
    // The states are switched off only after their fields and listeners are set. The machine's own
    // entity stays active.
    for (engine::Entity* state : {&handPuzzle, &ringOnHand, &successState}) {
        state->SetActive(false);
    }
}

// The order matters, as builders take references to what earlier ones made. The content must exist
// before the hand is hung under it, the hand and its view before ConnectHandView ties them, and
// the HUD before the overlay that uses its buttons. The state machine follows the overlay because
// it listens to the success button.
void BuildTutorial() {
    NameGameLayers();
    engine::Entity::Create("GameScenesEvents").AddComponent<GameScenesEvents>();
    auto& flags = engine::Entity::Create("FlagsManager").AddComponent<Tarvix::Lumora::FlagsManager>();
    BuildAudioManager();
    engine::Entity& uiCameraEntity = engine::Entity::Create("UiCamera");
    auto& uiCamera = uiCameraEntity.AddComponent<engine::Camera>();
    uiCamera.orthographic = true;
    uiCamera.farClipPlane = 100;
    uiCameraEntity.AddComponent<Tarvix::Lumora::Tools::UiCamera>();

    const ARRig rig = BuildARRig();
    engine::Entity* content = nullptr;
    ImageTrackerAREvents& markerEvents = BuildTutorialMarker(*rig.imageTracker, content);
    TutorialHand hand = BuildTutorialHand(*content);

    const Interface hud = BuildInterface(uiCamera, *rig.trackingManager);
    HandTutorialEnigma& view = BuildHandView();
    ConnectHandView(hand, view);
    // Both cameras are needed: the touch finger follows a hand seen by the game camera, on a
    // canvas drawn by the UI camera.
    TutorialScreen& screen = BuildOverlay(uiCamera, *rig.arCamera->GetComponent<engine::Camera>(), hud);
    ListenToTheMarker(markerEvents, screen);

    engine::Entity::Create("TutorialManager").AddComponent<TutorialManager>();
    BuildStateMachine(hud, screen);

    auto& input = engine::Entity::Create("InputManagerGame").AddComponent<InputManagerGame>();
    input._flagsManager = &flags;
    engine::Entity& popUps = MakeCanvas("PopUpCanvas", kPopUpSortingOrder).entity();
    PopUpSettings quit;
    quit.name = "QuitPopUp";
    quit.titleKey = "QuitPopupTitle";
    quit.textKey = "QuitPopupText";
    quit.nextButton = "QuitYesButton";
    quit.nextKey = "QuitYes";
    quit.backButton = "QuitNoButton";
    quit.backKey = "QuitNo";
    input._quitPopup = &BuildPopUp<QuitPopUp>(quit, popUps);
}

}  // namespace

// Hands the builder over without running it, so this has to be called before the scene is asked
// for by name.
void RegisterTutorialScene() {
    engine::SceneCatalog::Register(kTutorialScene, BuildTutorial);
}

}  // namespace lumora::content
