/*
 * Chooses which pixels are searched for markers. Around boxes each outline, grows and clips the
 * box, then joins boxes that overlap; FullSearchDue counts frames to say when the whole picture is
 * due. The two share only the settings. FullSearchDue is meant to be called once a frame, since
 * each call moves its counter on.
 */
#include "frontend/tracking/TrackingWindows.h"

#include <algorithm>
#include <cmath>

namespace lumora::frontend {
namespace {

// Windows that only share an edge do not overlap: one covering x 0 to 10 and one starting at x 10
// stay apart.
bool Overlap(const PixelWindow& a, const PixelWindow& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PixelWindow Union(const PixelWindow& a, const PixelWindow& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<PixelWindow> TrackingWindows::Around(const std::vector<std::array<engine::Vector2, 4>>& outlines,
                                                 int width, int height) const {
    std::vector<PixelWindow> windows;
    for (const auto& outline : outlines) {
        float x0 = outline[0].x;
        float x1 = x0;
        float y0 = outline[0].y;
        float y1 = y0;
        for (const engine::Vector2& p : outline) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        const float growX = (x1 - x0) * settings_.grow;
        const float growY = (y1 - y0) * settings_.grow;
        const int left = std::max(0, static_cast<int>(std::floor(x0 - growX)));
        const int top = std::max(0, static_cast<int>(std::floor(y0 - growY)));
        const int right = std::min(width, static_cast<int>(std::ceil(x1 + growX)));
        const int bottom = std::min(height, static_cast<int>(std::ceil(y1 + growY)));
        // An outline wholly outside the picture is clipped to nothing and gets no window.
        if (right > left && bottom > top) {
            windows.push_back({left, top, right - left, bottom - top});
        }
    }
    // Merge until no two overlap, so no part of the picture is searched twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < windows.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < windows.size(); ++j) {
                if (Overlap(windows[i], windows[j])) {
                    windows[i] = Union(windows[i], windows[j]);
                    windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(j));
                    // The joined box can reach a window that neither part touched, so the scan
                    // starts over after a join. Each join removes one window, so this ends.
                    merged = true;
                    break;
                }
            }
        }
    }
    return windows;
}

bool TrackingWindows::FullSearchDue(bool following, bool markerMissing) {
    const int every = following ? settings_.fullSearchEvery : settings_.idleSearchEvery;
    // With a period of 8, a full search sets the counter to 0, the next seven calls raise it to 7,
    // and the eighth is due.
    const bool due = markerMissing || sinceFull_ < 0 || sinceFull_ + 1 >= every;
    sinceFull_ = due ? 0 : sinceFull_ + 1;
    return due;
}

}  // namespace lumora::frontend
