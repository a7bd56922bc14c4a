#pragma once
// Draws one frame from the engine's state, back to front: the camera picture (filling the view),
// the augmented content of every tracked target as textured quads in perspective, then every
// canvas in its order (cameras' canvases, the camera stack's overlay cameras after their base,
// then overlay canvases, each by sorting order): images with fill amounts, texts and rich-text
// labels, and so buttons, toggles and sliders, which are made of them.

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Entity;
class Graphic;
class Image;
class Renderer;
class RichTextLabel;
class Text;
class Transform;
}  // namespace engine

namespace lumora::frontend {

class CameraPicture;
class PictureCache;
class TextRenderer;
class VideoPictures;

class FrameRenderer {
  public:
    FrameRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // `picture` may be null: the background is then black and 3D content is seen through the
    // main camera.
    void Draw(CameraPicture* picture);
    // Where the video players' pictures come from; without it videos show nothing.
    void SetVideos(VideoPictures* videos) { videos_ = videos; }

    // Where a world point lands in the view (top-left origin), through the camera picture's
    // intrinsics and the AR camera when there is a picture, else the main camera. Empty behind
    // the camera.
    std::optional<SDL_FPoint> Project(engine::Vector3 world) const;

    // A point of the camera picture (pixels, top-left origin) in the view, as the last frame drew it.
    SDL_FPoint PictureToView(engine::Vector2 picturePoint) const {
        return {pictureOffset_.x + picturePoint.x * pictureScale_,
                pictureOffset_.y + picturePoint.y * pictureScale_};
    }

  private:
    // The camera's picture fitted to the view; `shown` false only fits it (the projection needs it).
    void DrawPicture(bool shown);
    void DrawAugmentations();
    // Whether the camera's picture is shown: unless every camera background there is is off.
    static bool PictureShown();
    // With the picture off, what the camera sees of the world itself (a room built around it),
    // farthest first.
    void DrawWorld();
    // Videos with no place of their own, fitted inside the view.
    void DrawFullViewVideos();
    void DrawRenderer(engine::Renderer& renderer);
    // A label in the augmented world (a word in the flames, a brick's carved letter): upright in the
    // view, centred on its place, one unit of its font size to the millimetre of the world.
    void DrawWorldLabel(const engine::RichTextLabel& label);
    void DrawCanvases();
    void DrawCanvas(engine::Canvas& canvas);
    void DrawEntity(engine::Entity& entity, engine::Canvas& canvas);
    void DrawImage(engine::Image& image, const SDL_FPoint corners[4]);
    // `centred` sets the text in the middle of the corners whatever its own alignment.
    void DrawText(engine::Text* text, const engine::RichTextLabel* label, const SDL_FPoint corners[4],
                  float pixelsPerUnit, bool centred = false);
    // Corners (bottom-left, bottom-right, top-right, top-left) of a graphic in view pixels.
    bool CornersOf(engine::Transform& transform, engine::Canvas& canvas, SDL_FPoint corners[4]) const;
    // A quad split into a grid so the affine texture mapping stays close to perspective.
    void DrawQuad(const engine::Vector3 world[4], SDL_Texture* texture, SDL_Color color, bool flipX,
                  bool flipY);
    // On the CPU a blended triangle costs far more than a copied one: the quad is copied into a
    // transparent scratch picture and blended onto the frame in one go.
    void DrawQuadThroughScratch(SDL_Texture* texture);
    void DrawFlat(const SDL_FPoint* points, const SDL_FPoint* uvs, int count, const int* indices,
                  int indexCount, SDL_Texture* texture, SDL_Color color);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextRenderer& text_;
    VideoPictures* videos_ = nullptr;
    CameraPicture* picture_ = nullptr;
    // Picture pixels to view pixels.
    float pictureScale_ = 1;
    SDL_FPoint pictureOffset_{0, 0};
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    bool software_ = false;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

SDL_Color ToSdl(const engine::Color& color);

}  // namespace lumora::frontend
