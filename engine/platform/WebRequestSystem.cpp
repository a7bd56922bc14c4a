/*
 * Polls waiting requests once per ProcessInput call and removes those that are finished or gone.
 */
#include "engine/platform/WebRequestSystem.h"

#include <algorithm>

#include "engine/platform/WebRequest.h"

namespace engine {

void WebRequestSystem::ProcessInput() {
    const long long frame = Runtime::Instance().frameCount();
    std::erase_if(pending_, [frame](const std::weak_ptr<WebRequest>& weak) {
        const std::shared_ptr<WebRequest> request = weak.lock();
        // A request sent in frame 10 is first polled in frame 11; unfinished ones stay listed.
        return request == nullptr || (request->sentFrame_ < frame && request->Poll());
    });
}

void WebRequestSystem::Add(const std::shared_ptr<WebRequest>& request) {
    pending_.push_back(request);
}

}  // namespace engine
