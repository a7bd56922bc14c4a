/*
 * Paints one frame with SDL from back to front: the camera picture, or the world's renderers when
 * the picture is hidden, then the content on tracked cards, full-view videos and the interface
 * canvases. Nothing here uses a depth buffer, so the order of calls decides what covers what. Draw
 * reads the view size and DrawPicture sets the picture's scale and offset; Project relies on both,
 * so they must come before any world content. Quads are passed around as four corners,
 * bottom-left, bottom-right, top-right, top-left, and end in pixels with y running down. The
 * vertex buffer is shared by the quad and image routines and refilled by each call.
 */
#include "frontend/draw/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/ar/CameraBackground.h"
#include "engine/ar/ImageTrackable.h"
#include "engine/ar/TrackerSdk.h"
#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Screen.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frontend/camera/CameraPicture.h"
#include "frontend/draw/PictureCache.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/video/VideoPictures.h"

namespace lumora::frontend {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The material float a dissolve effect drives, as the game's dissolver writes it.
constexpr std::string_view kDissolveValue = "_DissolveValue";

// The most cells along each side of a world quad. At 8, DrawQuad projects 9 x 9 = 81 vertices and
// draws 128 triangles.
constexpr int kGrid = 8;

// Clamping comes before scaling so that out-of-range values saturate instead of wrapping in the
// byte; 0.5 becomes 127.5 and rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Tints combine channel by channel, alpha included, so two factors of half alpha leave a quarter.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The look a control gives its target graphic in its current state.
Color SelectionTint(engine::Graphic& graphic) {
    auto* selectable = graphic.entity().GetComponent<engine::Selectable>();
    if (selectable == nullptr || !selectable->IsActiveAndEnabled()) {
        return Color::White();
    }
    // With no target set, the graphic beside the control takes the tint; when the control names
    // another graphic, this one stays as it is.
    engine::Graphic* target = selectable->targetGraphic.Get();
    if (target != nullptr && target != &graphic) {
        return Color::White();
    }
    using State = engine::Selectable::SelectionState;
    // The tint is multiplied into the graphic's own colour. Disabled is the one state that also
    // halves the alpha, letting what lies behind show through.
    switch (selectable->currentSelectionState()) {
        case State::Pressed:
            return {0.78f, 0.78f, 0.78f, 1};
        case State::Highlighted:
            return {0.96f, 0.96f, 0.96f, 1};
        case State::Disabled:
            return {0.78f, 0.78f, 0.78f, 0.5f};
        default:
            return Color::White();
    }
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A point of the quad (bottom-left, bottom-right, top-right, top-left) at (s, t) in [0, 1]^2.
SDL_FPoint At(const SDL_FPoint c[4], float s, float t) {
    // Interpolates along the bottom and top edges by s, then between those two points by t, so it
    // also works for turned or skewed quads. (0.5, 0.5) gives the mean of the four corners.
    return Lerp(Lerp(c[0], c[1], s), Lerp(c[3], c[2], s), t);
}

}  // namespace

SDL_Color ToSdl(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text)
    : renderer_(renderer), pictures_(pictures), text_(text) {
    SDL_RendererInfo info;
    // When the query fails, info is not read and the renderer counts as not being software, so
    // DrawQuad draws directly.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

FrameRenderer::~FrameRenderer() {
    // The scratch texture is created by DrawQuadThroughScratch and belongs to this object. SDL
    // frees a renderer's textures along with the renderer, so the renderer has to outlive this
    // object.
    if (scratch_ != nullptr) {
        SDL_DestroyTexture(scratch_);
    }
}

void FrameRenderer::Draw(CameraPicture* picture) {
    picture_ = picture;
    // Read anew each frame, so a changed view size takes effect at the next Draw.
    viewWidth_ = engine::Screen::width();
    viewHeight_ = engine::Screen::height();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (videos_ != nullptr) {
        videos_->Update();
    }
    // DrawPicture is called even for a hidden picture, because it also sets the scale and offset
    // with which Project places the content on cards.
    const bool pictureShown = PictureShown();
    DrawPicture(pictureShown);
    if (!pictureShown) {
        DrawWorld();
    }
    DrawAugmentations();
    DrawFullViewVideos();
    DrawCanvases();
    // Comes after the augmentations and canvases, the passes that draw text.
    text_.EndFrame();
}

void FrameRenderer::DrawPicture(bool shown) {
    // A picture without area is treated as none: picture_ becomes null, Project turns to the main
    // camera for the rest of the frame, and the divisions below never see a zero.
    if (picture_ == nullptr || picture_->width() <= 0 || picture_->height() <= 0) {
        picture_ = nullptr;
        return;
    }
    const float w = static_cast<float>(picture_->width());
    const float h = static_cast<float>(picture_->height());
    // The picture fills the view; what overflows is cropped evenly on both sides.
    pictureScale_ = std::max(static_cast<float>(viewWidth_) / w, static_cast<float>(viewHeight_) / h);
    // The offset is zero on the axis that fits and negative on the one that overflows. A 1280 x
    // 720 picture in a 1000 x 1000 view has the factors 0.78 and 1.39; the larger wins, the
    // picture becomes about 1778 wide and its x offset about -389.
    pictureOffset_ = {(static_cast<float>(viewWidth_) - w * pictureScale_) / 2,
                      (static_cast<float>(viewHeight_) - h * pictureScale_) / 2};
    // A null texture skips just the copy; scale and offset are already set, so content on cards is
    // still placed.
    if (SDL_Texture* texture = shown ? picture_->Picture() : nullptr) {
        // Only the part that shows is copied (and was rendered).
        const SDL_Rect source = VisibleRegion(picture_->width(), picture_->height(), viewWidth_, viewHeight_);
        // The region goes through the same scale and offset as the points in Project, which keeps
        // content aligned with the picture whichever region is copied.
        const SDL_FRect target{pictureOffset_.x + static_cast<float>(source.x) * pictureScale_,
                               pictureOffset_.y + static_cast<float>(source.y) * pictureScale_,
                               static_cast<float>(source.w) * pictureScale_,
                               static_cast<float>(source.h) * pictureScale_};
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    }
}

// Gives view pixels, or empty when the point can't be placed, in which case callers draw nothing
// for it. With both a picture and a tracker this is a pinhole projection in the tracker's space;
// otherwise the main camera answers.
std::optional<SDL_FPoint> FrameRenderer::Project(Vector3 world) const {
    engine::ar::TrackerSdk* sdk = engine::ar::TrackerSdk::Instance();
    if (picture_ != nullptr && sdk != nullptr) {
        const Vector3 local = sdk->transform().InverseTransformPoint(world);
        // Points behind the tracker or almost at it are refused, since dividing by a negative z
        // would mirror them and by a tiny one would throw them far outside the view.
        if (local.z < 0.01f) {
            return std::nullopt;
        }
        const float f = picture_->focalLength();
        // With f = 1000 and a 1280 x 720 picture, local (0.1, 0.05, 0.5) lands at u = 640 + 200 =
        // 840 and v = 360 - 100 = 260. The y term is subtracted because local y points up while
        // picture rows run down.
        const float u = static_cast<float>(picture_->width()) / 2 + f * local.x / local.z;
        const float v = static_cast<float>(picture_->height()) / 2 - f * local.y / local.z;
        return SDL_FPoint{pictureOffset_.x + u * pictureScale_, pictureOffset_.y + v * pictureScale_};
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z < camera->nearClipPlane) {
        return std::nullopt;
    }
    // The camera's screen y counts from the bottom and SDL's from the top, hence the flip;
    // CornersOf does the same for canvases.
    return SDL_FPoint{screen.x, static_cast<float>(viewHeight_) - screen.y};
}

// Content is reached through the names a trackable currently tracks, so it disappears from the
// frame as soon as its name leaves that list.
void FrameRenderer::DrawAugmentations() {
    for (engine::ar::ImageTrackable* trackable : engine::FindObjectsOfType<engine::ar::ImageTrackable>()) {
        if (!trackable->IsActiveAndEnabled()) {
            continue;
        }
        for (const std::string& name : trackable->TrackedNames()) {
            engine::ar::ImageTarget* target = trackable->FindTarget(name);
            engine::Entity* root = target != nullptr ? target->augmentationRoot.Get() : nullptr;
            // A tracked name may have no target or no root, and the root may be switched off; such
            // names are passed over without affecting the others.
            if (root == nullptr || !root->activeInHierarchy()) {
                continue;
            }
            std::vector<engine::Renderer*> renderers = root->GetComponentsInChildren<engine::Renderer>();
            // Within one card the sorting order alone decides, and the stable sort keeps the found
            // order among equals; distance plays no part here, unlike in DrawWorld.
            std::stable_sort(
                renderers.begin(), renderers.end(),
                [](engine::Renderer* a, engine::Renderer* b) { return a->sortingOrder < b->sortingOrder; });
            // The renderers of a root are painted before its labels, so labels lie on top whatever
            // their sorting order.
            for (engine::Renderer* renderer : renderers) {
                if (renderer->IsActiveAndEnabled()) {
                    DrawRenderer(*renderer);
                }
            }
            // Labels on an interface canvas are the canvas's to draw.
            for (engine::RichTextLabel* label : root->GetComponentsInChildren<engine::RichTextLabel>()) {
                // A RectTransform marks a label as part of a canvas. DrawEntity paints labels
                // found there, and painting one here as well would show it twice.
                if (label->IsActiveAndEnabled() &&
                    dynamic_cast<engine::RectTransform*>(&label->transform()) == nullptr) {
                    DrawWorldLabel(*label);
                }
            }
        }
    }
}

// The scene's backgrounds act as the switch: with none the picture shows, otherwise at least one
// must be active and enabled. The search includes inactive ones, because a scene whose only
// background is switched off would otherwise look like a scene without any and keep the picture
// on.
bool FrameRenderer::PictureShown() {
    const std::vector<engine::ar::CameraBackground*> backgrounds =
        engine::FindObjectsOfType<engine::ar::CameraBackground>(true);
    return backgrounds.empty() ||
           std::any_of(backgrounds.begin(), backgrounds.end(),
                       [](const engine::ar::CameraBackground* b) { return b->IsActiveAndEnabled(); });
}

// Draws the renderers that belong to no card, as seen from the tracker's position; without a
// tracker there is no eye to sort by and nothing is drawn.
void FrameRenderer::DrawWorld() {
    engine::ar::TrackerSdk* sdk = engine::ar::TrackerSdk::Instance();
    if (sdk == nullptr) {
        return;
    }
    const Vector3 eye = sdk->transform().position();
    struct Seen {
        engine::Renderer* renderer;
        float distance;
    };
    std::vector<Seen> seen;
    for (engine::Renderer* renderer : engine::FindObjectsOfType<engine::Renderer>()) {
        // Content on a card is the augmentation's to draw.
        if (renderer->IsActiveAndEnabled() &&
            renderer->GetComponentInParent<engine::ar::ImageTrackable>() == nullptr) {
            seen.push_back({renderer, glm::length(renderer->transform().position() - eye)});
        }
    }
    // Lower sorting orders go first and, within one order, farther renderers first, so nearer ones
    // cover them. Order 0 at distances 2 and 5 with order 1 at distance 9 is painted as 5, 2, 9.
    // Distance is measured to the renderer's origin.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        return a.distance > b.distance;
    });
    for (const Seen& each : seen) {
        DrawRenderer(*each.renderer);
    }
}

