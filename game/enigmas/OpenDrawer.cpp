#include "game/enigmas/OpenDrawer.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Audio::AudioManager;

void OpenDrawer::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->flagsDictionary[FlagsManager::Flag::Drawer3Open] = true;
    }
    // Every second effect source is examined, from the first; with none of them free the drawer
    // opens in silence.
    engine::AudioSource* free = nullptr;
    if (AudioManager* manager = AudioManager::Instance()) {
        const auto& sources = manager->SourceFX();
        for (std::size_t i = 0; i < sources.size(); i += 2) {
            if (sources[i] && !sources[i]->isPlaying()) {
                free = sources[i].Get();
                break;
            }
        }
    }
    if (audio && free != nullptr) {
        audio->Play(free);
    }
}
