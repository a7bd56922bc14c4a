#include "frontend/tracking/TagDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "frontend/camera/TagCode.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/tracking/TagPoseSolver.h"

namespace lumora::frontend {
namespace {

using engine::Vector2;

std::vector<VirtualTable::Card> Cards(int count) {
    std::vector<VirtualTable::Card> cards;
    for (int id = 0; id < count; ++id) {
        cards.push_back({id, "Card " + std::to_string(id), {}, 0});
    }
    return cards;
}

GreyImage View(const std::vector<std::uint8_t>& grey) {
    return {grey.data(), VirtualTable::kWidth, VirtualTable::kHeight, VirtualTable::kWidth};
}

// A point of a marker's own frame to picture pixels, as the frame renderer draws it.
Vector2 Project(const engine::ar::Pose& pose, engine::Vector3 point, float focal) {
    const engine::Vector3 p = pose.position + pose.rotation * point;
    return {VirtualTable::kWidth / 2.0f + focal * p.x / p.z,
            VirtualTable::kHeight / 2.0f - focal * p.y / p.z};
}

// The virtual camera in several places over a table of all seventeen cards: every card wholly in
// the picture and facing the camera is found with its own id, its corners within 2 pixels of
// where the table put them, and the pose worked out from them close to the card's known pose;
// nothing else is reported.
TEST(TagDetectorTest, FindsEveryVisibleCardOfRenderedTableFramesWithItsCornersAndPose) {
    VirtualTable table(nullptr, Cards(TagCode::kIds));
    struct Case {
        const char* name;
        VirtualTable::View view;
        int atLeast;
    };
    const Case cases[] = {
        {"from above, close", {{0.0f, 0.0f}, 0.35f, 0, 90}, 1},
        {"the whole table at 60 degrees", {{0.0f, 0.0f}, 1.1f, 0, 60}, 6},
        {"turned and tilted", {{-0.2f, 0.1f}, 0.5f, 35, 45}, 2},
        {"low over the near row", {{0.1f, -0.2f}, 0.45f, -20, 35}, 1},
    };
    const TagDetector detector;
    const TagPoseSolver solver(
        CameraIntrinsics::FromFocalLength(VirtualTable::kWidth, VirtualTable::kHeight, table.focalLength()),
        VirtualTable::kCardSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.view() = c.view;
        const std::vector<std::uint8_t> grey = table.GreyFrame();
        const std::vector<TagDetection> found = detector.Detect(View(grey));
        int visible = 0;
        for (const VirtualTable::Card& card : table.cards()) {
            const auto known = table.VisiblePose(card);
            const auto detection = std::find_if(found.begin(), found.end(),
                                                [&](const TagDetection& d) { return d.id == card.id; });
            if (!known) {
                continue;
            }
            ++visible;
            ASSERT_NE(detection, found.end()) << "card " << card.id;
            const std::vector<Vector2> outline = table.CardOutline(card);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_LT(glm::distance(detection->corners[i], outline[i]), 2.0f)
                    << "card " << card.id << " corner " << i;
            }
            const auto pose = solver.Solve(detection->corners);
            ASSERT_TRUE(pose.has_value());
            const float distance = glm::length(known->position);
            EXPECT_LT(glm::distance(pose->position, known->position), 0.02f * distance) << "card " << card.id;
            // Content drawn with the pose sits on the card: the card's corners and a point 4 cm
            // above its centre land within a few pixels of where the known pose puts them.
            for (const engine::Vector3 point :
                 {engine::Vector3(-0.04f, -0.04f, 0), engine::Vector3(0.04f, -0.04f, 0),
                  engine::Vector3(0.04f, 0.04f, 0), engine::Vector3(-0.04f, 0.04f, 0),
                  engine::Vector3(0, 0, -0.04f)}) {
                EXPECT_LT(glm::distance(Project(*pose, point, table.focalLength()),
                                        Project(*known, point, table.focalLength())),
                          3.0f)
                    << "card " << card.id;
            }
        }
        EXPECT_GE(visible, c.atLeast);
        for (const TagDetection& d : found) {
            EXPECT_TRUE(table.VisiblePose(table.cards()[static_cast<std::size_t>(d.id)]).has_value() ||
                        !table.CardOutline(table.cards()[static_cast<std::size_t>(d.id)]).empty())
                << "card " << d.id << " reported but not in the picture";
        }
    }
}

// A card cut by the picture's bottom edge still decodes, but with its near edge fitted inside its
// black ring, 20 pixels short: it is left out rather than reported with a wrong pose. So is card 0,
// whose black square ends 3 pixels from the left edge, its white ring cut. The cards wholly in
// view are found as usual.
TEST(TagDetectorTest, ACardCutByThePicturesEdgeIsLeftOut) {
    VirtualTable table(nullptr, Cards(TagCode::kIds));
    table.view() = {(table.cards()[1].place + table.cards()[8].place) / 2.0f, 0.26f, 0, 60};
    const std::vector<Vector2> cut = table.CardOutline(table.cards()[7]);
    ASSERT_EQ(cut.size(), 4u);
    ASSERT_GT(std::max(cut[0].y, cut[1].y), static_cast<float>(VirtualTable::kHeight));
    ASSERT_LT(std::max(cut[0].y, cut[1].y), VirtualTable::kHeight + 20.0f);
    const std::vector<TagDetection> found = TagDetector().Detect(View(table.GreyFrame()));
    std::vector<int> ids;
    for (const TagDetection& d : found) {
        ids.push_back(d.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    for (const int id : ids) {
        EXPECT_TRUE(table.VisiblePose(table.cards()[static_cast<std::size_t>(id)]).has_value());
    }
}

// No code is read where there is none: the bare table from several places, and random black and
// white blocks of several sizes (some with grain over them).
TEST(TagDetectorTest, ReportsNothingOnTheBareTableOrOnRandomBlackAndWhitePatterns) {
    const TagDetector detector;
    VirtualTable bare(nullptr, {});
    for (const VirtualTable::View& view :
         {VirtualTable::View{{0, 0}, 0.35f, 0, 90}, VirtualTable::View{{0.2f, 0.1f}, 0.9f, 30, 45}}) {
        bare.view() = view;
        EXPECT_TRUE(detector.Detect(View(bare.GreyFrame())).empty());
    }
    std::mt19937 random(20261224);
    for (const int block : {3, 6, 11, 19, 32}) {
        SCOPED_TRACE(block);
        std::vector<std::uint8_t> grey(static_cast<std::size_t>(VirtualTable::kWidth) *
                                       VirtualTable::kHeight);
        const int columns = VirtualTable::kWidth / block + 1;
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(columns) *
                                        (VirtualTable::kHeight / block + 1));
        for (std::uint8_t& cell : cells) {
            cell = (random() & 1u) != 0 ? 235 : 20;
        }
        std::uniform_int_distribution<int> grain(-12, 12);
        for (int y = 0; y < VirtualTable::kHeight; ++y) {
            for (int x = 0; x < VirtualTable::kWidth; ++x) {
                const int v = cells[static_cast<std::size_t>(y / block * columns + x / block)] +
                              (block % 2 == 1 ? grain(random) : 0);
                grey[static_cast<std::size_t>(y) * VirtualTable::kWidth + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(std::clamp(v, 0, 255));
            }
        }
        EXPECT_TRUE(detector.Detect(View(grey)).empty());
    }
}

}  // namespace
}  // namespace lumora::frontend
