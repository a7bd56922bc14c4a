/*
 * Holds the registered players and hands each one that is active and enabled the time step and the
 * frame number, first dropping references that have gone empty.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/video/VideoPlayer.h"

namespace engine {

void VideoSystem::Animate(double dt) {
    std::erase_if(players_, [](const Ref<VideoPlayer>& p) { return !p; });
    const long long frame = Runtime::Instance().frameCount();
    // Event listeners may add or remove players during Advance, so the loop walks a copy; one
    // added meanwhile waits for the next call.
    const auto players = players_;
    for (const auto& ref : players) {
        if (VideoPlayer* player = ref.Get(); player != nullptr && player->IsActiveAndEnabled()) {
            player->Advance(dt, frame);
        }
    }
}

void VideoSystem::Add(VideoPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) {
        players_.emplace_back(&player);
    }
}

void VideoSystem::Remove(VideoPlayer& player) {
    std::erase_if(players_, [&player](const Ref<VideoPlayer>& p) { return p == &player; });
}

}  // namespace engine
