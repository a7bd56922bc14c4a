/*
 * Draws a frame through the window that PlayerTest provides, saves it as a PNG and reads single
 * pixels back with SDL_image, then checks how points map between window, view and engine
 * coordinates. The frame test must tick before it saves, so that the square has been drawn. The
 * two coordinate systems count y in opposite directions, and both tests depend on that.
 */
#include "frontend/window/Window.h"

#include <SDL_image.h>

#include "engine/ui/ui.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

class WindowTest : public testing::PlayerTest {};

TEST_F(WindowTest, TheFrameIsWrittenToAPngAsDrawn) {
    LoadScene("Green square", [] {
        engine::Entity& canvas = engine::Entity::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::Entity& e = engine::Entity::Create("Square", &canvas);
        auto& rect = e.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {200, 200};
        // The square reaches 100 units to each side of this point, so the pixel sampled later lies
        // well away from its edges.
        rect.anchoredPosition = {-300, 500};
        e.AddComponent<engine::Image>().color = {0, 1, 0, 1};
    });
    Tick();
    const std::string path = engine::Application::temporaryCachePath() + "/frame.png";
    std::string error;
    ASSERT_TRUE(window->WriteFramePng(path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load keeps whatever format the file has. RGBA32 puts the bytes in the order R, G, B, A
    // on any machine, which the byte indexing below relies on.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, engine::Screen::width());
    EXPECT_EQ(png->h, engine::Screen::height());
    auto pixel = [&](int x, int y) {
        // Rows are pitch bytes apart, which may be more than 4 * w because of padding.
        const auto* row = static_cast<const Uint8*>(png->pixels) + y * png->pitch;
        return SDL_Color{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    };
    // The square's centre: 300 left of the middle, 500 above it (the view's y grows downwards).
    const SDL_Color inside = pixel(png->w / 2 - 300, png->h / 2 - 500);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.b, 0);
    const SDL_Color corner = pixel(5, 5);
    EXPECT_EQ(corner.g, 0);
    SDL_FreeSurface(png);
    EXPECT_FALSE(window->WriteFramePng("/nonexistent-folder/frame.png", error));
}

TEST_F(WindowTest, WindowPointsMapIntoTheLetterboxedView) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    const engine::Vector2 centre =
        window->WindowToScreen(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    // The bars are equal on opposite sides, so centre maps to centre; the margin of 4 absorbs
    // rounding from scaling.
    EXPECT_NEAR(centre.x, engine::Screen::width() / 2.0f, 4);
    EXPECT_NEAR(centre.y, engine::Screen::height() / 2.0f, 4);
    // The window's top-left corner is the view's top-left, which the engine counts from the bottom.
    const engine::Vector2 corner = window->ViewToScreen(0, 0);
    EXPECT_EQ(corner.y, static_cast<float>(engine::Screen::height()));
}

}  // namespace
}  // namespace lumora::frontend
