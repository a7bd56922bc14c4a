/*
 * Covers how camera intrinsics are obtained: parsed from calibration text, scaled to another
 * picture size, or derived from a field of view. A parse gives either the numbers or an error
 * text, and the tests check the side each input calls for. They share no state, so they can run in
 * any order.
 */
#include "frontend/tracking/CameraIntrinsics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::frontend {
namespace {

TEST(CameraIntrinsicsTest, ReadsACalibrationFileWithCommentsInAnyOrder) {
    // The text mixes a comment line, an empty line, a trailing comment and one CRLF line end, and
    // gives the centre before the size it belongs to.
    const auto parsed = CameraIntrinsics::Parse(
        "# made with a chessboard\nlumora-calibration 1\n\ncentre 641.5 358.25  # near the middle\n"
        "focal 910.5 911\r\nsize 1280 720\n",
        "webcam.cal");
    ASSERT_TRUE(parsed.intrinsics.has_value()) << parsed.error;
    // Exact comparison holds because these values, and their halves below, are exact binary
    // fractions.
    EXPECT_EQ(*parsed.intrinsics, (CameraIntrinsics{1280, 720, 910.5, 911, 641.5, 358.25}));
    // For a picture of the same shape the numbers scale; for another shape there is no answer.
    EXPECT_EQ(parsed.intrinsics->ScaledTo(640, 360),
              (CameraIntrinsics{640, 360, 455.25, 455.5, 320.75, 179.125}));
    // 640x480 is 4:3 while the calibration is 16:9.
    EXPECT_FALSE(parsed.intrinsics->ScaledTo(640, 480).has_value());
}

// Every fault is one message naming the file, the line when there is one, and what is wrong.
TEST(CameraIntrinsicsTest, ABadFileIsAClearError) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines count from 1, the header included. A fault known only once the whole text is read,
    // such as a centre at 700 in a picture 640 wide, has no line number.
    const Case cases[] = {
        {"", "cam.txt: empty: expected the header 'lumora-calibration 1'"},
        {"size 1280 720\n", "cam.txt line 1: expected the header 'lumora-calibration 1'"},
        {"lumora-calibration 2\n", "cam.txt line 1: unknown calibration version 2"},
        {"lumora-calibration 1\nsize 1280 720\nfocal 900 900\n", "cam.txt: missing 'centre'"},
        {"lumora-calibration 1\nsize 1280\n", "cam.txt line 2: expected 'size' and two numbers"},
        {"lumora-calibration 1\nsize 1280.5 720\n",
         "cam.txt line 2: the size is two whole numbers of pixels above 0"},
        {"lumora-calibration 1\nfocal 900 -1\n", "cam.txt line 2: focal lengths are above 0"},
        {"lumora-calibration 1\nfocal 900 nan\n", "cam.txt line 2: expected 'focal' and two numbers"},
        {"lumora-calibration 1\nfocal 900 900\nfocal 800 800\n", "cam.txt line 3: 'focal' is given twice"},
        {"lumora-calibration 1\nskew 0 0\n",
         "cam.txt line 2: unknown entry 'skew' (expected size, focal or centre)"},
        {"lumora-calibration 1\nsize 640 480\nfocal 500 500\ncentre 700 240\n",
         "cam.txt: the centre lies outside the picture"},
    };
    for (const Case& c : cases) {
        const auto parsed = CameraIntrinsics::Parse(c.text, "cam.txt");
        EXPECT_FALSE(parsed.intrinsics.has_value()) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
    EXPECT_EQ(CameraIntrinsics::Load("/nonexistent/cam.txt").error,
              "cannot read the calibration file /nonexistent/cam.txt");
}

TEST(CameraIntrinsicsTest, TheDefaultComesFromTheFieldOfView) {
    const CameraIntrinsics c = CameraIntrinsics::FromFieldOfView(1280, 720, 60);
    // The 60 degrees span the picture's height: half of it, 360, over tan 30 degrees is about
    // 623.5 pixels.
    EXPECT_NEAR(c.fy, 360 / std::tan(30 * 3.14159265358979 / 180), 1e-9);
    EXPECT_EQ(c.fx, c.fy);
    EXPECT_EQ(c.cx, 640);
    EXPECT_EQ(c.cy, 360);
}

}  // namespace
}  // namespace lumora::frontend
