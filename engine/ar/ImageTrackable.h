#pragma once
// A trackable: follows some targets of the ImageTracker found on its entity or above it, and hears
// when one of them is recognised or lost. An empty targetNames follows nothing.
//
// On the first recognition of a target the SDK makes its augmentation root, an entity under the
// trackable named after the target, and keeps it at the target's pose relative to the AR camera (the
// TrackerSdk's entity; the world origin when there is no SDK) every frame while the target is tracked.
// When the target is lost the root stays where it was, still active: the game hides its content itself.
// Later recognitions of the same target use the same root.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/ImageTarget.h"
#include "engine/ar/TargetCollection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace engine::ar {

class ImageTracker;

class ImageTrackable : public Behaviour {
  public:
    std::vector<std::string> targetNames;

    EventList<ImageTarget&> OnImageRecognized;
    EventList<ImageTarget&> OnImageLost;

    // The tracker this trackable reports to, found when it was last enabled.
    ImageTracker* tracker() const { return tracker_.Get(); }
    bool Follows(std::string_view targetName) const;
    bool IsTracking(std::string_view targetName) const;
    // The targets tracked now, in the order they were recognised.
    const std::vector<std::string>& TrackedNames() const { return tracked_; }
    // The target handed out for `name`, tracked now or lost since; nullptr if it never was recognised.
    ImageTarget* FindTarget(std::string_view targetName) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ImageTracker;

    void Recognise(const TargetCollection::Target& target, const Pose& pose, const Transform* camera);
    void Move(std::string_view targetName, const Pose& pose, const Transform* camera);
    void Lose(std::string_view targetName);
    static void Place(ImageTarget& target, const Pose& pose, const Transform* camera);

    Ref<ImageTracker> tracker_;
    // Shared, so that a callback in progress keeps its target while a listener destroys this trackable.
    std::vector<std::shared_ptr<ImageTarget>> targets_;
    std::vector<std::string> tracked_;
};

}  // namespace engine::ar
