/*
 * Builds a whole game scene in one pass, handing results forward: the interface's timer text goes
 * to the clock, the event handler to its screens, and the rig to both scenario hooks. References
 * between parts that are built separately are filled in last, once both ends exist.
 */
#include "content/builders/GameScene.h"

#include "content/builders/AudioDesk.h"
#include "content/builders/Interactions.h"
#include "engine/core/Entity.h"
#include "game/core/GameScenesEvents.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/InputManagerGame.h"

namespace lumora::content {

using namespace game_scene;

void BuildGameScene(const GameSceneSettings& settings) {
    NameGameLayers();
    engine::Entity::Create("GameScenesEvents").AddComponent<GameScenesEvents>();
    auto& flags = engine::Entity::Create("FlagsManager").AddComponent<Tarvix::Lumora::FlagsManager>();
    BuildAudioManager({.gameScene = true, .ambience = settings.ambience});
    engine::Camera& uiCamera = BuildUiCamera();
    const Rig rig = BuildRig(settings.scenario, settings.markers);
    // Both hooks are optional; calling an empty std::function would throw, hence the test.
    if (settings.rigContent) {
        settings.rigContent(rig);
    }
    const Interface ui = BuildInterface(uiCamera, settings.interface);
    BuildTimeManager(*ui.timerText);
    BuildEventScreens(BuildEventHandler(), settings.pictureSuffix);
    auto& input = engine::Entity::Create("InputManagerGame").AddComponent<InputManagerGame>();
    TrapdoorEnigma& trapdoor = BuildTrapdoorView(settings.trapdoorView);
    const PopUps popUps = BuildPopUps();
    if (settings.lastRoots) {
        settings.lastRoots(rig);
    }

    // What crosses from one part to another.
    input._flagsManager = &flags;
    input._quitPopup = popUps.quit;
    ui.ui->_gameOverPopUp = &popUps.gameOver->entity();
    // The listener captures a Ref, not a raw pointer, and resolves it on each click, so a click
    // does nothing once the pop-up is gone.
    engine::Ref<QuitPopUp> quit(popUps.quit);
    ui.quitButton->onClick.AddPersistentListener([quit] {
        if (QuitPopUp* popUp = quit.Get()) {
            popUp->DisplayPopup();
        }
    });
    // A rig may come without a selector; the trapdoor view is then built but not linked to one.
    if (rig.trapdoorSelector != nullptr) {
        rig.trapdoorSelector->_trapdoorEnigma = &trapdoor.entity();
    }
}

}  // namespace lumora::content
