#pragma once
// A fresh runtime with the player's drawing set up on SDL's offscreen video driver and software
// renderer (no display needed) and the dummy audio driver: a hidden window, pictures, text and the frame
// renderer, and readers of what the last frame drew.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/testing.h"
#include "frontend/draw/DrawPhase.h"
#include "frontend/draw/FrameRenderer.h"
#include "frontend/draw/PictureCache.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/window/Window.h"

namespace lumora::frontend::testing {

class PlayerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // The window's pixels stay in memory too, with no GL library behind them.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        RuntimeTest::SetUp();
        std::string error;
        ASSERT_TRUE(StartSdl(true, error)) << error;
        Window::Options options;
        options.hidden = true;
        window = std::make_unique<Window>(options);
        pictures =
            std::make_unique<PictureCache>(window->renderer(), engine::Application::streamingAssetsPath());
        text = std::make_unique<TextRenderer>(window->renderer());
        frames = std::make_unique<FrameRenderer>(window->renderer(), *pictures, *text);
        runtime().System<DrawPhase>().draw = [this] { DrawNow(); };
    }

    void TearDown() override {
        runtime().System<DrawPhase>().draw = nullptr;
        frames.reset();
        text.reset();
        pictures.reset();
        window.reset();
        RuntimeTest::TearDown();
    }

    // What the drawing phase does; tests that use a camera picture replace it.
    virtual void DrawNow() {
        window->BeginFrame();
        frames->Draw(nullptr);
        EndDraw();
    }

    // Drawing goes back to the window, as after the frame loop shows a frame; SDL maps the mouse's
    // window coordinates into the view only then.
    void EndDraw() { SDL_SetRenderTarget(window->renderer(), nullptr); }

    // The view's pixels as the last frame left them, 0xRRGGBBAA, row by row from the top.
    std::vector<std::uint32_t> Pixels() {
        const int w = window->viewWidth();
        const int h = window->viewHeight();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_SetRenderTarget(window->renderer(), window->frameTexture());
        EXPECT_EQ(
            SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4),
            0)
            << SDL_GetError();
        EndDraw();
        return pixels;
    }

    std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(window->viewWidth()) +
                      static_cast<std::size_t>(x)];
    }

    static int Red(std::uint32_t p) { return static_cast<int>((p >> 24) & 0xff); }
    static int Green(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xff); }
    static int Blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xff); }

    std::unique_ptr<Window> window;
    std::unique_ptr<PictureCache> pictures;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<FrameRenderer> frames;
};

}  // namespace lumora::frontend::testing
