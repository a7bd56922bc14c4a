#pragma once
// A marker source driven by calls instead of a camera: markers stay in view from Show until Hide,
// listed in the order they were first shown.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/MarkerSource.h"

namespace engine::ar {

class ScriptedMarkerSource : public MarkerSource {
  public:
    // Facing the camera, half a metre in front of it.
    static constexpr Pose kDefaultPose{Vector3{0, 0, 0.5f}, Quaternion(1, 0, 0, 0)};

    // Shows the marker, or moves it when it is already in view (it keeps its place in the list).
    void Show(std::string_view name, Pose pose = kDefaultPose);
    // The same for a marker known only by its number, as a detector reports it.
    void ShowId(int id, Pose pose = kDefaultPose);
    void Hide(std::string_view name);
    void HideId(int id);
    void HideAll() { visible_.clear(); }

    std::vector<MarkerSighting> Visible() const override { return visible_; }
    bool IsShown(std::string_view name) const;

  private:
    void Put(MarkerSighting sighting);

    std::vector<MarkerSighting> visible_;
};

}  // namespace engine::ar
