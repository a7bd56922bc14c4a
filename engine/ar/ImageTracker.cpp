/*
 * Loads a target collection in a routine and, on each recognition pass, compares what the camera
 * sees with what every trackable tracks. Trackables enrol themselves through AddTrackable and are
 * then moved, told of losses and told of new targets, in that order. loadState_, reloadAsked_,
 * holds_ and loading_ decide together in NeedsLoad whether a load has to start; Start and each
 * pass ask it. Events run game code that can disable or destroy the objects at work, so the pass
 * uses copies and checks its references again after each event.
 */
#include "engine/ar/ImageTracker.h"

#include <algorithm>
#include <filesystem>

#include "engine/ar/ArSystem.h"
#include "engine/ar/ImageTrackable.h"
#include "engine/ar/TrackerSdk.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequest.h"

namespace engine::ar {
namespace {

// Packaged files go through a file request, which is also how a phone reads them.
constexpr int kReadTimeoutSeconds = 2;

// Where a collection is read from: the address to request, the path shown in errors and the file
// name shown in parse errors; or why there is nothing to read.
struct TargetFile {
    std::string url;
    // Empty when url does not lead to a local path; the file name and the error text then fall
    // back on the url.
    std::optional<std::string> local;
    std::string shown;
    std::string fileName;
    // When this is not empty the other fields are unset and nothing may be requested.
    std::string error;
};

TargetFile LocateTargetFile(const TargetCollectionResource& resource) {
    TargetFile file;
    const std::string& path = resource.targetPath;
    if (path.empty()) {
        file.error = "No target collection file is set.";
        return file;
    }
    file.shown = path;
    file.url = path;
    // "ar/targets.txt" is joined to the streaming assets folder. With useCustomUrl, text holding
    // "://" is requested as it stands, and other text is taken as a plain path and made a file
    // URL.
    if (!resource.useCustomUrl) {
        file.shown = Files::Combine(Application::streamingAssetsPath(), path);
        file.url = PathToFileUrl(file.shown);
    } else if (path.find("://") == std::string::npos) {
        file.url = PathToFileUrl(path);
    }
    file.local = FileUrlToPath(file.url);
    file.fileName = Files::GetFileName(file.local.value_or(file.url));
    return file;
}

std::string ReadError(const TargetFile& file, const WebRequest& request) {
    // The file service already names the path it could not read; keep only its reason.
    std::string reason = request.error();
    if (file.local) {
        const std::string prefix = "cannot read " + *file.local + ": ";
        // rfind from position 0 looks at the start alone. For the file /a/t.txt, "cannot read
        // /a/t.txt: denied" becomes "denied", as the message below names the path itself.
        if (reason.rfind(prefix, 0) == 0) {
            reason.erase(0, prefix.size());
        }
    }
    return "Couldn't read target collection file " + file.shown + ": " + reason;
}

}  // namespace

const char* ToString(TargetSourceType type) {
    switch (type) {
        case TargetSourceType::TargetCollectionResource:
            return "TargetCollectionResource";
        case TargetSourceType::CloudRecognitionService:
            return "CloudRecognitionService";
    }
    return "";
}

std::vector<ImageTrackable*> ImageTracker::trackables() const {
    std::vector<ImageTrackable*> live;
    for (const auto& ref : trackables_) {
        if (ImageTrackable* t = ref.Get()) {
            live.push_back(t);
        }
    }
    return live;
}

void ImageTracker::Awake() {
    loading_ = StartRoutine(LoadTargetsRoutine(true));
}

void ImageTracker::OnEnable() {
    Runtime::Instance().System<ArSystem>().Add(*this);
}

void ImageTracker::Start() {
    // The load begun in Awake is usually running or finished by now, so this starts one just where
    // it was cut short or a reload is still waiting.
    if (NeedsLoad()) {
        LoadTargets();
    }
}

void ImageTracker::OnDisable() {
    if (ArSystem* system = Runtime::Instance().FindSystem<ArSystem>()) {
        system->Remove(*this);
    }
}

void ImageTracker::ReloadTargets() {
    // Stays set until the routine has its result, so a reload stopped halfway is picked up again
    // through NeedsLoad even while older targets are loaded.
    reloadAsked_ = true;
    LoadTargets();
}

void ImageTracker::HoldTargets() {
    // Holds are counted. After two holds, the first release brings holds_ from 2 to 1 and starts
    // nothing; the second brings it to 0 and starts the load that was stopped here.
    if (holds_++ == 0 && loading_.IsRunning()) {
        StopRoutine(loading_);
        reloadAsked_ = true;
    }
}

void ImageTracker::ReleaseTargets() {
    // A release without a hold is ignored, so the count cannot go below zero.
    if (holds_ == 0) {
        return;
    }
    if (--holds_ == 0 && reloadAsked_) {
        LoadTargets();
    }
}

bool ImageTracker::NeedsLoad() const {
    // A failed load does not count as NotLoaded, so a missing file is not requested again on each
    // frame; it takes a ReloadTargets() to try once more.
    return (loadState_ == LoadState::NotLoaded || reloadAsked_) && holds_ == 0 && !loading_.IsRunning();
}

void ImageTracker::Fail(EventList<const Error&>& list, const char* what, Error error) {
    // A failed reload drops the earlier targets too, so the next pass reports whatever was tracked
    // as lost.
    collection_ = TargetCollection();
    loadState_ = LoadState::Failed;
    loadError_ = error;
    // Comes last, once the state is final, and passes the local copy, because a listener may start
    // another load or destroy the tracker.
    list.InvokeGuarded(what, error);
}

void ImageTracker::LoadTargets() {
    if (loading_.IsRunning()) {
        StopRoutine(loading_);
    }
    // Held, or on an inactive entity (no routine can run there): the next start or pass loads.
    if (holds_ > 0 || !entity().activeInHierarchy()) {
        reloadAsked_ = true;
        return;
    }
    loading_ = StartRoutine(LoadTargetsRoutine(false));
}

Routine ImageTracker::LoadTargetsRoutine(bool nextFrame) {
    if (nextFrame) {
        co_await NextFrame();
    }
    if (targetSourceType != TargetSourceType::TargetCollectionResource) {
        // Cleared before the event is raised, on each way out of this routine, so that a reload
        // asked for by a listener is not wiped afterwards.
        reloadAsked_ = false;
        Fail(OnInitializationError, "ImageTracker.OnInitializationError",
             Error{Error::kUnsupportedTargetSource, "Cloud recognition is not available: " + ToString() +
                                                        " needs a target collection resource."});
        co_return;
    }
    const TargetFile file = LocateTargetFile(targetCollectionResource);
    if (!file.error.empty()) {
        reloadAsked_ = false;
        Fail(OnErrorLoadingTargets, "ImageTracker.OnErrorLoadingTargets",
             Error{Error::kTargetsNotFound, file.error});
        co_return;
    }
    // Packaged files go through a file request, which is also how a phone reads them.
    std::shared_ptr<WebRequest> request = WebRequest::Get(file.url);
    request->timeout = kReadTimeoutSeconds;
    request->SendWebRequest();
    // A plain pointer: g++ 12 destroys a lambda temporary of a co_await expression twice, so the
    // predicate must not own the request.
    const WebRequest* pending = request.get();
    co_await WaitUntil([pending] { return pending->isDone(); });
    reloadAsked_ = false;
    if (request->result() != WebRequestResult::Success) {
        Fail(OnErrorLoadingTargets, "ImageTracker.OnErrorLoadingTargets",
             Error{Error::kTargetsNotFound, ReadError(file, *request)});
        co_return;
    }
    TargetCollection::ParseResult parsed = TargetCollection::Parse(request->downloadedText(), file.fileName);
    request.reset();
    if (!parsed.collection) {
        Fail(OnErrorLoadingTargets, "ImageTracker.OnErrorLoadingTargets",
             Error{Error::kTargetsMalformed, parsed.error});
        co_return;
    }
    // Until this point a reload leaves the old collection and loadState_ as they were, so passes
    // in between go on recognising. Tracked names that the new collection lacks are lost in the
    // next pass.
    collection_ = std::move(*parsed.collection);
    loadState_ = LoadState::Loaded;
    loadError_.reset();
    OnTargetsLoaded.InvokeGuarded("ImageTracker.OnTargetsLoaded");
}

void ImageTracker::AddTrackable(ImageTrackable& trackable) {
    std::erase_if(trackables_, [](const Ref<ImageTrackable>& t) { return !t; });
    if (std::find(trackables_.begin(), trackables_.end(), &trackable) == trackables_.end()) {
        trackables_.emplace_back(&trackable);
    }
}

void ImageTracker::RemoveTrackable(ImageTrackable& trackable) {
    std::erase_if(trackables_, [&](const Ref<ImageTrackable>& t) { return !t || t == &trackable; });
}

void ImageTracker::Recognise(const std::vector<MarkerSighting>& sightings) {
    // Listeners may destroy this tracker at once: it is looked at through a reference after each.
    const Ref<ImageTracker> self(this);
    // Goes through the local reference and not through this, so it can be called even after the
    // tracker was destroyed.
    const auto goesOn = [&self] { return self && self->IsActiveAndEnabled(); };
    if (NeedsLoad()) {
        LoadTargets();
        if (!goesOn()) {
            return;
        }
    }
    // Copies, so that a listener reloading the targets cannot pull them from under the pass.
    struct Seen {
        TargetCollection::Target target;
        Pose pose;
    };
    std::vector<Seen> seen;
    if (loadState_ == LoadState::Loaded) {
        for (const MarkerSighting& sighting : sightings) {
            // The name decides when there is one, and the id is then ignored.
            const TargetCollection::Target* target = sighting.name.empty()
                                                         ? collection_.FindById(sighting.id)
                                                         : collection_.FindByName(sighting.name);
            const bool listed = target != nullptr &&
                                std::any_of(seen.begin(), seen.end(),
                                            [&](const Seen& s) { return s.target.name == target->name; });
            // One entry per target, and the first sighting wins: if the same target is sighted
            // once by name and once by id, the second pose is dropped.
            if (target != nullptr && !listed) {
                seen.push_back({*target, sighting.pose});
            }
        }
    }
    const auto inView = [&](std::string_view targetName) -> const Seen* {
        const auto found = std::find_if(seen.begin(), seen.end(),
                                        [&](const Seen& s) { return s.target.name == targetName; });
        return found == seen.end() ? nullptr : &*found;
    };
    const TrackerSdk* sdk = TrackerSdk::Instance();
    // Null without an SDK; poses are then used as world positions.
    const Transform* camera = sdk != nullptr ? &sdk->transform() : nullptr;
    // Trackables enabled by a listener during this pass are not in the copy and get their first
    // report in the next one.
    const std::vector<Ref<ImageTrackable>> trackables = trackables_;
    const auto reporting = [](const Ref<ImageTrackable>& ref) {
        ImageTrackable* t = ref.Get();
        return t != nullptr && t->IsActiveAndEnabled() ? t : nullptr;
    };

    for (const auto& ref : trackables) {
        if (ImageTrackable* t = reporting(ref)) {
            // Move raises no event and leaves the tracked names alone, so they are walked in
            // place. The next loop needs a copy, since Lose erases from that list.
            for (const std::string& targetName : t->TrackedNames()) {
                if (const Seen* s = inView(targetName); s != nullptr && t->Follows(targetName)) {
                    t->Move(targetName, s->pose, camera);
                }
            }
        }
    }
    // Listeners may switch this tracker or a trackable off: from then on nothing more is reported.
    for (const auto& ref : trackables) {
        const ImageTrackable* first = reporting(ref);
        if (first == nullptr) {
            continue;
        }
        const std::vector<std::string> tracked = first->TrackedNames();
        for (const std::string& targetName : tracked) {
            // Fetched again for each name, because the listener of the previous loss may have
            // disabled or destroyed the trackable.
            ImageTrackable* t = reporting(ref);
            if (t == nullptr) {
                break;
            }
            // A target still in view is lost as well once the game has taken its name out of
            // targetNames.
            if (inView(targetName) == nullptr || !t->Follows(targetName)) {
                t->Lose(targetName);
                if (!goesOn()) {
                    return;
                }
            }
        }
    }
    // Targets outside, trackables inside: with targets A and B followed by trackables 1 and 2, the
    // order is A1, A2, B1, B2.
    for (const Seen& s : seen) {
        for (const auto& ref : trackables) {
            ImageTrackable* t = reporting(ref);
            // Targets already tracked had their update in the first loop and must not raise the
            // event again.
            if (t == nullptr || !t->Follows(s.target.name) || t->IsTracking(s.target.name)) {
                continue;
            }
            t->Recognise(s.target, s.pose, camera);
            if (!goesOn()) {
                return;
            }
        }
    }
}

}  // namespace engine::ar

namespace engine {

template <>
std::optional<ar::TargetSourceType> TryParse<ar::TargetSourceType>(std::string_view text) {
    // Tries the two named values alone, so "", which ToString gives for an unknown value, does not
    // parse.
    for (const ar::TargetSourceType type :
         {ar::TargetSourceType::TargetCollectionResource, ar::TargetSourceType::CloudRecognitionService}) {
        if (text == ar::ToString(type)) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace engine
