/*
 * Registers a builder that creates the long-lived entities in order: game state, scenes manager
 * with its catalogue, localisation, dialog bar, event system and, last, the hand-over. The
 * hand-over is a routine that sleeps until the frame ends and then reaches the scenes manager
 * through its static Instance(). The catalogue has to be filled by then, because the menu is
 * loaded through it.
 */
#include "content/boot/Boot.h"

#include "content/SceneNames.h"
#include "content/boot/SceneCatalogue.h"
#include "content/builders/Interactions.h"
#include "content/builders/Ui.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AndroidApplicationSetup.h"
#include "game/core/DataReseter.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"
#include "game/localisation/LocalizationID.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/DialogBar.h"

namespace lumora::content {
namespace {

// Height of the dialog bar at the bottom of the screen.
constexpr float kDialogBarHeight = 120;

// At the end of the frame that built Boot, asks the scenes manager for the main menu; the game stays
// at Boot, saying so, while no menu scene is registered.
class BootHandOver : public engine::Behaviour {
  protected:
    void Awake() override { StartRoutine(HandOver()); }

  private:
    // Waiting first lets BuildBoot run to its end before a scene change is asked for. A missing
    // menu scene ends the routine with a warning; a missing scenes manager ends it without one.
    engine::Routine HandOver() {
        co_await engine::EndOfFrame();
        if (!engine::SceneCatalog::Contains(kMainMenuScene)) {
            engine::Debug::LogWarning(std::string("<color=cyan>[Boot]</color> The scene \"") +
                                      kMainMenuScene + "\" is not registered: the game stays at Boot.");
            co_return;
        }
        if (ScenesManager* scenes = ScenesManager::Instance()) {
            scenes->LoadMainMenu();
        }
    }
};

void BuildDialogBar() {
    engine::Canvas& canvas = MakeCanvas("DialogBarCanvas", 10);
    engine::Entity& entity = engine::Entity::Create("DialogBar", &canvas.entity());
    engine::RectTransform& rect = Stretch(entity);
    rect.anchorMax = {1, 0};
    // With a centred pivot, y = 120 / 2 = 60 makes the bar span 0 to 120 above the bottom edge,
    // and the width of -40 set next leaves 20 units free on either side.
    rect.anchoredPosition = {0, kDialogBarHeight / 2};
    rect.sizeDelta = {-40, kDialogBarHeight};
    entity.AddComponent<engine::CanvasRenderer>();
    auto& text = entity.AddComponent<engine::Text>();
    text.text = "Nothing";
    text.fontSize = 40;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // The bar never takes a touch from what lies below it.
    text.raycastTarget = false;
    entity.AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationID>();
    entity.AddComponent<DialogBar>();
}

void BuildBoot() {
    NameGameLayers();

    engine::Entity& game = engine::Entity::Create("GameManager");
    game.AddComponent<GameManager>().level = ARLevel::Orlith;
    game.AddComponent<AndroidApplicationSetup>();
    game.AddComponent<Tarvix::Lumora::Tools::DataReseter>();

    // Filled as soon as the manager exists, so the menu entry is in place when the hand-over runs.
    ConfigureSceneCatalogue(engine::Entity::Create("ScenesManager").AddComponent<ScenesManager>());

    auto& localization = engine::Entity::Create("LocalizationManager")
                             .AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationManager>();
    localization.SetUseMarkerForID(false);
    localization.SetMarker(u'#');

    BuildDialogBar();

    engine::Entity& events = engine::Entity::Create("EventSystem");
    events.AddComponent<engine::EventSystem>();
    // Lets the entity outlive Boot when another scene replaces it, so touches still have an event
    // system.
    engine::DontDestroyOnLoad(events);

    engine::Entity::Create("BootHandOver").AddComponent<BootHandOver>();
}

}  // namespace

void RegisterBoot() {
    engine::SceneCatalog::Register(kBootScene, BuildBoot);
}

}  // namespace lumora::content
