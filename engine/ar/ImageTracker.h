#pragma once
// An image tracker: recognises the images of its target collection while it is enabled on an active
// entity, and reports them to the ImageTrackables below it.
//
// It starts loading its target collection in the frame after it wakes, enabled or not, so every
// component built with it has woken by then and a path redirected in an Awake of the same
// construction is the one loaded. Later path changes take effect with ReloadTargets(). The file is
// read through a file request, so a load ends in a later frame again (never holding the frame loop);
// a reload keeps recognising the targets it has until the new ones are in. While its targets are not
// loaded it recognises nothing; a load cut short (its entity deactivated) starts again at the next
// start or recognition pass.
//
// Each frame, in the recognition phase: targets still in view move their augmentation roots; then
// lost targets are reported (trackable by trackable, in the order they were recognised), so that what
// left the view is gone before what came in; then new targets are reported in the order the marker
// source lists them. A disabled tracker reports nothing and keeps what its trackables track; the first
// pass after it is enabled again catches up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/Error.h"
#include "engine/ar/MarkerSource.h"
#include "engine/ar/TargetCollection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace engine::ar {

class ImageTrackable;

enum class TargetSourceType : int32_t { TargetCollectionResource, CloudRecognitionService };

// "TargetCollectionResource", "CloudRecognitionService"; "" for a value outside the enumeration.
const char* ToString(TargetSourceType type);

struct TargetCollectionResource {
    // useCustomUrl false: a path relative to Application::streamingAssetsPath().
    // useCustomUrl true: an address such as "file:///cache/targets.txt" (a plain path also works).
    std::string targetPath;
    bool useCustomUrl = false;
};

class ImageTracker : public Behaviour {
  public:
    TargetSourceType targetSourceType = TargetSourceType::TargetCollectionResource;
    TargetCollectionResource targetCollectionResource;

    EventList<> OnTargetsLoaded;
    EventList<const Error&> OnErrorLoadingTargets;
    // The tracker cannot work with its configuration (a cloud source: this SDK has none).
    EventList<const Error&> OnInitializationError;

    // Starts loading the target collection from the current path, enabled or not; a load under way
    // starts again from the new path.
    void ReloadTargets();
    bool targetsLoaded() const { return loadState_ == LoadState::Loaded; }
    // True while a load is under way or held back.
    bool targetsLoading() const { return loading_.IsRunning() || holds_ > 0; }
    const TargetCollection& targets() const { return collection_; }
    // Why the last load failed; nullopt after a successful load or before the first.
    const std::optional<Error>& loadError() const { return loadError_; }

    // For a component that brings the collection file into place first: while held, the tracker
    // starts no load (a load under way is stopped); the last release starts the load asked for
    // meanwhile, or leaves the first one to the tracker's start as usual.
    void HoldTargets();
    void ReleaseTargets();

    // The enabled trackables that report to this tracker, in the order they were enabled.
    std::vector<ImageTrackable*> trackables() const;

    // One recognition pass over what the camera sees; the AR system calls it in phase 3.
    void Recognise(const std::vector<MarkerSighting>& sightings);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    friend class ImageTrackable;
    enum class LoadState { NotLoaded, Loaded, Failed };

    void LoadTargets();
    bool NeedsLoad() const;
    Routine LoadTargetsRoutine(bool nextFrame);
    void Fail(EventList<const Error&>& list, const char* what, Error error);
    void AddTrackable(ImageTrackable& trackable);
    void RemoveTrackable(ImageTrackable& trackable);

    LoadState loadState_ = LoadState::NotLoaded;
    // Asked for by ReloadTargets (or interrupted) and not finished yet.
    bool reloadAsked_ = false;
    int holds_ = 0;
    RoutineHandle loading_;
    TargetCollection collection_;
    std::optional<Error> loadError_;
    std::vector<Ref<ImageTrackable>> trackables_;
};

}  // namespace engine::ar

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<ar::TargetSourceType> TryParse<ar::TargetSourceType>(std::string_view text);
}  // namespace engine
