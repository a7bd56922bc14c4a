/*
 * Writes one log line for each SDK status callback and two for each failure, all led by the SDK's
 * product name. The three classes hold no state; they share the helpers in the unnamed namespace.
 */
#include "game/ar/TrackerLogEvents.h"

#include <string>
#include <string_view>

#include "engine/ar/TrackerSdk.h"
#include "engine/log/Debug.h"

namespace {

// Builds the product name, a dash and the text as a new string, so the view passed in needs to
// live only for the call.
std::string Prefixed(std::string_view text) {
    return std::string(engine::ar::kProductName) + " - " + std::string(text);
}

// Logs the context first and the SDK's own message second, as two separate errors that both carry
// the prefix.
void LogFailure(std::string_view text, const engine::ar::Error& error) {
    engine::Debug::LogError(Prefixed(text));
    engine::Debug::LogError(Prefixed(error.message));
}

}  // namespace

void TrackerSdkEvents::OnSdkInitialized() {
    engine::Debug::Log(Prefixed("SDK initialized."));
}

void TrackerSdkEvents::OnCameraOpened() {
    engine::Debug::Log(Prefixed("Camera successfully opened."));
}

void TrackerSdkEvents::OnCameraError(const engine::ar::Error& error) {
    LogFailure("Couldn't open camera.", error);
}

void ImageTrackerEvents::OnTargetsLoaded() {
    engine::Debug::Log(Prefixed("Targets successfully loaded."));
}

void ImageTrackerEvents::OnErrorLoadingTargets(const engine::ar::Error& error) {
    LogFailure("Couldn't load targets.", error);
}

void ImageTrackerEvents::OnInitializationError(const engine::ar::Error& error) {
    LogFailure("Couldn't initialize image tracker.", error);
}

void ImageTrackableEvents::OnImageRecognized(const engine::ar::ImageTarget& target) {
    engine::Debug::Log(Prefixed("Found trackable " + target.name + "."));
}

void ImageTrackableEvents::OnImageLost(const engine::ar::ImageTarget& target) {
    engine::Debug::Log(Prefixed("Lost trackable " + target.name));
}
