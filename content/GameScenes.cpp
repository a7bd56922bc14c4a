#include "content/GameScenes.h"

#include "content/boot/Boot.h"
#include "content/haunted/HauntedEpilogueScene.h"
#include "content/haunted/HauntedIntroScene.h"
#include "content/haunted/HauntedMainScene.h"
#include "content/menu/LoadingScreenScene.h"

namespace lumora::content {

void RegisterGameScenes() {
    RegisterBoot();
    RegisterLoadingScreen();
    RegisterHauntedIntroScene();
    RegisterHauntedMainScene();
    RegisterHauntedEpilogueScene();
}

}  // namespace lumora::content
