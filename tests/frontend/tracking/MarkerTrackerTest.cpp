#include "frontend/tracking/MarkerTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "frontend/camera/VirtualTable.h"
#include "frontend/tracking/TagPoseSolver.h"

namespace lumora::frontend {
namespace {

using engine::Vector2;

// One card of the virtual table seen from close by, and frames made from it: the card as seen, a
// finger over part of its code, and the card taken away.
class MarkerTrackerTest : public ::testing::Test {
  protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        table = std::make_unique<VirtualTable>(nullptr, std::vector<VirtualTable::Card>{{3, "Phone", {}, 0}});
        const VirtualTable::Card& card = table->cards()[0];
        table->view() = {card.place, 0.4f, 10, 70};
        outline = table->CardOutline(card);
        ASSERT_TRUE(table->VisiblePose(card).has_value());
        seen = table->GreyFrame();
        fingered = Painted(seen, 0.25f, 0.75f, 0.2f, 0.8f, 170);
        removed = Painted(seen, -0.3f, 1.3f, -0.3f, 1.3f, 110);
        intrinsics = CameraIntrinsics::FromFocalLength(VirtualTable::kWidth, VirtualTable::kHeight,
                                                       table->focalLength());
    }

    // `frame` with the part of the card between fractions u0 .. u1 across and v0 .. v1 down (of its
    // outline's bounding box) filled with one grey.
    std::vector<std::uint8_t> Painted(std::vector<std::uint8_t> frame, float u0, float u1, float v0, float v1,
                                      std::uint8_t grey) const {
        float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
        for (const Vector2& p : outline) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        for (int y = static_cast<int>(y0 + (y1 - y0) * v0); y < static_cast<int>(y0 + (y1 - y0) * v1); ++y) {
            for (int x = static_cast<int>(x0 + (x1 - x0) * u0); x < static_cast<int>(x0 + (x1 - x0) * u1);
                 ++x) {
                frame[static_cast<std::size_t>(y) * VirtualTable::kWidth + static_cast<std::size_t>(x)] =
                    grey;
            }
        }
        return frame;
    }

    std::vector<engine::ar::MarkerSighting> Track(const std::vector<std::uint8_t>& frame) {
        return tracker.Track(
            {frame.data(), VirtualTable::kWidth, VirtualTable::kHeight, VirtualTable::kWidth}, intrinsics,
            kDt);
    }

    std::unique_ptr<VirtualTable> table;
    std::vector<Vector2> outline;
    std::vector<std::uint8_t> seen, fingered, removed;
    CameraIntrinsics intrinsics;
    MarkerTracker tracker;
};

// Frame by frame: the card counts as found from its second frame in a row; a finger over it for
// three frames does not lose it (its last pose stays); taken away, it is still reported for four
// frames and gone on the fifth.
TEST_F(MarkerTrackerTest, ACardIsFoundAfterTwoFramesSurvivesAFingerAndIsLostFiveFramesAfterItGoes) {
    EXPECT_TRUE(Track(seen).empty());
    EXPECT_EQ(tracker.lastFrame().detections.size(), 1u);
    std::vector<engine::ar::MarkerSighting> now = Track(seen);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].id, 3);
    EXPECT_TRUE(now[0].name.empty());
    const engine::ar::Pose before = now[0].pose;
    for (int frame = 0; frame < 3; ++frame) {
        now = Track(fingered);
        EXPECT_TRUE(tracker.lastFrame().detections.empty()) << "the finger hides the code";
        ASSERT_EQ(now.size(), 1u) << "finger frame " << frame;
        EXPECT_EQ(now[0].pose, before);
    }
    ASSERT_EQ(Track(seen).size(), 1u);
    for (int frame = 1; frame <= 5; ++frame) {
        now = Track(removed);
        EXPECT_EQ(now.size(), frame < 5 ? 1u : 0u) << "frame " << frame << " without the card";
    }
    // Back in view, it is found again by the next whole-picture search and the window after it.
    EXPECT_TRUE(Track(seen).empty());
    int frames = 1;
    while (Track(seen).empty() && frames < 10) {
        ++frames;
    }
    EXPECT_LE(frames, 4);
}

// Frames without cards report nothing, and search the whole picture every other frame: a card
// that shows up is found by the next such search and reported on the frame after it.
TEST_F(MarkerTrackerTest, WithNothingInViewTheWholePictureIsSearchedEveryOtherFrame) {
    std::vector<bool> full;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(Track(removed).empty());
        full.push_back(tracker.lastFrame().fullSearch);
        EXPECT_TRUE(tracker.lastFrame().windows.empty());
    }
    EXPECT_EQ(full, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_TRUE(Track(seen).empty());
    EXPECT_FALSE(tracker.lastFrame().fullSearch);
    EXPECT_TRUE(tracker.lastFrame().detections.empty());
    EXPECT_TRUE(Track(seen).empty());
    EXPECT_TRUE(tracker.lastFrame().fullSearch);
    EXPECT_EQ(tracker.lastFrame().detections.size(), 1u);
    EXPECT_EQ(Track(seen).size(), 1u);
    EXPECT_FALSE(tracker.lastFrame().fullSearch) << "the window found it";
}

