#pragma once
// What the AR camera sees this frame: the markers in view with their poses relative to the camera.
// The SDK asks the installed source once per frame, in phase 3. The default is a scripted source
// (tests and the headless player); the front end installs one fed by its marker detector.
// Runtime::Reset() puts a fresh scripted source back.

#include <memory>
#include <string>
#include <vector>

#include "engine/ar/Pose.h"

namespace engine::ar {

class ScriptedMarkerSource;

// One marker in view. A detector that knows only numbers leaves `name` empty: the tracker then
// matches `id` against its target collection; otherwise the name decides.
struct MarkerSighting {
    std::string name;
    int id = -1;
    Pose pose;

    bool operator==(const MarkerSighting&) const = default;
};

class MarkerSource {
  public:
    virtual ~MarkerSource() = default;

    // The markers in view, in the order the source lists them.
    virtual std::vector<MarkerSighting> Visible() const = 0;

    static MarkerSource& Current();
    // The current source when it is a scripted one, else nullptr.
    static ScriptedMarkerSource* Scripted();
    template <class T>
    static T& Install(std::unique_ptr<T> source) {
        T& installed = *source;
        InstallSource(std::move(source));
        return installed;
    }

  private:
    static void InstallSource(std::unique_ptr<MarkerSource> source);
};

}  // namespace engine::ar
