#pragma once
// Frame after frame of grey pictures to the markers in view: finds the codes (in tracking windows,
// and over the whole picture when due), works out each one's pose, smooths it, and reports it
// once the hysteresis counts it as found, with its last pose while it is briefly out of sight.

#include <array>
#include <map>
#include <vector>

#include "engine/ar/MarkerSource.h"
#include "frontend/tracking/CameraIntrinsics.h"
#include "frontend/tracking/MarkerHysteresis.h"
#include "frontend/tracking/OneEuroFilter.h"
#include "frontend/tracking/TagDetector.h"
#include "frontend/tracking/TrackingWindows.h"

namespace lumora::frontend {

class MarkerTracker {
  public:
    struct Settings {
        TagDetector::Settings detector;
        TrackingWindows::Settings windows;
        MarkerHysteresis::Settings hysteresis;
        PoseFilter::Settings filter;
        // Off: every frame searches the whole picture.
        bool useWindows = true;
        // The printed side of a marker's black square, in metres.
        double side = 0.08;
    };

    // What one frame did.
    struct FrameReport {
        std::vector<PixelWindow> windows;
        bool fullSearch = false;
        std::vector<TagDetection> detections;
    };

    MarkerTracker() : MarkerTracker(Settings{}) {}
    explicit MarkerTracker(const Settings& settings);

    // One frame `dt` seconds after the last, taken with `intrinsics`: the markers in view, by id
    // (names are left to the target collection).
    std::vector<engine::ar::MarkerSighting> Track(const GreyImage& image, const CameraIntrinsics& intrinsics,
                                                  double dt);

    const FrameReport& lastFrame() const { return report_; }
    const MarkerHysteresis& hysteresis() const { return hysteresis_; }

  private:
    struct Followed {
        std::array<engine::Vector2, 4> corners{};
        PoseFilter filter;
        engine::ar::Pose pose;
        bool posed = false;
    };

    Settings settings_;
    TagDetector detector_;
    TrackingWindows windows_;
    MarkerHysteresis hysteresis_;
    std::map<int, Followed> followed_;
    FrameReport report_;
};

}  // namespace lumora::frontend