// Just the label's position and apparent size come from the world; the text itself is laid out
// upright in the view, however the label is turned.
void FrameRenderer::DrawWorldLabel(const engine::RichTextLabel& label) {
    constexpr float kMillimetre = 0.001f;
    const engine::Matrix4x4 m = label.transform().localToWorldMatrix();
    const std::optional<SDL_FPoint> centre = Project(Vector3(m * engine::Vector4(0, 0, 0, 1)));
    // A second point 10 mm along the label's own x axis measures the scale: if it lands 25 pixels
    // from the centre, a millimetre is 2.5 pixels. Going through the matrix, it takes in the
    // label's own scale and any foreshortening.
    const std::optional<SDL_FPoint> side = Project(Vector3(m * engine::Vector4(10 * kMillimetre, 0, 0, 1)));
    if (!centre || !side) {
        return;
    }
    const float pixelsPerMillimetre = std::hypot(side->x - centre->x, side->y - centre->y) / 10;
    // Written as a negated test so that a NaN is rejected too; a plain <= 0 would let it through.
    if (!(pixelsPerMillimetre > 0)) {
        return;
    }
    // Room for a word across, two lines of its size high.
    const float halfW = 6 * label.fontSize * pixelsPerMillimetre;
    const float halfH = label.fontSize * pixelsPerMillimetre;
    // Font size 4 at 2.5 pixels per millimetre gives half sizes of 60 and 10, a box of 120 x 20
    // pixels. The larger y comes first because the bottom corners lead and pixel y runs down.
    const SDL_FPoint corners[4] = {{centre->x - halfW, centre->y + halfH},
                                   {centre->x + halfW, centre->y + halfH},
                                   {centre->x + halfW, centre->y - halfH},
                                   {centre->x - halfW, centre->y - halfH}};
    // The box is built around the projected centre, so the text is centred in it regardless of the
    // label's own alignment.
    DrawText(nullptr, &label, corners, pixelsPerMillimetre, true);
}

