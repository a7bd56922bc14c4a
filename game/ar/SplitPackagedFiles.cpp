#include "game/ar/SplitPackagedFiles.h"

#include <filesystem>
#include <string>

#include "engine/ar/ImageTracker.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequest.h"

namespace {

// A path that stays inside the folder it is appended to: relative, with no ".." step.
bool StaysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path path{std::string(relative)};
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Keeps the tracker's first load waiting while the copy runs; released however the copy ends, also
// when its routine is stopped or its component destroyed.
class TrackerHold {
  public:
    explicit TrackerHold(engine::Ref<engine::ar::ImageTracker> tracker) : tracker_(std::move(tracker)) {
        if (engine::ar::ImageTracker* t = tracker_.Get()) {
            t->HoldTargets();
        }
    }
    TrackerHold(const TrackerHold&) = delete;
    TrackerHold& operator=(const TrackerHold&) = delete;
    ~TrackerHold() { Release(); }

    void Release() {
        if (engine::ar::ImageTracker* t = std::exchange(tracker_, {}).Get()) {
            t->ReleaseTargets();
        }
    }

  private:
    engine::Ref<engine::ar::ImageTracker> tracker_;
};

}  // namespace

void SplitPackagedFiles::Awake() {
    auto* tracker = GetComponent<engine::ar::ImageTracker>();
    if (tracker == nullptr) {
        engine::Debug::LogError("No image tracker found!", this);
        return;
    }
    if (tracker->targetSourceType != engine::ar::TargetSourceType::TargetCollectionResource) {
        engine::Debug::LogError("The image tracker doesn't use a target collection resource.", this);
        return;
    }
    const engine::ar::TargetCollectionResource& resource = tracker->targetCollectionResource;
    if (resource.useCustomUrl) {
        // Already pointed at a file of its own: nothing packaged to copy.
        return;
    }
    const std::string& relative = resource.targetPath;
    if (!StaysInside(relative)) {
        engine::Debug::LogError("The target collection path \"" + relative +
                                    "\" leaves the packaged files; it is not copied into the cache.",
                                this);
        return;
    }
    const std::string source = engine::Application::streamingAssetsPath() + "/" + relative;
    const std::string destination = engine::Application::temporaryCachePath() + "/" + relative;
    // A copy already in the cache is used as it is.
    if (engine::Files::Exists(destination)) {
        UseCopy(*tracker, destination);
        return;
    }
    StartRoutine(CopyToCache(engine::Ref<engine::ar::ImageTracker>(tracker), source, destination));
}

engine::Routine SplitPackagedFiles::CopyToCache(engine::Ref<engine::ar::ImageTracker> tracker,
                                                std::string source, std::string destination) {
    TrackerHold hold(tracker);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(engine::PathToFileUrl(source));
    request->timeout = kRequestTimeoutSeconds;
    request->SendWebRequest();
    // The request ends at its own time-out; this wait has a deadline of its own all the same, and
    // running out of it counts as a failed copy. A plain pointer: g++ 12 destroys a lambda temporary
    // of a co_await expression twice, so the predicate must not own the request.
    const engine::WebRequest* pending = request.get();
    const double deadline = engine::Time::time() + kWaitSeconds;
    co_await engine::WaitUntil(
        [pending, deadline] { return pending->isDone() || engine::Time::time() >= deadline; });
    if (WriteCopy(pending, source, destination)) {
        if (engine::ar::ImageTracker* t = tracker.Get()) {
            UseCopy(*t, destination);
        }
    }
    hold.Release();
}

bool SplitPackagedFiles::WriteCopy(const engine::WebRequest* request, const std::string& source,
                                   const std::string& destination) {
    if (!request->isDone() || request->result() != engine::WebRequestResult::Success) {
        engine::Debug::LogError("Couldn't extract the target collection file " + source +
                                " from the packaged files.");
        engine::Debug::LogError(request->isDone() ? request->error() : "the read did not finish in time");
        return false;
    }
    const std::string folder = engine::Files::GetDirectoryName(destination);
    std::string reason;
    if (!engine::Files::CreateDirectory(folder)) {
        reason = "cannot create the folder " + folder;
    } else if (engine::Files::WriteAllBytes(destination, request->downloadedBytes(), &reason)) {
        return true;
    }
    engine::Debug::LogError("Couldn't write the target collection file to the cache at " + destination + ".");
    engine::Debug::LogError(reason);
    return false;
}

void SplitPackagedFiles::UseCopy(engine::ar::ImageTracker& tracker, const std::string& destination) {
    tracker.targetCollectionResource.useCustomUrl = true;
    tracker.targetCollectionResource.targetPath = engine::PathToFileUrl(destination);
    // A tracker that read its targets before this woke reads them again from the copy.
    if (tracker.targetsLoaded() || tracker.loadError() || tracker.targetsLoading()) {
        tracker.ReloadTargets();
    }
}
