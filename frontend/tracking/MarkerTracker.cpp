/*
 * Runs one frame of tracking: looks for codes in windows around the markers already followed,
 * searches the whole picture when due, then solves and smooths a pose for each detection. The
 * corners stored in this frame place the next frame's windows. The hysteresis decides which
 * markers stay followed and which are reported, so it is stepped after detection and before the
 * followed map is pruned.
 */
#include "frontend/tracking/MarkerTracker.h"

#include <algorithm>
#include <cmath>

#include "frontend/tracking/TagPoseSolver.h"

namespace lumora::frontend {
namespace {

// Quads of the smallest marker in a window are looked for at a resolution where its side still
// spans about 32 pixels.
float WindowDecimation(const PixelWindow& window,
                       const std::vector<std::array<engine::Vector2, 4>>& outlines) {
    float smallest = 0;
    for (const auto& outline : outlines) {
        const engine::Vector2 centre = (outline[0] + outline[1] + outline[2] + outline[3]) / 4.0f;
        // Only markers centred in this window count, so a small one elsewhere does not affect its
        // resolution.
        if (centre.x < static_cast<float>(window.x) || centre.y < static_cast<float>(window.y) ||
            centre.x > static_cast<float>(window.x + window.width) ||
            centre.y > static_cast<float>(window.y + window.height)) {
            continue;
        }
        float side = 1e9f;
        for (std::size_t i = 0; i < 4; ++i) {
            side = std::min(side, glm::distance(outline[i], outline[(i + 1) % 4]));
        }
        smallest = smallest == 0 ? side : std::min(smallest, side);
    }
    // A shortest side of 100 pixels gives floor(3.125) = 3, leaving about 33 pixels. Sides under
    // 32, or no marker in the window, give 0, which is raised to 1.
    return std::clamp(std::floor(smallest / 32), 1.0f, 8.0f);
}

}  // namespace

MarkerTracker::MarkerTracker(const Settings& settings)
    : settings_(settings),
      detector_(settings.detector),
      windows_(settings.windows),
      hysteresis_(settings.hysteresis) {}

std::vector<engine::ar::MarkerSighting> MarkerTracker::Track(const GreyImage& image,
                                                             const CameraIntrinsics& intrinsics, double dt) {
    report_ = FrameReport{};
    std::vector<TagDetection>& found = report_.detections;
    // An id can come from more than one window and again from the full search; the detection with
    // the larger margin stays.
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
            take(detector_.Detect(image, window, WindowDecimation(window, outlines)));
        }
        // followed_ still holds the last frame's markers here; this frame's newcomers are added
        // further down.
        for (const auto& [id, marker] : followed_) {
            if (std::none_of(found.begin(), found.end(),
                             [id = id](const TagDetection& d) { return d.id == id; })) {
                missing = true;
            }
        }
    }
    report_.fullSearch = windows_.FullSearchDue(!followed_.empty(), missing);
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
        // Stored even when no pose can be solved, so that the next window follows the marker.
        marker.corners = d.corners;
        if (const auto pose = solver.Solve(d.corners)) {
            marker.pose = marker.filter.Filter(*pose, marker.posed ? dt : 0);
            marker.posed = true;
        }
    }
    hysteresis_.Step(seen);
    // Dropping an entry drops its filter too: a marker that comes back later starts from its raw
    // pose.
    std::erase_if(followed_, [this](const auto& entry) { return !hysteresis_.Known(entry.first); });

    std::vector<engine::ar::MarkerSighting> visible;
    for (const auto& [id, marker] : followed_) {
        // A marker whose corners have never given a pose is held back, even once found.
        if (hysteresis_.Found(id) && marker.posed) {
            visible.push_back({std::string(), id, marker.pose});
        }
    }
    return visible;
}

}  // namespace lumora::frontend
