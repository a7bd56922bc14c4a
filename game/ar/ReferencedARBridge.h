#pragma once
// The content bridge for content that lives in another scene (a place scene loaded as a
// dependency): once every scene of the game is loaded it finds that content by a shared label, and
// remembers the pairing in a map shared by all referenced bridges for the rest of the run.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "game/ar/ARBridge.h"
#include "game/ar/AugmentedContent.h"

namespace Tarvix::Lumora::AR {

class ReferencedARBridge : public ARBridge {
  public:
    // Bridges by instance id, so that a bridge made later never inherits a destroyed one's entry.
    using References = std::map<std::int64_t, engine::Ref<AugmentedContentWithLabel>>;

    // Configured: the label shared with the content to drive.
    AugmentedContentLabel* _augmentedContentLabel = nullptr;

    // Empty until the first referenced bridge has been enabled.
    static const std::optional<References>& SharedReferences() { return _references; }

  protected:
    void FetchAugmentedContent() override;

  private:
    engine::Routine FetchAugmentedContentRoutine();
    void InitializeReferences();
    void ScenesManagerOnAllReferencedScenesLoaded();
    std::string LabelText() const;

    engine::RoutineHandle _fetchRoutine;

    static inline std::optional<References> _references;
    static engine::StaticReset resetReferences_;
};

}  // namespace Tarvix::Lumora::AR
