/*
 * Tests the printed card codes twice over: AprilTag's own detector reads a drawing made from
 * TagCode::Black, and the cells of the border are then asked for directly.
 */
#include "frontend/camera/TagCode.h"

#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
#include <gtest/gtest.h>

#include <vector>

namespace lumora::frontend {
namespace {

// Every card's code, drawn cell by cell, is read back by AprilTag as its own id with no bit
// corrected, and no two cards share a code.
TEST(TagCodeTest, EachCardReadsBackAsItsOwnTag) {
    apriltag_family_t* family = tag36h11_create();
    apriltag_detector_t* detector = apriltag_detector_create();
    apriltag_detector_add_family(detector, family);
    constexpr int kCell = 12;
    constexpr int kMargin = 40;
    constexpr int kSide = 2 * kMargin + TagCode::kCells * kCell;
    for (int id = 0; id < TagCode::kIds; ++id) {
        image_u8_t* image = image_u8_create(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Integer division rounds towards zero, so the 11 pixels just before the code also
                // come out as row or column 0: y = 35 gives -5 / 12 = 0. The comparison with
                // kMargin below is what keeps them white.
                const int row = (y - kMargin) / kCell;
                const int column = (x - kMargin) / kCell;
                const bool inCode =
                    y >= kMargin && x >= kMargin && row < TagCode::kCells && column < TagCode::kCells;
                // Rows are stepped by stride, not kSide, because the library may pad them.
                image->buf[y * image->stride + x] = inCode && TagCode::Black(id, row, column) ? 0 : 255;
            }
        }
        zarray_t* found = apriltag_detector_detect(detector, image);
        ASSERT_EQ(zarray_size(found), 1) << "card " << id;
        apriltag_detection_t* detection = nullptr;
        zarray_get(found, 0, &detection);
        EXPECT_EQ(detection->id, id);
        EXPECT_EQ(detection->hamming, 0) << "card " << id;
        apriltag_detections_destroy(found);
        image_u8_destroy(image);
    }
    // The detector does not own the family added to it, so the family is destroyed separately,
    // after its user.
    apriltag_detector_destroy(detector);
    tag36h11_destroy(family);
}

TEST(TagCodeTest, TheQuietRingIsWhiteAndTheFrameBlack) {
    for (int id = 0; id < TagCode::kIds; ++id) {
        for (int i = 0; i < TagCode::kCells; ++i) {
            EXPECT_FALSE(TagCode::Black(id, 0, i));
            EXPECT_FALSE(TagCode::Black(id, i, TagCode::kCells - 1));
            if (i >= 1 && i <= TagCode::kBlackCells) {
                EXPECT_TRUE(TagCode::Black(id, 1, i));
                EXPECT_TRUE(TagCode::Black(id, i, TagCode::kBlackCells));
            }
        }
    }
    // Cell (1, 1) is black on the real cards, so white here comes from the id being one past the
    // last.
    EXPECT_FALSE(TagCode::Black(TagCode::kIds, 1, 1));
}

}  // namespace
}  // namespace lumora::frontend