void FrameRenderer::DrawFullViewVideos() {
    if (videos_ == nullptr) {
        return;
    }
    for (SDL_Texture* video : videos_->fullView()) {
        int w = 0;
        int h = 0;
        // Both sizes start at 0, so a failed query leads to the skip below and not to a division
        // by zero.
        SDL_QueryTexture(video, nullptr, nullptr, &w, &h);
        if (w <= 0 || h <= 0) {
            continue;
        }
        // The smaller factor shows the whole video and leaves bars, where the camera picture is
        // cropped instead. A 1920 x 1080 video in a 1000 x 1000 view is scaled by 0.52 to 1000 x
        // 562.5 and starts 218.75 pixels down.
        const float scale = std::min(static_cast<float>(viewWidth_) / static_cast<float>(w),
                                     static_cast<float>(viewHeight_) / static_cast<float>(h));
        const SDL_FRect target{(static_cast<float>(viewWidth_) - static_cast<float>(w) * scale) / 2,
                               (static_cast<float>(viewHeight_) - static_cast<float>(h) * scale) / 2,
                               static_cast<float>(w) * scale, static_cast<float>(h) * scale};
        SDL_RenderCopyF(renderer_, video, nullptr, &target);
    }
}

// Reduces a renderer to one textured quad in its local xy plane. It starts as a white square of
// one unit and is then given size, colour and texture; when a picture can't be had, the white
// texture stays and still takes the colour.
void FrameRenderer::DrawRenderer(engine::Renderer& renderer) {
    SDL_Texture* texture = pictures_.White();
    Color color = Color::White();
    float halfW = 0.5f;
    float halfH = 0.5f;
    bool flipX = false;
    bool flipY = false;
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&renderer)) {
        if (sprite->sprite == nullptr) {
            return;
        }
        // A missing or negative density falls back to 100 pixels per unit, which also avoids a
        // division by zero; a sprite 200 pixels wide is then 2 units wide, with halfW = 1.
        const float ppu = sprite->sprite->pixelsPerUnit > 0 ? sprite->sprite->pixelsPerUnit : 100;
        halfW = sprite->sprite->width() / ppu / 2;
        halfH = sprite->sprite->height() / ppu / 2;
        color = sprite->color;
        if (!sprite->sprite->file.empty()) {
            if (SDL_Texture* own = pictures_.Get(sprite->sprite->file)) {
                texture = own;
            }
        } else if (sprite->sprite->color) {
            color = Multiply(color, *sprite->sprite->color);
        }
        flipX = sprite->flipX;
        flipY = sprite->flipY;
        // A material tints the picture (a brick's glow), and a dissolving one (the monster's) fades
        // it out as its value goes from 0 to 1.
        if (const engine::Material* material = sprite->sharedMaterial()) {
            color = Multiply(color, material->color);
            if (material->HasProperty(kDissolveValue)) {
                // The clamp keeps the factor between 0 and 1, so a value past the end of the
                // effect can't make alpha negative. A value of 0.25 leaves three quarters of it.
                color.a *= 1 - std::clamp(material->GetFloat(kDissolveValue), 0.0f, 1.0f);
            }
        }
    } else if (engine::Material* material = renderer.sharedMaterial()) {
        color = material->color;
        // A video playing into the material's texture takes precedence over the texture's own
        // file.
        if (SDL_Texture* video = videos_ != nullptr ? videos_->ForTexture(material->mainTexture) : nullptr) {
            texture = video;
        } else if (material->mainTexture != nullptr && !material->mainTexture->file.empty()) {
            if (SDL_Texture* own = pictures_.Get(material->mainTexture->file)) {
                texture = own;
            }
        }
    }
    // Points are given w = 1 so that the matrix's translation applies, and are listed in the
    // corner order DrawQuad expects.
    const engine::Matrix4x4 m = renderer.transform().localToWorldMatrix();
    auto world = [&](float x, float y) { return Vector3(m * engine::Vector4(x, y, 0, 1)); };
    const Vector3 corners[4] = {world(-halfW, -halfH), world(halfW, -halfH), world(halfW, halfH),
                                world(-halfW, halfH)};
    DrawQuad(corners, texture, ToSdl(color), flipX, flipY);
}

