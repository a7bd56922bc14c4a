#pragma once
// Makes the target collection readable by the SDK on every platform: copies it once out of the
// packaged files into the cache folder and points its entity's image tracker at the copy. The copy
// is a routine over a file request, so a packaged file that is slow or never answers cannot stop the
// frame loop; the tracker holds its first load until the copy is done or has failed.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
namespace ar {
class ImageTracker;
}
}  // namespace engine

class SplitPackagedFiles : public engine::Behaviour {
  public:
    // Seconds the read of the packaged file may take.
    static constexpr int kRequestTimeoutSeconds = 2;
    // Seconds of game time the copy waits for its request before it counts as failed, should the
    // request not end at its own time-out.
    static constexpr double kWaitSeconds = kRequestTimeoutSeconds + 1;

  protected:
    void Awake() override;

  private:
    engine::Routine CopyToCache(engine::Ref<engine::ar::ImageTracker> tracker, std::string source,
                                std::string destination);
    // False, with the reason logged, when the file read could not be brought into the cache.
    static bool WriteCopy(const engine::WebRequest* request, const std::string& source,
                          const std::string& destination);
    static void UseCopy(engine::ar::ImageTracker& tracker, const std::string& destination);
};
