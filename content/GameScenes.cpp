#include "content/GameScenes.h"

#include "content/boot/Boot.h"
#include "content/menu/LoadingScreenScene.h"

namespace lumora::content {

void RegisterGameScenes() {
    RegisterBoot();
    RegisterLoadingScreen();
}

}  // namespace lumora::content