// SDL maps a texture affinely within each triangle, so a quad in perspective is cut into cells
// whose vertices are each projected. If even one vertex can't be projected, the whole quad is
// dropped, not clipped.
void FrameRenderer::DrawQuad(const Vector3 world[4], SDL_Texture* texture, SDL_Color color, bool flipX,
                             bool flipY) {
    vertices_.clear();
    indices_.clear();
    // As many cells as the quad's depth range needs for the affine mapping to stay within about a
    // pixel of perspective: one for a quad facing the camera, up to kGrid for a steep one.
    int grid = kGrid;
    // The tracker's depths matter only when Project uses the tracker. When the main camera
    // projects, the full grid is kept.
    if (engine::ar::TrackerSdk* sdk = engine::ar::TrackerSdk::Instance();
        sdk != nullptr && picture_ != nullptr) {
        float nearest = 1e9f;
        float farthest = 0;
        for (int k = 0; k < 4; ++k) {
            const float z = sdk->transform().InverseTransformPoint(world[k]).z;
            nearest = std::min(nearest, z);
            farthest = std::max(farthest, z);
        }
        // A corner at or behind the tracker makes the ratio meaningless. The grid then stays full,
        // and Project refuses that corner, which ends the quad below.
        if (nearest > 0) {
            // Depths of 0.5 and 0.6 give (1.2 - 1) * 24 = 4.8, so 5 cells a side; equal depths
            // give 0, raised to 1.
            grid = std::clamp(static_cast<int>(std::ceil((farthest / nearest - 1) * 24)), 1, kGrid);
        }
    }
    for (int j = 0; j <= grid; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(grid);
        for (int i = 0; i <= grid; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(grid);
            // The interpolation is done on world points and each result is projected;
            // interpolating projected corners would lose the perspective the grid is there for.
            const Vector3 bottom = world[0] + (world[1] - world[0]) * s;
            const Vector3 top = world[3] + (world[2] - world[3]) * s;
            const auto point = Project(bottom + (top - bottom) * t);
            if (!point) {
                return;
            }
            // t runs up the quad while texture rows run down, so an unflipped picture needs v = 1
            // - t.
            const float u = flipX ? 1 - s : s;
            const float v = flipY ? t : 1 - t;
            vertices_.push_back({*point, color, {u, v}});
        }
    }
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            // Vertices lie row by row, grid + 1 to a row. With grid = 2, cell (1, 1) has a = 4, b
            // = 5, c = 7 and d = 8, and its two triangles share the diagonal from a to d.
            const int a = j * (grid + 1) + i;
            const int b = a + 1;
            const int c = a + grid + 1;
            const int d = c + 1;
            indices_.insert(indices_.end(), {a, b, d, a, d, c});
        }
    }
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    // On the software renderer a blended texture takes the detour, where the assembled quad is
    // blended once instead of triangle by triangle.
    if (software_ && blend == SDL_BLENDMODE_BLEND) {
        DrawQuadThroughScratch(texture);
        return;
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// Draws the quad left in vertices_ and indices_ into an offscreen texture without blending, then
// blends that onto the frame. It moves the vertices in place, so afterwards they no longer hold
// frame positions.
void FrameRenderer::DrawQuadThroughScratch(SDL_Texture* texture) {
    float minX = 1e9f;
    float minY = 1e9f;
    float maxX = -1e9f;
    float maxY = -1e9f;
    for (const SDL_Vertex& v : vertices_) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    // The bounding box is cut to the view, so a huge close-up quad needs no more scratch than the
    // view's size. The far side gets a pixel of margin: x from 10.3 to 20.2 gives x0 = 10, x1 = 22
    // and w = 12.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(viewWidth_, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(viewHeight_, static_cast<int>(std::ceil(maxY)) + 1);
    // The quad lies wholly outside the view.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w > scratchWidth_ || h > scratchHeight_) {
        if (scratch_ != nullptr) {
            SDL_DestroyTexture(scratch_);
        }
        // Each side keeps its largest size so far, so quads of alternating shapes don't recreate
        // the texture every time: 200 x 200 followed by a need for 300 x 100 makes 300 x 200.
        scratchWidth_ = std::max(w, scratchWidth_);
        scratchHeight_ = std::max(h, scratchHeight_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     scratchWidth_, scratchHeight_);
        if (scratch_ == nullptr) {
            // Zero sizes make the next quad try again. This one is drawn directly, which still
            // works because the vertices have not been moved yet.
            scratchWidth_ = scratchHeight_ = 0;
            SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
            return;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    // Whatever target was current is remembered and put back before the final copy.
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scratch_);
    const SDL_Rect area{0, 0, w, h};
    // The used area still holds an earlier quad. Without blending the fill overwrites it with full
    // transparency; a blended fill of alpha 0 would change nothing.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Brings the box's corner to the scratch's origin: with x0 = 50 a vertex at 50.5 moves to 0.5.
    // Parts left of or above the view stay negative and are clipped.
    for (SDL_Vertex& v : vertices_) {
        v.position.x -= static_cast<float>(x0);
        v.position.y -= static_cast<float>(y0);
    }
    // The picture goes in as it is, transparency included, and is blended once as a whole.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    // Textures are reused between draws, so the mode is put back. DrawQuad comes here only for
    // textures in blend mode, so this is the mode it had.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, frame);
    const SDL_Rect target{x0, y0, w, h};
    // The scratch may be larger than this quad, so just the area cleared and drawn above is
    // copied, at its original size.
    SDL_RenderCopy(renderer_, scratch_, &area, &target);
}

void FrameRenderer::DrawCanvases() {
    struct Entry {
        engine::Canvas* canvas;
        int group;
        int order;
        float distance;
        std::size_t index;
    };
    std::vector<Entry> entries;
    engine::Camera* main = engine::Camera::main();
    const auto canvases = engine::FindObjectsOfType<engine::Canvas>();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        engine::Canvas* canvas = canvases[i];
        // Nested canvases are skipped here because DrawEntity reaches them as children of their
        // root.
        if (!canvas->isRootCanvas() || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        int group = 0;
        float distance = 0;
        const engine::RenderMode mode = canvas->renderModeInEffect();
        if (mode == engine::RenderMode::ScreenSpaceOverlay) {
            // Overlay canvases must cover those of all cameras, so their group lies far above any
            // realistic place in the camera stack. Stacked cameras count from 1, and a canvas
            // whose camera is not in the stack stays at 0, at the back.
            group = 1 << 20;
        } else {
            engine::Camera* camera = canvas->eventCamera();
            if (camera != nullptr && main != nullptr) {
                for (std::size_t k = 0; k < main->cameraStack.size(); ++k) {
                    if (main->cameraStack[k].Get() == camera) {
                        group = static_cast<int>(k) + 1;
                    }
                }
            }
            // Canvases without a plane distance count as 0, so within the same group and order
            // they are painted after those set at a positive distance.
            distance = mode == engine::RenderMode::ScreenSpaceCamera ? canvas->planeDistance : 0;
        }
        entries.push_back({canvas, group, canvas->sortingOrderInEffect(), distance, i});
    }
    // The index settles remaining ties, so no two entries compare equal and std::sort, which is
    // not stable, still gives the same order each frame.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.index < b.index;
    });
    for (const Entry& entry : entries) {
        DrawCanvas(*entry.canvas);
    }
}

