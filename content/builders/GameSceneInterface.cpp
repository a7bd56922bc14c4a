// The interface of a main game scene: the "UI" canvas with the timer, the torch and quit buttons,
// the inventory's two rows, the item-collected screen, and the views that take items dropped from
// the inventory and so share its canvas (the diary, and whatever else the scenario has).

#include <iterator>
#include <string>

#include "content/builders/GameSceneParts.h"
#include "content/builders/Interactions.h"
#include "content/builders/PlaceKit.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/StoryAudio.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "game/ar/TrackerCanvas.h"
#include "game/ar/TrackingManager.h"
#include "game/gameplay/Interactable2D.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"
#include "game/ui/ItemFoundBasicAnimation.h"

namespace lumora::content::game_scene {
namespace {

namespace gameplay = Tarvix::Lumora;

// Taken from the array, so the letter row follows the list of letters. Column, however, centres a
// row of exactly six.
constexpr std::size_t kLetterCount = std::size(kLetters);
constexpr float kSlotSize = 110;
// Rows of the bottom strip, above the dialog bar.
constexpr float kToolRowY = 300;
// The rows are 120 apart and a slot is 110 high, which leaves 10 between them.
constexpr float kLetterRowY = 180;

// Centres six columns on x = 0, 2.5 being the middle of indices 0 to 5. Index 0 lands at -375 and
// index 5 at 375; with slots 110 wide, neighbours are 40 apart.
engine::Vector2 Column(std::size_t index, float y) {
    return {kSlotSpacing * (static_cast<float>(index) - 2.5f), y};
}

// A rectangle anchored to the bottom centre of its parent.
engine::RectTransform& AtBottom(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform& rect = Place(entity, at, size);
    // Set after Place, so that the position counts from the bottom edge: a y of 300 means 300
    // above it.
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    return rect;
}

engine::RectTransform& AtTop(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform& rect = Place(entity, at, size);
    // The position counts from the top edge here, so y has to be negative to stay on screen, as
    // the timer's -90 does.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    return rect;
}

// One inventory slot: its empty look, its filled look, the point its item sits on and its glow.
Slot& BuildSlot(const std::string& name, engine::Entity& parent, engine::Vector2 at) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    AtBottom(entity, at, {kSlotSize, kSlotSize});
    engine::Image& empty = MakeImage("Empty", entity, {0.12f, 0.1f, 0.09f, 0.8f}, false);
    engine::Image& filled = MakeImage("Filled", entity, {0.3f, 0.24f, 0.16f, 0.9f}, false);
    // A new slot shows its empty look: the filled look and the glow both start switched off, and
    // the component below gets references to them.
    filled.entity().SetActive(false);
    engine::Entity& point = engine::Entity::Create("ItemPoint", &entity);
    auto& pointRect = Stretch(point);
    // Created after the item point, so the glow is the later child and lies over the item.
    engine::Image& glow = MakeImage("Glow", entity, {1, 0.85f, 0.4f, 0.45f}, false);
    glow.entity().SetActive(false);
    auto& slot = entity.AddComponent<Slot>();
    slot.emptyEntity = &empty.entity();
    slot.notEmptyEntity = &filled.entity();
    slot.itemParentPoint = &pointRect;
    slot._particle = &glow.entity();
    return slot;
}

// "InventoryScreen": the tool row "ItemSlot1".."ItemSlot6", then the letter row "LetterSlotUI_E"..,
// each letter slot showing its letter in a label named after it.
InventoryScreen& BuildInventoryScreen(engine::Entity& canvas, Inventory& inventory) {
    engine::Entity& entity = engine::Entity::Create("InventoryScreen", &canvas);
    Stretch(entity);
    auto& screen = entity.AddComponent<InventoryScreen>();
    screen._inventory = &inventory;
    // The tool row has a fixed six slots. Names count from 1 while columns count from 0: i = 0
    // gives "ItemSlot1" in the leftmost column.
    for (std::size_t i = 0; i < 6; ++i) {
        screen._itemSlots.emplace_back(
            &BuildSlot("ItemSlot" + std::to_string(i + 1), entity, Column(i, kToolRowY)));
    }
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        Slot& slot = BuildSlot(std::string("LetterSlotUI_") + kLetters[i], entity, Column(i, kLetterRowY));
        // The last letter's identity is "E2", which keeps its slot and label names apart from the
        // first E, but the player must read a plain "E". With six letters the test holds at i = 5.
        MakePlainLabel(kLetters[i], slot.entity(), i + 1 == kLetterCount ? "E" : kLetters[i], 56).color = {
            0.85f, 0.75f, 0.5f, 0.6f};
        screen._lettersSlots.emplace_back(&slot);
    }
    return screen;
}

