#include "content/GameScenes.h"

#include "content/boot/Boot.h"
#include "content/menu/LoadingScreenScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/tutorial/TutorialScene.h"

namespace lumora::content {

void RegisterGameScenes() {
    RegisterBoot();
    RegisterLoadingScreen();
    RegisterMainMenu();
    RegisterTutorialScene();
}

}  // namespace lumora::content