void FrameRenderer::DrawCanvas(engine::Canvas& canvas) {
    // Layout goes first, because the rectangles that CornersOf reads for the whole tree depend on
    // it.
    canvas.UpdateLayout();
    DrawEntity(canvas.entity(), canvas);
}

// Takes the rectangle's corners from local space through the world into the canvas's space and on
// to the screen. It returns false without a RectTransform or at the first corner with no screen
// point; corners may then be partly filled and must not be used.
bool FrameRenderer::CornersOf(engine::Transform& transform, engine::Canvas& canvas,
                              SDL_FPoint corners[4]) const {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
    if (rect == nullptr) {
        return false;
    }
    const engine::Rect r = rect->rect();
    const Vector2 local[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    engine::Transform& canvasTransform = canvas.transform();
    for (int i = 0; i < 4; ++i) {
        const Vector3 world = transform.TransformPoint(Vector3(local[i], 0));
        const Vector3 inCanvas = canvasTransform.InverseTransformPoint(world);
        const auto screen = canvas.CanvasToScreenPoint(Vector2(inCanvas));
        if (!screen) {
            return false;
        }
        corners[i] = {screen->x, static_cast<float>(viewHeight_) - screen->y};
    }
    return true;
}

// Paints an entity's own components and then its children in index order, so children cover their
// parent and later siblings cover earlier ones. An inactive entity ends its whole branch.
void FrameRenderer::DrawEntity(engine::Entity& entity, engine::Canvas& canvas) {
    if (!entity.activeInHierarchy()) {
        return;
    }
    SDL_FPoint corners[4];
    bool placed = false;
    bool tried = false;
    for (const auto& component : entity.components()) {
        auto* graphic = dynamic_cast<engine::Graphic*>(component.get());
        auto* label = dynamic_cast<engine::RichTextLabel*>(component.get());
        if ((graphic == nullptr || !graphic->IsActiveAndEnabled()) &&
            (label == nullptr || !label->IsActiveAndEnabled())) {
            continue;
        }
        // The corners are worked out at most once per entity, and only if it has something to
        // draw; tried also remembers a failure, so it isn't repeated.
        if (!tried) {
            tried = true;
            placed = CornersOf(entity.transform(), canvas, corners);
        }
        if (!placed) {
            // Gives up on this entity's components only; the children are still visited below and
            // placed on their own.
            break;
        }
        // The cast can't yield null here, since CornersOf succeeds only for a RectTransform.
        auto* rect = dynamic_cast<engine::RectTransform*>(&entity.transform());
        const float localWidth = rect->rect().width;
        const float pixelWidth = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
        // A rectangle 100 units wide that covers 250 pixels gives 2.5. It is measured along the
        // bottom edge, so it holds for turned rectangles too.
        const float pixelsPerUnit = localWidth > 0 ? pixelWidth / localWidth : 1;
        if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
            DrawImage(*image, corners);
        } else if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
            DrawText(text, nullptr, corners, pixelsPerUnit);
        } else if (label != nullptr) {
            DrawText(nullptr, label, corners, pixelsPerUnit);
        }
    }
    for (std::size_t i = 0; i < entity.childCount(); ++i) {
        DrawEntity(entity.GetChild(i), canvas);
    }
}

