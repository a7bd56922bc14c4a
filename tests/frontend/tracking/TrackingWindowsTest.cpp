#include "frontend/tracking/TrackingWindows.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lumora::frontend {
namespace {

using Outline = std::array<engine::Vector2, 4>;

Outline Square(float x, float y, float side) {
    return {engine::Vector2{x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}};
}

// Each outline grows by half its size on every side; windows that overlap become one, and windows
// stay inside the picture.
TEST(TrackingWindowsTest, WindowsGrowAroundOutlinesMergeWhenTheyOverlapAndStayInThePicture) {
    const TrackingWindows windows;
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        std::vector<PixelWindow> expected;
    };
    const Case cases[] = {
        {"one", {Square(400, 300, 100)}, {{350, 250, 200, 200}}},
        {"two apart", {Square(100, 100, 40), Square(600, 400, 60)}, {{80, 80, 80, 80}, {570, 370, 120, 120}}},
        {"two that overlap once grown", {Square(100, 100, 40), Square(170, 100, 40)}, {{80, 80, 150, 80}}},
        {"at the picture's corner", {Square(1240, 690, 40)}, {{1220, 670, 60, 50}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows.Around(c.outlines, 1280, 720), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace lumora::frontend
