#pragma once
// The player's SDL window and renderer. The game's screen (engine::Screen's size, portrait by
// default) is a logical view letterboxed inside whatever size the window has; all drawing happens
// in that view's pixels, top-left origin.

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "frontend/input/ViewMapping.h"

namespace lumora::frontend {

class Window : public ViewMapping {
  public:
    struct Options {
        std::string title = "Lumora";
        // Window size in desktop pixels; the game's view keeps its own size inside it.
        int width = 540;
        int height = 960;
        bool hidden = false;
        // A window taller than the desktop is shrunk to fit it (keeping its shape); false keeps
        // the size asked for (a benchmark measuring frames of an exact size).
        bool fitDesktop = true;
    };

    // Throws std::runtime_error with SDL's reason when there is no display or no renderer.
    explicit Window(const Options& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Starts a frame: drawing goes to the frame picture, in view pixels.
    void BeginFrame();
    // Shows the frame picture letterboxed in the window.
    void Present();
    // Writes the last frame drawn (the view's pixels) to a PNG file; false with SDL's reason in
    // `error`.
    bool WriteFramePng(const std::string& path, std::string& error);
    SDL_Texture* frameTexture() const { return frame_; }

    // Follows engine::Screen's size: the logical view the frame is drawn in.
    void SyncViewSize();
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }

    // From a point of the window (desktop pixels, top-left origin) to engine screen pixels
    // (bottom-left origin, y up); points in the letterbox bars map outside the screen.
    engine::Vector2 WindowToScreen(float windowX, float windowY) const;
    engine::Vector2 ViewToScreen(float viewX, float viewY) const override {
        return {viewX, static_cast<float>(viewHeight_) - viewY};
    }
    engine::Vector2 NormalizedToScreen(float x, float y) const override;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
};

// Starts SDL's video (and, with `audio`, audio) subsystem once per process; false with the reason
// in `error` when it cannot.
bool StartSdl(bool audio, std::string& error);

}  // namespace lumora::frontend
