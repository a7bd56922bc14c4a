#include "content/haunted/HauntedMainScene.h"

#include "content/SceneNames.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/Interactions.h"
#include "content/haunted/HauntedAudio.h"
#include "content/haunted/HauntedMainParts.h"
#include "content/haunted/HauntedScreens.h"
#include "engine/core/Scene.h"
#include "game/core/GameScenesEvents.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/InputManagerGame.h"

namespace lumora::content {
namespace {

using namespace haunted_main;

// Roots in this order: each wakes after those it needs.
void BuildHauntedMainScene() {
    NameGameLayers();
    engine::Entity::Create("GameScenesEvents").AddComponent<GameScenesEvents>();
    auto& flags = engine::Entity::Create("FlagsManager").AddComponent<Tarvix::Lumora::FlagsManager>();
    BuildAudioManager({.gameScene = true, .ambience = &haunted_audio::Looping("amb_haunted_loop")});
    engine::Camera& uiCamera = BuildUiCamera();
    const Rig rig = BuildRig();
    const Interface ui = BuildInterface(uiCamera);
    BuildTimeManager(*ui.timerText);
    BuildEventScreens(BuildEventHandler());
    auto& input = engine::Entity::Create("InputManagerGame").AddComponent<InputManagerGame>();
    TrapdoorEnigma& trapdoor = BuildTrapdoorView();
    const PopUps popUps = BuildPopUps();

    // What crosses from one part to another.
    input._flagsManager = &flags;
    input._quitPopup = popUps.quit;
    ui.ui->_gameOverPopUp = &popUps.gameOver->entity();
    engine::Ref<QuitPopUp> quit(popUps.quit);
    ui.quitButton->onClick.AddPersistentListener([quit] {
        if (QuitPopUp* popUp = quit.Get()) {
            popUp->DisplayPopup();
        }
    });
    if (rig.trapdoorSelector != nullptr) {
        rig.trapdoorSelector->_trapdoorEnigma = &trapdoor.entity();
    }
}

}  // namespace

void RegisterHauntedMainScene() {
    engine::SceneCatalog::Register(kHauntedMainScene, BuildHauntedMainScene);
}

}  // namespace lumora::content
