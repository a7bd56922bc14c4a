#include "frontend/tracking/AprilTagMarkerSource.h"

#include <gtest/gtest.h>

#include "engine/testing.h"
#include "frontend/camera/VirtualTable.h"

namespace lumora::frontend {
namespace {

class AprilTagMarkerSourceTest : public engine::testing::RuntimeTest {
  protected:
    VirtualTable table{nullptr, {{5, "Door", {}, 0}}};
};

// Frame by frame the source reads the camera's grey picture: the card in view is reported by its
// id from its second frame, with the pose the table knows, to within a centimetre.
TEST_F(AprilTagMarkerSourceTest, ReportsTheCardTheCameraSeesFromItsSecondFrame) {
    const VirtualTable::Card& card = table.cards()[0];
    table.view() = {card.place, 0.4f, 20, 55};
    const auto known = table.VisiblePose(card);
    ASSERT_TRUE(known.has_value());
    const AprilTagMarkerSource source(table);
    EXPECT_TRUE(source.Visible().empty());
    const auto seen = source.Visible();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 5);
    EXPECT_LT(glm::distance(seen[0].pose.position, known->position), 0.01f);
}

// Calibrated intrinsics are used, scaled to the camera's picture; a calibration for another shape
// of picture falls back to the camera's own focal length, with one warning.
TEST_F(AprilTagMarkerSourceTest, UsesTheCalibrationScaledToThePictureOrWarnsOnceAndFallsBack) {
    const AprilTagMarkerSource scaled(table, CameraIntrinsics{640, 360, 500, 501, 322, 180});
    EXPECT_EQ(scaled.Intrinsics(), (CameraIntrinsics{1280, 720, 1000, 1002, 644, 360}));
    engine::testing::LogCapture captured;
    const AprilTagMarkerSource other(table, CameraIntrinsics{640, 480, 500, 500, 320, 240});
    EXPECT_EQ(other.Intrinsics(), CameraIntrinsics::FromFocalLength(1280, 720, table.focalLength()));
    other.Intrinsics();
    EXPECT_EQ(captured.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning,
                                  "[Tracking] the calibration was made for 640x480, not for the camera's "
                                  "1280x720: using the camera's own focal length"));
    EXPECT_EQ(AprilTagMarkerSource(table).Intrinsics(),
              CameraIntrinsics::FromFocalLength(1280, 720, table.focalLength()));
}

}  // namespace
}  // namespace lumora::frontend
