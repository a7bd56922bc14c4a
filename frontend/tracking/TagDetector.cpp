#include "frontend/tracking/TagDetector.h"

#include <apriltag/apriltag.h>
#include <apriltag/common/zarray.h>
#include <apriltag/tag36h11.h>

#include <algorithm>
#include <cmath>

#include "frontend/camera/TagCode.h"

namespace lumora::frontend {
namespace {

// Corners closer than this to the edge of the searched part, in pixels, beside half a cell, mark a
// code cut by it.
constexpr double kEdge = 2;

}  // namespace

TagDetector::TagDetector() : TagDetector(Settings{}) {}

TagDetector::TagDetector(const Settings& settings)
    : settings_(settings), family_(tag36h11_create()), detector_(apriltag_detector_create()) {
    apriltag_detector_add_family_bits(detector_, family_, settings_.bitsCorrected);
    detector_->quad_decimate = settings_.quadDecimate;
    detector_->quad_sigma = settings_.quadSigma;
    detector_->nthreads = settings_.threads;
    detector_->refine_edges = true;
    detector_->qtp.min_white_black_diff = settings_.minContrast;
}

TagDetector::~TagDetector() {
    apriltag_detector_destroy(detector_);
    tag36h11_destroy(family_);
}

std::vector<TagDetection> TagDetector::Detect(const GreyImage& image) const {
    return Detect(image, {0, 0, image.width, image.height});
}

std::vector<TagDetection> TagDetector::Detect(const GreyImage& image, PixelWindow window,
                                              float decimate) const {
    const int x0 = std::max(0, window.x);
    const int y0 = std::max(0, window.y);
    const int x1 = std::min(image.width, window.x + window.width);
    const int y1 = std::min(image.height, window.y + window.height);
    std::vector<TagDetection> found;
    // The detector needs a few cells of room; nothing smaller can hold a readable code.
    if (image.pixels == nullptr || x1 - x0 < 16 || y1 - y0 < 16) {
        return found;
    }
    // A view into the caller's pixels: the detector reads them and works on copies of its own.
    image_u8_t view{
        x1 - x0, y1 - y0, image.stride,
        const_cast<std::uint8_t*>(image.pixels) + static_cast<std::ptrdiff_t>(y0) * image.stride + x0};
    detector_->quad_decimate = std::max(settings_.quadDecimate, decimate);
    zarray_t* detections = apriltag_detector_detect(detector_, &view);
    for (int i = 0; i < zarray_size(detections); ++i) {
        apriltag_detection_t* d = nullptr;
        zarray_get(detections, i, &d);
        if (d->id < 0 || d->id >= kIds || d->decision_margin < settings_.minMargin) {
            continue;
        }
        // A code cut by the edge of the searched part can still decode, fitted to an edge inside its
        // black ring: its corners, and so its pose, would be wrong. Whole codes keep half a cell of
        // their quiet ring in view.
        double side = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            side += std::hypot(d->p[c][0] - d->p[(c + 1) % 4][0], d->p[c][1] - d->p[(c + 1) % 4][1]) / 4;
        }
        const double edge = kEdge + side / (2 * TagCode::kBlackCells);
        bool cut = false;
        for (std::size_t c = 0; c < 4; ++c) {
            cut = cut || d->p[c][0] < edge || d->p[c][1] < edge || d->p[c][0] > x1 - x0 - 1 - edge ||
                  d->p[c][1] > y1 - y0 - 1 - edge;
        }
        if (cut) {
            continue;
        }
        TagDetection detection;
        detection.id = d->id;
        detection.hamming = d->hamming;
        detection.margin = d->decision_margin;
        // The detector's pixel centres are whole numbers; ours are half-way.
        for (std::size_t c = 0; c < 4; ++c) {
            detection.corners[c] = {static_cast<float>(d->p[c][0] + x0 + 0.5),
                                    static_cast<float>(d->p[c][1] + y0 + 0.5)};
        }
        auto same = std::find_if(found.begin(), found.end(),
                                 [&](const TagDetection& f) { return f.id == detection.id; });
        if (same == found.end()) {
            found.push_back(detection);
        } else if (detection.margin > same->margin) {
            *same = detection;
        }
    }
    apriltag_detections_destroy(detections);
    std::sort(found.begin(), found.end(),
              [](const TagDetection& a, const TagDetection& b) { return a.id < b.id; });
    return found;
}

}  // namespace lumora::frontend
