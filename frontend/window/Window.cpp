/*
 * Draws each frame into an off-screen texture of the engine screen's size, then copies it to the
 * window, so the drawn pixels don't depend on the window's size. BeginFrame directs drawing into
 * that texture and Present shows it, while WriteFramePng reads it back. The pointer conversions
 * use the same logical view.
 */
#include "frontend/window/Window.h"

#include <SDL_image.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Screen.h"

namespace lumora::frontend {

bool StartSdl(bool audio, std::string& error) {
    const Uint32 wanted = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audio ? SDL_INIT_AUDIO : 0u);
    // Both sides are masked because audio may be wanted after a video-only start: then one bit is
    // missing and initialisation goes ahead.
    if ((SDL_WasInit(wanted) & wanted) == wanted) {
        return true;
    }
    // SDL reads this hint when a texture is created, so it must be set before a window makes its
    // frame texture; "1" is linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A touch is read as a touch, not also as a mouse, and the mouse never pretends to touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(wanted) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

Window::Window(const Options& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    // A window that fits the desktop, with the game's portrait shape.
    int width = options.width;
    int height = options.height;
    SDL_Rect usable;
    if (options.fitDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        height > usable.h * 9 / 10) {
        // Width comes first because it needs the old height. With 800 usable rows, 540x960 becomes
        // 405x720.
        width = width * (usable.h * 9 / 10) / height;
        height = usable.h * 9 / 10;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        // The reason is copied before SDL_DestroyWindow can change it. The destructor doesn't run
        // when a constructor throws, so the window is released here.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error(reason);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SyncViewSize();
}

Window::~Window() {
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void Window::SyncViewSize() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // The stored size starts at 0x0, so the constructor's call creates the first texture. A later
    // size change replaces it, which drops the picture and invalidates pointers got from
    // frameTexture().
    if (w != viewWidth_ || h != viewHeight_) {
        viewWidth_ = w;
        viewHeight_ = h;
        SDL_RenderSetLogicalSize(renderer_, w, h);
        if (frame_ != nullptr) {
            SDL_DestroyTexture(frame_);
        }
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Without blending, the copy in Present replaces what is below, whatever alpha the drawing
        // left in the picture.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
}

void Window::BeginFrame() {
    SyncViewSize();
    SDL_SetRenderTarget(renderer_, frame_);
}

void Window::Present() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool Window::WriteFramePng(const std::string& path, std::string& error) {
    // The caller's render target is put back after the read, so this also works between BeginFrame
    // and Present.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, viewWidth_, viewHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    bool written = surface != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                              surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (written) {
        written = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!written) {
        error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return written;
}

engine::Vector2 Window::WindowToScreen(float windowX, float windowY) const {
    float logicalX = 0;
    float logicalY = 0;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(windowX), static_cast<int>(windowY), &logicalX,
                              &logicalY);
    // Flips y: in a view 960 high, logical y 100 becomes 860.
    return {logicalX, static_cast<float>(viewHeight_) - logicalY};
}

engine::Vector2 Window::NormalizedToScreen(float x, float y) const {
    int w = 0;
    int h = 0;
    // This size is in window coordinates, as WindowToScreen expects, not in high-DPI output
    // pixels.
    SDL_GetWindowSize(window_, &w, &h);
    return WindowToScreen(x * static_cast<float>(w), y * static_cast<float>(h));
}

}  // namespace lumora::frontend
