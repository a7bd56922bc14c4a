/*
 * Checks two promises of graphics: an image's fill amount is kept between 0 and 1, and a colour
 * set through the animation interface lands in the graphic's own field.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/ui/UiRig.h"

namespace engine::testing {
namespace {

using GraphicTest = RuntimeTest;

TEST_F(GraphicTest, FillAmountStaysWithinZeroAndOne) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Bar", canvas.entity(), {0, 0}, {100, 10});
    // One image takes the values in turn. NaN follows a stored 1, so reading 0 shows that it was
    // replaced and not merely ignored.
    const std::vector<std::pair<float, float>> cases = {
        {0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (const auto& [set, expected] : cases) {
        image.SetFillAmount(set);
        EXPECT_EQ(image.fillAmount(), expected) << set;
    }
}

TEST_F(GraphicTest, ColourCurvesReachAGraphicAndItsEntityBecomesARectangle) {
    Entity& plain = Entity::Create("Label");
    Text& text = plain.AddComponent<Text>();
    EXPECT_NE(dynamic_cast<RectTransform*>(&plain.transform()), nullptr);
    IColorAnimatable& animatable = text;
    animatable.SetAnimatedColor({0.5f, 0.25f, 1, 0.75f});
    EXPECT_EQ(text.color, (Color{0.5f, 0.25f, 1, 0.75f}));
}

}  // namespace
}  // namespace engine::testing