// The points are already in pixels and are not subdivided. The two arrays run in parallel with
// count entries each, and the indices must stay below count.
void FrameRenderer::DrawFlat(const SDL_FPoint* points, const SDL_FPoint* uvs, int count, const int* indices,
                             int indexCount, SDL_Texture* texture, SDL_Color color) {
    vertices_.clear();
    for (int i = 0; i < count; ++i) {
        vertices_.push_back({points[i], color, uvs[i]});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), count, indices, indexCount);
}

// Aspect fitting and fills are worked out in the quad's own (s, t) space, with t running up, and
// At turns the results into pixels, so they also hold for turned images.
void FrameRenderer::DrawImage(engine::Image& image, const SDL_FPoint cornersIn[4]) {
    SDL_Texture* texture = pictures_.White();
    Color color = Multiply(image.color, SelectionTint(image));
    engine::Sprite* sprite = image.sprite.Get();
    if (sprite != nullptr) {
        if (!sprite->file.empty()) {
            if (SDL_Texture* own = pictures_.Get(sprite->file)) {
                texture = own;
            }
        } else if (sprite->color) {
            color = Multiply(color, *sprite->color);
        }
    }
    float pictureW = sprite != nullptr ? sprite->width() : 0;
    float pictureH = sprite != nullptr ? sprite->height() : 0;
    // A video player's picture takes the place of the image's own sprite.
    if (SDL_Texture* video = videos_ != nullptr ? videos_->ForImage(&image) : nullptr) {
        texture = video;
        // Worked out again to drop a sprite's flat colour, which would otherwise tint the video.
        color = Multiply(image.color, SelectionTint(image));
        int w = 0;
        int h = 0;
        SDL_QueryTexture(video, nullptr, nullptr, &w, &h);
        pictureW = static_cast<float>(w);
        pictureH = static_cast<float>(h);
    }
    if (color.a <= 0) {
        return;
    }
    SDL_FPoint c[4] = {cornersIn[0], cornersIn[1], cornersIn[2], cornersIn[3]};
    // Without a sprite or video the size is 0, there is no aspect to keep, and the full rectangle
    // is used.
    if (image.preserveAspect && pictureW > 0 && pictureH > 0) {
        const float w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
        const float h = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
        const float aspect = pictureW / pictureH;
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        // A box of 400 x 100 with a 2:1 picture uses 100 * 2 / 400 = 0.5 of the width, so s runs
        // from 0.25 to 0.75. A box too tall for the picture is narrowed along t in the same way.
        if (h > 0 && w / h > aspect) {
            const float used = h * aspect / w;
            s0 = (1 - used) / 2;
            s1 = 1 - s0;
        } else if (w > 0) {
            const float used = w / aspect / h;
            t0 = (1 - used) / 2;
            t1 = 1 - t0;
        }
        const SDL_FPoint fitted[4] = {At(cornersIn, s0, t0), At(cornersIn, s1, t0), At(cornersIn, s1, t1),
                                      At(cornersIn, s0, t1)};
        std::copy(fitted, fitted + 4, c);
    }
    const SDL_Color sdlColor = ToSdl(color);
    const float fill =
        image.type == engine::Image::Type::Filled ? std::clamp(image.fillAmount(), 0.0f, 1.0f) : 1.0f;
    if (fill <= 0) {
        return;
    }
    using Method = engine::Image::FillMethod;
    // A radial fill that has reached 1 covers the whole quad, so it takes the cheaper rectangle
    // path.
    const bool radial = image.type == engine::Image::Type::Filled && fill < 1 &&
                        (image.fillMethod == Method::Radial90 || image.fillMethod == Method::Radial180 ||
                         image.fillMethod == Method::Radial360);
    if (!radial) {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        // Origin 1 fills from the far side by raising the lower bound: a horizontal fill of 0.3
        // covers s from 0.7 to 1, while other origins cover 0 to 0.3.
        if (image.type == engine::Image::Type::Filled && image.fillMethod == Method::Horizontal) {
            (image.fillOrigin == 1 ? s0 : s1) = image.fillOrigin == 1 ? 1 - fill : fill;
        } else if (image.type == engine::Image::Type::Filled && image.fillMethod == Method::Vertical) {
            (image.fillOrigin == 1 ? t0 : t1) = image.fillOrigin == 1 ? 1 - fill : fill;
        }
        const SDL_FPoint points[4] = {At(c, s0, t0), At(c, s1, t0), At(c, s1, t1), At(c, s0, t1)};
        // An upright rectangle (the usual case) is a plain fill or copy, much cheaper than geometry.
        const bool upright =
            std::abs(points[0].y - points[1].y) < 0.01f && std::abs(points[2].y - points[3].y) < 0.01f &&
            std::abs(points[0].x - points[3].x) < 0.01f && std::abs(points[1].x - points[2].x) < 0.01f &&
            points[1].x > points[0].x && points[0].y > points[3].y;
        // Turned, skewed or mirrored quads fail the test and go on to DrawFlat, since an SDL
        // rectangle can't describe them.
        if (upright) {
            const SDL_FRect target{points[0].x, points[3].y, points[1].x - points[0].x,
                                   points[0].y - points[3].y};
            // The white texture needs no sampling, so a fill does. Blending is turned off for an
            // opaque colour and back on afterwards, because the draw blend mode stays set on the
            // renderer.
            if (texture == pictures_.White()) {
                SDL_SetRenderDrawBlendMode(renderer_,
                                           sdlColor.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, sdlColor.r, sdlColor.g, sdlColor.b, sdlColor.a);
                SDL_RenderFillRectF(renderer_, &target);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                return;
            }
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // Texture rows run down, so the part starts at 1 - t1: with t from 0 to 0.25 and 200
            // rows, it reads 50 rows from row 150. At least one pixel is kept so that a very small
            // fill doesn't round to an empty source.
            const SDL_Rect source{
                static_cast<int>(std::lround(s0 * static_cast<float>(tw))),
                static_cast<int>(std::lround((1 - t1) * static_cast<float>(th))),
                std::max(1, static_cast<int>(std::lround((s1 - s0) * static_cast<float>(tw)))),
                std::max(1, static_cast<int>(std::lround((t1 - t0) * static_cast<float>(th))))};
            // Both modulations stay on the texture after the copy, so they are set anew each time,
            // even for plain white.
            SDL_SetTextureColorMod(texture, sdlColor.r, sdlColor.g, sdlColor.b);
            SDL_SetTextureAlphaMod(texture, sdlColor.a);
            SDL_RenderCopyF(renderer_, texture, &source, &target);
            return;
        }
        const SDL_FPoint uvs[4] = {{s0, 1 - t0}, {s1, 1 - t0}, {s1, 1 - t1}, {s0, 1 - t1}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        DrawFlat(points, uvs, 4, indices, 6, texture, sdlColor);
        return;
    }
    // A radial fill: a fan around the centre (a corner for a quarter, the bottom edge's middle for a
    // half), from the origin side, clockwise unless told otherwise.
    SDL_FPoint centreUv{0.5f, 0.5f};
    float start = std::numbers::pi_v<float> / 2;  // up, in (s, t) space
    float sweep = 2 * std::numbers::pi_v<float>;
    if (image.fillMethod == Method::Radial360) {
        // Origins 0 to 3 start at the bottom, right, top and left. Angles grow anticlockwise from
        // the right, and the clamp keeps an odd origin inside the table.
        static const float kStarts[4] = {-std::numbers::pi_v<float> / 2, 0, std::numbers::pi_v<float> / 2,
                                         std::numbers::pi_v<float>};
        start = kStarts[std::clamp(image.fillOrigin, 0, 3)];
    } else if (image.fillMethod == Method::Radial180) {
        // The clockwise half runs from the left over the top to the right; the other direction
        // starts at the right.
        centreUv = {0.5f, 0};
        sweep = std::numbers::pi_v<float>;
        start = image.fillClockwise ? std::numbers::pi_v<float> : 0;
    } else {
        // The quarter turns about the bottom-left corner, clockwise from straight up to the right,
        // or the reverse.
        centreUv = {0, 0};
        sweep = std::numbers::pi_v<float> / 2;
        start = image.fillClockwise ? std::numbers::pi_v<float> / 2 : 0;
    }
    // With t pointing up, turning clockwise means a falling angle.
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    constexpr int kSegments = 48;
    // One centre plus kSegments + 1 rim points, as neighbouring triangles share theirs.
    SDL_FPoint points[kSegments + 2];
    SDL_FPoint uvs[kSegments + 2];
    int indices[kSegments * 3];
    points[0] = At(c, centreUv.x, centreUv.y);
    uvs[0] = {centreUv.x, 1 - centreUv.y};
    // Longer than any ray needed: corner to opposite corner is about 1.414, so the edges below,
    // not this value, end the ray.
    const float reach = 1.5f;
    for (int k = 0; k <= kSegments; ++k) {
        // For a full-circle fill of 0.5 from the top, clockwise, k = 24 gives pi/2 - pi/2 = 0, the
        // right side, and k = 48 ends at the bottom.
        const float angle = start + direction * sweep * fill * static_cast<float>(k) / kSegments;
        // Along the ray from the centre to the square's edge.
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        float limit = reach;
        // Each axis limits the ray at the edge it heads for. The small threshold matters when the
        // centre lies on an edge: rounding makes the cosine of pi/2 slightly negative, and without
        // it a quarter's first ray would get a limit of 0 and collapse into the centre.
        if (dx > 1e-6f)
            limit = std::min(limit, (1 - centreUv.x) / dx);
        if (dx < -1e-6f)
            limit = std::min(limit, -centreUv.x / dx);
        if (dy > 1e-6f)
            limit = std::min(limit, (1 - centreUv.y) / dy);
        if (dy < -1e-6f)
            limit = std::min(limit, -centreUv.y / dy);
        const float s = centreUv.x + dx * limit;
        const float t = centreUv.y + dy * limit;
        points[k + 1] = At(c, s, t);
        uvs[k + 1] = {s, 1 - t};
    }
    for (int k = 0; k < kSegments; ++k) {
        // Triangle k joins the centre to rim points k and k + 1, which are stored one place later;
        // the last one uses index 49, the end of the array.
        indices[3 * k] = 0;
        indices[3 * k + 1] = k + 1;
        indices[3 * k + 2] = k + 2;
    }
    DrawFlat(points, uvs, kSegments + 2, indices, kSegments * 3, texture, sdlColor);
}

// Takes its content from text when that is given and otherwise from label, which must then not be
// null. Font sizes stay in the source's own units, and pixelsPerUnit carries the scale to pixels.
void FrameRenderer::DrawText(engine::Text* text, const engine::RichTextLabel* label, const SDL_FPoint c[4],
                             float pixelsPerUnit, bool centred) {
    TextBlock block;
    block.scale = pixelsPerUnit;
    if (text != nullptr) {
        block.text = text->text;
        block.markup = text->supportRichText;
        block.style.color = Multiply(text->color, SelectionTint(*text));
        block.style.size = static_cast<float>(text->fontSize);
        block.style.bold =
            text->fontStyle == engine::FontStyle::Bold || text->fontStyle == engine::FontStyle::BoldAndItalic;
        block.style.italic = text->fontStyle == engine::FontStyle::Italic ||
                             text->fontStyle == engine::FontStyle::BoldAndItalic;
        // The anchors count row by row, three to a row: 5 gives horizontal 5 % 3 = 2 and vertical
        // 5 / 3 = 1.
        const int anchor = static_cast<int>(text->alignment);
        block.horizontal = anchor % 3;
        block.vertical = anchor / 3;
        block.lineSpacing = text->lineSpacing;
        block.bestFit = text->resizeTextForBestFit;
        block.minSize = static_cast<float>(text->resizeTextMinSize);
        block.maxSize = static_cast<float>(text->resizeTextMaxSize);
    } else {
        block.text = label->text;
        block.markup = label->richText;
        block.style.color = label->color;
        block.style.size = label->fontSize;
        block.style.bold = engine::HasStyle(label->fontStyle, engine::FontStyles::Bold);
        block.style.italic = engine::HasStyle(label->fontStyle, engine::FontStyles::Italic);
        const int alignment = static_cast<int>(label->alignment);
        // Here the alignment is a set of bits, not a running number: 514 is 512 + 2 and gives 1
        // and 1, centred both ways. With none of the tested bits set, the result is 0.
        block.horizontal = (alignment & 2) != 0 ? 1 : (alignment & 4) != 0 ? 2 : 0;
        block.vertical = (alignment & 512) != 0 ? 1 : (alignment & 1024) != 0 ? 2 : 0;
        block.wrap = label->enableWordWrapping;
        block.bestFit = label->enableAutoSizing;
        block.minSize = label->fontSizeMin;
        block.maxSize = label->fontSizeMax;
    }
    if (centred) {
        block.horizontal = 1;
        block.vertical = 1;
    }
    // Tested after the control's tint is multiplied in, so text made invisible by either is
    // skipped before any layout.
    if (block.style.color.a <= 0) {
        return;
    }
    // The text gets the upright box around the four corners, so it is not turned along with its
    // rectangle. Taking minima and maxima also makes the corner order irrelevant.
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    text_.Draw(block, SDL_FRect{minX, minY, maxX - minX, maxY - minY});
}

}  // namespace lumora::frontend
