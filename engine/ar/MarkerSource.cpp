/*
 * Keeps the one installed marker source in a static slot, which the runtime reset empties. Current
 * fills an empty slot with a new scripted source, so callers get a reference without checking for
 * null.
 */
#include "engine/ar/MarkerSource.h"

#include "engine/ar/ScriptedMarkerSource.h"
#include "engine/core/StaticReset.h"

namespace engine::ar {
namespace {

std::unique_ptr<MarkerSource>& Installed() {
    static std::unique_ptr<MarkerSource> source;
    return source;
}

const StaticReset resetMarkerSource([] { Installed().reset(); });

}  // namespace

MarkerSource& MarkerSource::Current() {
    auto& source = Installed();
    if (!source) {
        source = std::make_unique<ScriptedMarkerSource>();
    }
    return *source;
}

ScriptedMarkerSource* MarkerSource::Scripted() {
    // Goes through Current, so asking while nothing is installed creates the scripted source
    // instead of returning nullptr.
    return dynamic_cast<ScriptedMarkerSource*>(&Current());
}

void MarkerSource::InstallSource(std::unique_ptr<MarkerSource> source) {
    Installed() = std::move(source);
}

}  // namespace engine::ar