// "ItemCollectedScreen": the found item's picture over the whole screen; a touch takes it.
ItemCollectedScreen& BuildItemCollectedScreen(engine::Entity& canvas, UiManager& ui) {
    engine::Entity& entity = engine::Entity::Create("ItemCollectedScreen", &canvas);
    Stretch(entity);
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>().color = {0, 0, 0, 0.75f};
    entity.AddComponent<TrackerCanvas>();
    engine::Entity& frame = engine::Entity::Create("ItemFrame", &entity);
    Place(frame, {0, 120}, {600, 600});
    Centred(MakeLocalizedLabel("ItemCollectedHintText", entity, "ItemCollectedHint", 44).entity(), {0, -320},
            {900, 100});
    auto& screen = entity.AddComponent<ItemCollectedScreen>();
    // The frame is only an empty 600 by 600 holder; the screen is given it as the parent for the
    // item.
    screen._itemParent = &frame;
    // The button sits on the stretched screen entity itself, not on a child, so a touch anywhere
    // on it counts.
    entity.AddComponent<engine::Button>().onClick.AddPersistentListener(
        &ui, &UiManager::CollectItemScreen_OnClick);
    return screen;
}

engine::Entity& Page(const std::string& name, engine::Entity& book, const std::string& left,
                     const std::string& right) {
    engine::Entity& page = engine::Entity::Create(name, &book);
    Stretch(page);
    Centred(MakeLocalizedLabel(name + "Left", page, left, 40).entity(), {-260, 60}, {480, 900});
    // An empty right key leaves that half of the spread free for the caller. The halves run from
    // -500 to -20 and from 20 to 500, with 40 between them for the fold.
    if (!right.empty()) {
        Centred(MakeLocalizedLabel(name + "Right", page, right, 40).entity(), {260, 60}, {480, 900});
    }
    return page;
}

// "BookEnigmaRoot" > "BookEnigma": three double pages of the scenario's diary; on the last one the
// torn page takes the sheet of paper, which restores the page and completes the diary.
gameplay::BookEnigma& BuildBook(engine::Entity& canvas, const InterfaceSettings& settings) {
    const std::string& scenario = settings.scenario;
    // The view is named after the scenario, for example "Haunted - Book".
    auto& book = BuildViewInInterface<gameplay::BookEnigma>(
        canvas,
        {.puzzle = "BookEnigma", .sceneName = scenario + " - Book", .closeButton = "BookCloseButton"});
    engine::Entity& view = book.entity();
    book.reward = &GameItem(settings.diaryReward);
    book._pageSwitchSound = &Sound("sfx_page");
    book._solutionSound = &Sound("sfx_reward");
    const std::string diary = scenario + "Diary";
    // Pairs are added in reading order, and their text keys are composed the same way:
    // "HauntedDiary1L" is the left page of the first spread.
    book._pagePairs.emplace_back(&Page("Pages1", view, diary + "1L", diary + "1R"));
    book._pagePairs.emplace_back(&Page("Pages2", view, diary + "2L", diary + "2R"));
    // No right text is passed: the torn page takes that half, with the same position and size a
    // right page would have.
    engine::Entity& last = Page("Pages3", view, diary + "3L", "");

    engine::Image& torn = MakeImage("TornPage", last, {0.55f, 0.5f, 0.42f, 1});
    Centred(torn.entity(), {260, 60}, {480, 900});
    Stretch(MakeLocalizedLabel("TornPageText", torn.entity(), "TornPageText", 40).entity());
    gameplay::Item& paper = GameItem("Paper");
    // Dropping the paper is the condition; the paper is then lost, the slot toggled and the flag
    // set. Toggle finds its target by name, so "TornPageSlot" must match the entity created below.
    torn.entity().AddComponent<gameplay::Interactable2D>()._dragInteraction = &MakeInteraction(
        "TornPage drop",
        {Branch{{Use(paper)}, {Lost(paper), Toggle("TornPageSlot"), FS(Flag::BookEnigmaCompleted, true)}}});
    // Same rectangle as the torn page and a later child, so the restored page covers it exactly.
    engine::Entity& slot = engine::Entity::Create("TornPageSlot", &last);
    Place(slot, {260, 60}, {480, 900});
    engine::Image& restored = MakeImage("RestoredPage", slot, {0.9f, 0.86f, 0.76f, 1});
    Stretch(MakeLocalizedLabel("RestoredPageText", restored.entity(), diary + "3R", 40).entity());
    // Only the restored page is switched off; the slot around it stays active. Its text is the
    // "3R" key, the right half left out of the last spread above.
    restored.entity().SetActive(false);
    book._pagePairs.emplace_back(&last);

    engine::Button& next = MakeButton("BookNextButton", view, {340, -420}, {300, 110}, "BookNext");
    engine::Button& previous =
        MakeButton("BookPreviousButton", view, {-340, -420}, {300, 110}, "BookPrevious");
    next.onClick.AddPersistentListener(&book, &gameplay::BookEnigma::SwitchNextPage);
    previous.onClick.AddPersistentListener(&book, &gameplay::BookEnigma::SwitchPreviousPage);
    // The link runs both ways: the buttons call the book to turn pages, and the book holds their
    // entities.
    book._buttonNext = &next.entity();
    book._buttonPrevious = &previous.entity();
    return book;
}

