#include "frontend/tracking/MarkerTracker.h"

#include <algorithm>

#include "frontend/tracking/TagPoseSolver.h"

namespace lumora::frontend {

MarkerTracker::MarkerTracker(const Settings& settings)
    : settings_(settings),
      detector_(settings.detector),
      windows_(settings.windows),
      hysteresis_(settings.hysteresis) {}

std::vector<engine::ar::MarkerSighting> MarkerTracker::Track(const GreyImage& image,
                                                             const CameraIntrinsics& intrinsics, double dt) {
    report_ = FrameReport{};
    std::vector<TagDetection>& found = report_.detections;
    auto take = [&found](std::vector<TagDetection> more) {
        for (TagDetection& d : more) {
            auto same =
                std::find_if(found.begin(), found.end(), [&](const TagDetection& f) { return f.id == d.id; });
            if (same == found.end()) {
                found.push_back(d);
            } else if (d.margin > same->margin) {
                *same = d;
            }
        }
    };
    bool missing = !settings_.useWindows;
    if (settings_.useWindows) {
        std::vector<std::array<engine::Vector2, 4>> outlines;
        for (const auto& [id, marker] : followed_) {
            outlines.push_back(marker.corners);
        }
        report_.windows = windows_.Around(outlines, image.width, image.height);
        for (const PixelWindow& window : report_.windows) {
            take(detector_.Detect(image, window));
        }
        for (const auto& [id, marker] : followed_) {
            if (std::none_of(found.begin(), found.end(),
                             [id = id](const TagDetection& d) { return d.id == id; })) {
                missing = true;
            }
        }
    }
    report_.fullSearch = windows_.FullSearchDue(missing);
    if (report_.fullSearch) {
        take(detector_.Detect(image));
    }
    std::sort(found.begin(), found.end(),
              [](const TagDetection& a, const TagDetection& b) { return a.id < b.id; });

    std::vector<int> seen;
    const TagPoseSolver solver(intrinsics, settings_.side);
    for (const TagDetection& d : found) {
        seen.push_back(d.id);
        Followed& marker = followed_[d.id];
        marker.corners = d.corners;
        if (const auto pose = solver.Solve(d.corners)) {
            marker.pose = marker.filter.Filter(*pose, marker.posed ? dt : 0);
            marker.posed = true;
        }
    }
    hysteresis_.Step(seen);
    std::erase_if(followed_, [this](const auto& entry) { return !hysteresis_.Known(entry.first); });

    std::vector<engine::ar::MarkerSighting> visible;
    for (const auto& [id, marker] : followed_) {
        if (hysteresis_.Found(id) && marker.posed) {
            visible.push_back({std::string(), id, marker.pose});
        }
    }
    return visible;
}

}  // namespace lumora::frontend
