/*
 * Registers a trackable with the tracker above it and turns that tracker's calls into events and
 * root positions. The tracker drives Recognise, Move and Lose during its pass. targets_ keeps an
 * entry for each name recognised so far, while tracked_ lists just the names tracked now, so a
 * target that returns finds its old entry and root again.
 */
#include "engine/ar/ImageTrackable.h"

#include <algorithm>

#include "engine/ar/ImageTracker.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace engine::ar {

bool ImageTrackable::Follows(std::string_view targetName) const {
    return std::find(targetNames.begin(), targetNames.end(), targetName) != targetNames.end();
}

bool ImageTrackable::IsTracking(std::string_view targetName) const {
    return std::find(tracked_.begin(), tracked_.end(), targetName) != tracked_.end();
}

ImageTarget* ImageTrackable::FindTarget(std::string_view targetName) const {
    const auto found =
        std::find_if(targets_.begin(), targets_.end(),
                     [&](const std::shared_ptr<ImageTarget>& t) { return t->name == targetName; });
    return found == targets_.end() ? nullptr : found->get();
}

void ImageTrackable::OnEnable() {
    ImageTracker* found = GetComponentInParent<ImageTracker>(true);
    // The entity may sit below another tracker than when it was last enabled. Leaving the old one
    // first keeps the trackable registered with one tracker at most.
    if (tracker_.Get() != found) {
        if (ImageTracker* old = tracker_.Get()) {
            old->RemoveTrackable(*this);
        }
        tracker_ = Ref<ImageTracker>(found);
    }
    if (found == nullptr) {
        Debug::LogWarning(
            ToString() + " has no ImageTracker on its entity or above it; it recognises nothing.", this);
        return;
    }
    found->AddTrackable(*this);
}

void ImageTrackable::OnDisable() {
    // tracked_ is left alone, so the first pass after enabling again moves or loses those targets
    // instead of recognising them a second time.
    if (ImageTracker* t = tracker_.Get()) {
        t->RemoveTrackable(*this);
    }
}

void ImageTrackable::Recognise(const TargetCollection::Target& target, const Pose& pose,
                               const Transform* camera) {
    const auto known =
        std::find_if(targets_.begin(), targets_.end(),
                     [&](const std::shared_ptr<ImageTarget>& t) { return t->name == target.name; });
    // Held here for the whole callback: a listener may destroy this trackable before the others run.
    const std::shared_ptr<ImageTarget> held =
        known != targets_.end() ? *known : targets_.emplace_back(std::make_shared<ImageTarget>());
    ImageTarget* image = held.get();
    image->name = target.name;
    image->id = target.id;
    // Also true when the game destroyed the root since the last recognition; a new one is then
    // made.
    if (!image->augmentationRoot) {
        image->augmentationRoot = Ref<Entity>(Entity::Create(target.name, &entity()));
    }
    Place(*image, pose, camera);
    // Listed before the event, so that a listener already finds IsTracking true and the root in
    // place.
    tracked_.push_back(target.name);
    OnImageRecognized.InvokeGuarded("ImageTrackable.OnImageRecognized", *image);
}

void ImageTrackable::Move(std::string_view targetName, const Pose& pose, const Transform* camera) {
    if (ImageTarget* image = FindTarget(targetName)) {
        Place(*image, pose, camera);
    }
}

void ImageTrackable::Lose(std::string_view lostName) {
    // The argument may view a string inside tracked_, which the erase below destroys; the copy is
    // still good for the search after it.
    const std::string targetName(lostName);
    const auto at = std::find(tracked_.begin(), tracked_.end(), targetName);
    if (at == tracked_.end()) {
        return;
    }
    tracked_.erase(at);
    const auto known =
        std::find_if(targets_.begin(), targets_.end(),
                     [&](const std::shared_ptr<ImageTarget>& t) { return t->name == targetName; });
    if (known != targets_.end()) {
        // Held here for the whole callback: a listener may destroy this trackable before the others run.
        const std::shared_ptr<ImageTarget> held = *known;
        OnImageLost.InvokeGuarded("ImageTrackable.OnImageLost", *held);
    }
}

void ImageTrackable::Place(ImageTarget& target, const Pose& pose, const Transform* camera) {
    target.pose = pose;
    Entity* root = target.augmentationRoot.Get();
    if (root == nullptr) {
        return;
    }
    Transform& placed = root->transform();
    // The pose is relative to the camera. With an unrotated, unscaled camera at (0, 1, 0), a pose
    // at (0, 0, 2) puts the root at (0, 1, 2); without a camera it lands at (0, 0, 2).
    if (camera != nullptr) {
        placed.SetPosition(camera->TransformPoint(pose.position));
        placed.SetRotation(camera->rotation() * pose.rotation);
    } else {
        placed.SetPosition(pose.position);
        placed.SetRotation(pose.rotation);
    }
}

}  // namespace engine::ar
