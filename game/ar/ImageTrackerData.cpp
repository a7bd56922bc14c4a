#include "game/ar/ImageTrackerData.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

engine::StaticReset ImageTrackerData::resetInstance_([] { instance.Reset(); });

void ImageTrackerData::Awake() {
    if (ImageTrackerData* registered = instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(entity());
}

void ImageTrackerData::GetComponent(const engine::ar::ImageTarget& imageTarget) {
    target = imageTarget;
}
