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

struct TargetFile {
    std::optional<std::string> text;
    std::string fileName;
    std::string error;
};

TargetFile ReadTargetFile(const TargetCollectionResource& resource) {
    TargetFile file;
    const std::string& path = resource.targetPath;
    if (path.empty()) {
        file.error = "No target collection file is set.";
        return file;
    }
    std::string shown = path;
    std::string url = path;
    if (!resource.useCustomUrl) {
        shown = Files::Combine(Application::streamingAssetsPath(), path);
        url = PathToFileUrl(shown);
    } else if (path.find("://") == std::string::npos) {
        url = PathToFileUrl(path);
    }
    const std::optional<std::string> local = FileUrlToPath(url);
    file.fileName = Files::GetFileName(local.value_or(url));

    auto request = WebRequest::Get(url);
    request->timeout = kReadTimeoutSeconds;
    request->SendWebRequest();
    if (request->isDone() && request->result() == WebRequestResult::Success) {
        file.text = request->downloadedText();
        return file;
    }
    // The file service already names the path it could not read; keep only its reason.
    std::string reason = request->isDone() ? request->error() : "the request did not finish";
    if (local) {
        const std::string prefix = "cannot read " + *local + ": ";
        if (reason.rfind(prefix, 0) == 0) {
            reason.erase(0, prefix.size());
        }
    }
    file.error = "Couldn't read target collection file " + shown + ": " + reason;
    return file;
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

void ImageTracker::OnEnable() {
    Runtime::Instance().System<ArSystem>().Add(*this);
}

void ImageTracker::Start() {
    if (loadState_ == LoadState::NotLoaded) {
        LoadTargets();
    }
}

void ImageTracker::OnDisable() {
    if (ArSystem* system = Runtime::Instance().FindSystem<ArSystem>()) {
        system->Remove(*this);
    }
}

void ImageTracker::ReloadTargets() {
    LoadTargets();
}

void ImageTracker::Fail(EventList<const Error&>& list, const char* what, Error error) {
    loadState_ = LoadState::Failed;
    loadError_ = error;
    list.InvokeGuarded(what, error);
}

void ImageTracker::LoadTargets() {
    collection_ = TargetCollection();
    loadError_.reset();
    if (targetSourceType != TargetSourceType::TargetCollectionResource) {
        Fail(OnInitializationError, "ImageTracker.OnInitializationError",
             Error{Error::kUnsupportedTargetSource, "Cloud recognition is not available: " + ToString() +
                                                        " needs a target collection resource."});
        return;
    }
    const TargetFile file = ReadTargetFile(targetCollectionResource);
    if (!file.text) {
        Fail(OnErrorLoadingTargets, "ImageTracker.OnErrorLoadingTargets",
             Error{Error::kTargetsNotFound, file.error});
        return;
    }
    TargetCollection::ParseResult parsed = TargetCollection::Parse(*file.text, file.fileName);
    if (!parsed.collection) {
        Fail(OnErrorLoadingTargets, "ImageTracker.OnErrorLoadingTargets",
             Error{Error::kTargetsMalformed, parsed.error});
        return;
    }
    collection_ = std::move(*parsed.collection);
    loadState_ = LoadState::Loaded;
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
    const auto goesOn = [&self] { return self && self->IsActiveAndEnabled(); };
    if (loadState_ == LoadState::NotLoaded) {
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
            const TargetCollection::Target* target = sighting.name.empty()
                                                         ? collection_.FindById(sighting.id)
                                                         : collection_.FindByName(sighting.name);
            const bool listed = target != nullptr &&
                                std::any_of(seen.begin(), seen.end(),
                                            [&](const Seen& s) { return s.target.name == target->name; });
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
    const Transform* camera = sdk != nullptr ? &sdk->transform() : nullptr;
    const std::vector<Ref<ImageTrackable>> trackables = trackables_;
    const auto reporting = [](const Ref<ImageTrackable>& ref) {
        ImageTrackable* t = ref.Get();
        return t != nullptr && t->IsActiveAndEnabled() ? t : nullptr;
    };

    for (const auto& ref : trackables) {
        if (ImageTrackable* t = reporting(ref)) {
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
            ImageTrackable* t = reporting(ref);
            if (t == nullptr) {
                break;
            }
            if (inView(targetName) == nullptr || !t->Follows(targetName)) {
                t->Lose(targetName);
                if (!goesOn()) {
                    return;
                }
            }
        }
    }
    for (const Seen& s : seen) {
        for (const auto& ref : trackables) {
            ImageTrackable* t = reporting(ref);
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
    for (const ar::TargetSourceType type :
         {ar::TargetSourceType::TargetCollectionResource, ar::TargetSourceType::CloudRecognitionService}) {
        if (text == ar::ToString(type)) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace engine
