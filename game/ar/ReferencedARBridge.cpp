#include "game/ar/ReferencedARBridge.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "game/core/GameScenesEvents.h"

namespace Tarvix::Lumora::AR {

engine::StaticReset ReferencedARBridge::resetReferences_([] { _references.reset(); });

std::string ReferencedARBridge::LabelText() const {
    return _augmentedContentLabel != nullptr ? _augmentedContentLabel->label : std::string();
}

void ReferencedARBridge::FetchAugmentedContent() {
    engine::Debug::Log("Fetching augmented content for object " + entity().name);
    InitializeReferences();
    // A wait left over from an earlier enable would search a second time.
    if (_fetchRoutine.IsRunning()) {
        StopRoutine(_fetchRoutine);
    }
    _fetchRoutine = StartRoutine(FetchAugmentedContentRoutine());
}

void ReferencedARBridge::InitializeReferences() {
    engine::Debug::Log("Trying to initialize references dictionary.");
    if (_references) {
        engine::Debug::Log("Dictionary already initialized.");
        return;
    }
    _references.emplace();
    engine::Debug::Log("Done.");
}

engine::Routine ReferencedARBridge::FetchAugmentedContentRoutine() {
    engine::Debug::Log("Awaiting game manager intialization...");
    // Without a watcher of the game scene's loads there is nothing to wait for yet: keep waiting
    // until one appears and reports every scene loaded.
    co_await engine::WaitWhile([] {
        const GameScenesEvents* events = GameScenesEvents::Instance();
        return events == nullptr || !events->AreAllScenesLoaded();
    });
    engine::Debug::Log("Game manager found initialized.");
    ScenesManagerOnAllReferencedScenesLoaded();
}

void ReferencedARBridge::ScenesManagerOnAllReferencedScenesLoaded() {
    const std::string label = LabelText();
    engine::Debug::Log("Searching augmented content with label components...");
    const std::vector<AugmentedContentWithLabel*> found =
        engine::FindObjectsOfType<AugmentedContentWithLabel>();
    engine::Debug::Log(fmt::format("Found {0} occurrences.", found.size()));
    engine::Debug::Log("Searching matching reference for label " + label);

    References& references = *_references;
    for (AugmentedContentWithLabel* content : found) {
        // Content without a label asset matches nothing, not even a bridge without one.
        if (content->label == nullptr || _augmentedContentLabel == nullptr ||
            content->label->label != label) {
            continue;
        }
        engine::Debug::Log("Found matching reference on object " + content->entity().name + ".");
        auto entry = references.find(InstanceId());
        // An entry whose content was destroyed with its scene no longer holds anything.
        if (entry != references.end() && entry->second) {
            engine::Debug::LogWarning("Augmented content " + label + " is already referenced in dictionary",
                                      &entity());
            continue;
        }
        references[InstanceId()] = content;
        engine::Debug::Log("Pair added to references dictionary.");
    }

    engine::Debug::Log("Setting matching augmented content root gameobject for object " + entity().name);
    const auto entry = references.find(InstanceId());
    AugmentedContentWithLabel* content = entry != references.end() ? entry->second.Get() : nullptr;
    if (content == nullptr) {
        engine::Debug::LogError(
            "Couldn't find matching " + label +
                " augmented content. Please add an AugmentedContent component with matching "
                "label on the root gameobject of content to augment.",
            &entity());
        return;
    }
    engine::Debug::Log(
        "Found matching augmented content gameobject in references dictionary. Augmented content root "
        "gameobject: " +
        content->entity().name);
    // Content still attached to a target from before this bridge was disabled keeps its home.
    const bool awayFromHome = _augmentedContentRoot.Get() == content &&
                              content->transform().parent() != _augmentationRootInitialParent.Get();
    _augmentedContentRoot = content;
    if (!awayFromHome) {
        _augmentationRootInitialParent = content->transform().parent();
    }
    content->entity().SetActive(false);
    // A target recognised before its content was found (a marker already in view when tracking
    // came on) gets it now, rather than at the next time it is found.
    const AREvents* events = _arEvents.Get();
    if (!awayFromHome && events != nullptr && events->IsTracked()) {
        ChangeAugmentedContentParent(events->TrackedState().AdditionalData().AugmentationRoot(), true);
    }
}

}  // namespace Tarvix::Lumora::AR