ItemFoundBasicAnimation& Flight(const std::string& name, float seconds) {
    // An animation is shared by name, and the duration counts only on creation; a later call with
    // another number gets the existing asset unchanged.
    if (auto* found = engine::Assets::Find<ItemFoundBasicAnimation>(name)) {
        return *found;
    }
    auto& flight = engine::Assets::Create<ItemFoundBasicAnimation>(name);
    flight.animationDuration = seconds;
    return flight;
}

}  // namespace

engine::Entity& InterfaceViewShell(engine::Entity& canvas, const PuzzleViewSettings& settings) {
    engine::Entity& root = engine::Entity::Create(settings.puzzle + "Root", &canvas);
    Stretch(root);
    engine::Entity& view = engine::Entity::Create(settings.puzzle, &root);
    engine::RectTransform& rect = Stretch(view);
    // Keeps the view clear of the bottom strip. Cutting the height by the strip and moving the
    // centre up by half of it leaves the top edge where it was: for a strip of 400, the centre
    // rises 200 and the bottom edge 400.
    rect.anchoredPosition = {0, kBottomStripHeight / 2};
    rect.sizeDelta = {0, -kBottomStripHeight};
    // The view is returned already inactive, so BuildViewInInterface adds the puzzle component to
    // a view that is not showing.
    view.SetActive(false);
    return view;
}

Interface BuildInterface(engine::Camera& uiCamera, const InterfaceSettings& settings) {
    Interface built;
    engine::Canvas& canvas = MakeCanvas("UI", kUiSortingOrder);
    // Camera space from the start: the views inside it render through the interface camera.
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &uiCamera;
    // Places the canvas at the farthest depth the camera draws, so the camera's whole range lies
    // in front of it.
    canvas.planeDistance = uiCamera.farClipPlane;
    engine::Entity& ui = canvas.entity();

    engine::Entity& managerEntity = engine::Entity::Create("UiManager", &ui);
    managerEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& inventory = managerEntity.AddComponent<Inventory>();
    inventory._getItem = &Sound("sfx_tool_get");
    inventory._getLetter = &Sound("sfx_letter_get");
    // Without a name no item is looked up, and the inventory's field keeps its default.
    if (!settings.bedroomReward.empty()) {
        inventory.bedroomEnigmaReward = &GameItem(settings.bedroomReward);
    }
    auto& manager = managerEntity.AddComponent<UiManager>();
    manager._inventory = &inventory;
    manager._collectItemAnimation = &Flight("FlyTool", 1.0f);
    manager._collectBonusAnimation = &Flight("FlyLetter", 1.2f);
    manager._getItem = &Sound("sfx_item_shown");
    built.ui = &manager;

    engine::Entity& timer = engine::Entity::Create("TimerText", &ui);
    AtTop(timer, {0, -90}, {420, 110});
    timer.AddComponent<engine::CanvasRenderer>();
    built.timerText = &timer.AddComponent<engine::Text>();
    // Matches the 60 that BuildTimeManager gives the clock, so the text is already right before
    // the clock first writes to it.
    built.timerText->text = "60 : 00";
    built.timerText->fontSize = 64;
    built.timerText->alignment = engine::TextAnchor::MiddleCenter;
    // The timer is for reading only; touches pass through it.
    built.timerText->raycastTarget = false;

    engine::Entity& buttons = engine::Entity::Create("ButtonsToHide", &ui);
    Stretch(buttons);
    // Both buttons hang under one entity, so the manager can hide them together without knowing
    // either.
    manager.buttonsToHide = &buttons;
    built.torchButton = &MakeButton("TorchButton", buttons, {-420, -90}, {160, 120});
    // MakeButton has placed the button already; this second placement ties it to the top edge, and
    // its numbers are the ones that hold.
    AtTop(built.torchButton->entity(), {-420, -90}, {160, 120});
    Icon("TorchIcon", built.torchButton->entity(), "ui_torch", {0, 0}, {100, 100}, {1.0f, 0.86f, 0.55f, 1});
    built.torchButton->onClick.AddPersistentListener([] {
        // The manager is looked up at each press, not captured, so the button does nothing while
        // there is none.
        if (TrackingManager* tracking = TrackingManager::Instance()) {
            tracking->ToggleFlashlight();
        }
    });
    // The tutorial's "Quit" caption: the same word in every language.
    built.quitButton = &MakeButton("QuitButton", buttons, {420, -90}, {160, 120}, "TutorialQuit");
    AtTop(built.quitButton->entity(), {420, -90}, {160, 120});

    built.canvas = &ui;
    built.book = &BuildBook(ui, settings);
    if (settings.dropViews) {
        settings.dropViews(ui);
    }
    // The inventory comes after the diary and the scenario's views, and the item-collected screen
    // after the inventory. Later children lie on top, so the slots stay above the views and a
    // found item covers everything.
    manager._inventoryScreen = &BuildInventoryScreen(ui, inventory);
    manager._itemCollectedScreen = &BuildItemCollectedScreen(ui, manager);
    return built;
}

}  // namespace lumora::content::game_scene
