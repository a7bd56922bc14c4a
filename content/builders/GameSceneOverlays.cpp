// What a main game scene shows over its interface: the final trapdoor view, and the game-over and
// quit pop-ups.

#include <string>

#include "content/builders/GameSceneParts.h"
#include "content/builders/PlaceKit.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"

namespace lumora::content::game_scene {
namespace {

// Scales in with a little overshoot.
engine::AnimationCurve PopCurve() {
    // Each key is time, value, slope in and slope out: the scale climbs to 1.05 at 0.7 and settles
    // back to 1. Spread over the pop-up's 0.25 seconds, the peak comes at 0.175.
    return engine::AnimationCurve({{0, 0, 0, 4}, {0.7f, 1.05f, 0, 0}, {1, 1, 0, 0}});
}

// T needs the members set below: root, popUp, popUpCurve, timeToPop and the two buttons. Any class
// that has them can be built here.
template <class T>
T& BuildPopUp(engine::Entity& canvas, const std::string& name, const std::string& title,
              const std::string& text, const std::string& next, const std::string& nextKey,
              const std::string& back, const std::string& backKey) {
    engine::Entity& entity = engine::Entity::Create(name, &canvas);
    engine::RectTransform& root = Stretch(entity);
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    engine::Entity& panel = engine::Entity::Create(name + "Panel", &entity);
    engine::RectTransform& panelRect = Place(panel, {0, 100}, {900, 700});
    panel.AddComponent<engine::CanvasRenderer>();
    panel.AddComponent<engine::Image>().color = {0.14f, 0.1f, 0.12f, 1};
    Centred(MakeLocalizedLabel(name + "Title", panel, title, 60).entity(), {0, 230}, {820, 120});
    Centred(MakeLocalizedLabel(name + "Text", panel, text, 42).entity(), {0, 40}, {820, 260});
    auto& popUp = entity.AddComponent<T>();
    // Root is the dark layer over the full screen, popUp the panel inside it; keeping them apart
    // lets the panel scale while the layer stays full size.
    popUp.root = &root;
    popUp.popUp = &panelRect;
    popUp.popUpCurve = PopCurve();
    popUp.timeToPop = 0.25f;
    popUp._btnNext = &MakeButton(next, panel, {200, -230}, {340, 130}, nextKey);
    popUp._btnBack = &MakeButton(back, panel, {-200, -230}, {340, 130}, backKey);
    // Hidden until something shows it.
    entity.SetActive(false);
    return popUp;
}

}  // namespace

TrapdoorEnigma& BuildTrapdoorView(const TrapdoorViewSettings& settings) {
    const auto view = BuildPuzzleView<TrapdoorEnigma>(
        {.puzzle = "TrapdoorEnigma", .sceneName = settings.sceneName, .closeButton = "TrapdoorCloseButton"});
    Centred(MakeLocalizedLabel("TrapdoorFinalText", *view.view, settings.textKey, 52).entity(), {0, 150},
            {900, 500});
    // The button is the only thing here that calls Resolve; without it the view offers just its
    // text and the close button.
    if (settings.climbDown) {
        engine::Button& climb =
            MakeButton("ClimbDownButton", *view.view, {0, -300}, {460, 140}, "TrapdoorClimbDown");
        climb.onClick.AddPersistentListener(view.puzzle, &TrapdoorEnigma::Resolve);
    }
    return *view.puzzle;
}

PopUps BuildPopUps() {
    PopUps built;
    // Sorting order 15 puts the pop-ups above the event screens at 12 and the interface at 6.
    engine::Entity& canvas = MakeCanvas("PopUpCanvas", kPopUpSortingOrder).entity();
    // The next button leaves for the menu and the back button continues, in line with the quit
    // pop-up, where next is yes and back is no.
    built.gameOver = &BuildPopUp<GameOverPopUp>(canvas, "GameOverPopUp", "GameOverTitle", "GameOverText",
                                                "GameOverMenuButton", "GameOverMenu",
                                                "GameOverContinueButton", "GameOverContinue");
    built.quit = &BuildPopUp<QuitPopUp>(canvas, "QuitPopUp", "QuitPopupTitle", "QuitPopupText",
                                        "QuitYesButton", "QuitYes", "QuitNoButton", "QuitNo");
    return built;
}

}  // namespace lumora::content::game_scene