// After the whole picture found the card, frames look only in a window around it (its outline
// grown by half its size on each side), and over the whole picture again every eighth frame or at
// once when the card is not in its window.
TEST_F(MarkerTrackerTest, FramesSearchAWindowAroundLastFramesCardAndTheWholePictureWhenDue) {
    Track(seen);
    ASSERT_TRUE(tracker.lastFrame().fullSearch);
    std::vector<bool> full;
    for (int frame = 0; frame < 9; ++frame) {
        Track(seen);
        full.push_back(tracker.lastFrame().fullSearch);
        ASSERT_EQ(tracker.lastFrame().windows.size(), 1u);
        ASSERT_EQ(tracker.lastFrame().detections.size(), 1u);
    }
    EXPECT_EQ(full, (std::vector<bool>{false, false, false, false, false, false, false, true, false}));
    const PixelWindow window = tracker.lastFrame().windows[0];
    float x0 = outline[0].x, x1 = x0;
    for (const Vector2& p : outline) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
    }
    EXPECT_NEAR(static_cast<float>(window.width), (x1 - x0) * 2, 4.0f);
    EXPECT_LE(static_cast<float>(window.x), x0 - (x1 - x0) * 0.5f + 2);
    Track(fingered);
    EXPECT_TRUE(tracker.lastFrame().fullSearch) << "a card missing from its window";
}

// A still card in noisy frames: the poses reported shake less than the poses worked out from each
// frame's corners alone.
TEST_F(MarkerTrackerTest, TheReportedPoseOfAStillCardShakesLessThanEachFramesOwnPose) {
    std::mt19937 random(99);
    std::normal_distribution<float> grain(0, 10);
    const TagPoseSolver solver(intrinsics, VirtualTable::kCardSize);
    float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
    for (const Vector2& p : outline) {
        x0 = std::min(x0, p.x - 40);
        x1 = std::max(x1, p.x + 40);
        y0 = std::min(y0, p.y - 40);
        y1 = std::max(y1, p.y + 40);
    }
    std::vector<engine::Vector3> raw, reported;
    for (int frame = 0; frame < 24; ++frame) {
        // Grain over the card and the table around it.
        std::vector<std::uint8_t> noisy = seen;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                std::uint8_t& v =
                    noisy[static_cast<std::size_t>(y) * VirtualTable::kWidth + static_cast<std::size_t>(x)];
                v = static_cast<std::uint8_t>(
                    std::clamp(static_cast<float>(v) + grain(random), 0.0f, 255.0f));
            }
        }
        const auto now = Track(noisy);
        ASSERT_EQ(tracker.lastFrame().detections.size(), 1u) << frame;
        if (frame >= 8) {
            ASSERT_EQ(now.size(), 1u);
            reported.push_back(now[0].pose.position);
            raw.push_back(solver.Solve(tracker.lastFrame().detections[0].corners)->position);
        }
    }
    auto spread = [](const std::vector<engine::Vector3>& points) {
        engine::Vector3 mean(0);
        for (const engine::Vector3& p : points) {
            mean += p / static_cast<float>(points.size());
        }
        float sum = 0;
        for (const engine::Vector3& p : points) {
            sum += glm::dot(p - mean, p - mean);
        }
        return sum;
    };
    EXPECT_GT(spread(raw), 0.0f);
    EXPECT_LT(spread(reported), spread(raw) / 4) << spread(reported) << " " << spread(raw);
}

// With the windows off, every frame searches the whole picture.
TEST_F(MarkerTrackerTest, WithoutWindowsEveryFrameSearchesTheWholePicture) {
    MarkerTracker::Settings settings;
    settings.useWindows = false;
    MarkerTracker whole(settings);
    for (int frame = 0; frame < 3; ++frame) {
        whole.Track({seen.data(), VirtualTable::kWidth, VirtualTable::kHeight, VirtualTable::kWidth},
                    intrinsics, kDt);
        EXPECT_TRUE(whole.lastFrame().fullSearch);
        EXPECT_TRUE(whole.lastFrame().windows.empty());
        EXPECT_EQ(whole.lastFrame().detections.size(), 1u);
    }
}

}  // namespace
}  // namespace lumora::frontend
