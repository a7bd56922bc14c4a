#include "content/GameScenes.h"

#include "content/boot/Boot.h"
#include "content/haunted/HauntedEpilogueScene.h"
#include "content/haunted/HauntedIntroScene.h"
#include "content/haunted/HauntedMainScene.h"
#include "content/menu/LoadingScreenScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/tutorial/TutorialScene.h"

namespace lumora::content {

void RegisterGameScenes() {
    RegisterBoot();
    RegisterLoadingScreen();
    RegisterMainMenu();
    RegisterTutorialScene();
    RegisterHauntedIntroScene();
    RegisterHauntedMainScene();
    RegisterHauntedEpilogueScene();
}

}  // namespace lumora::content
