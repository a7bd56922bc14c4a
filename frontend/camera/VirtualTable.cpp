/*
 * Simulates a camera over a table of cards. The constructor lays the cards out and BuildTable
 * draws them into one top-down texture, along with tables for vignetting and noise. SampleRow
 * follows the ray of each pixel to the plane y = 0 and puts the texel it meets into base_;
 * RowShade and ShadeRow then add light and grain. Render and GreyFrame share base_, with
 * sampledView_ and sampled_ saying what it holds, so a still camera costs just the shading.
 * VisiblePose works out marker poses from the geometry and does not read the picture.
 */
#include "frontend/camera/VirtualTable.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/camera/TagCode.h"
#include "frontend/text/TextRenderer.h"

namespace lumora::frontend {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Resolution of the drawn table: one texel is two thirds of a millimetre.
constexpr float kPixelsPerMetre = 1500;

// A small fixed scramble, so the loose grid is the same on every run.
float Jitter(int id, int salt) {
    // Unsigned arithmetic wraps by definition, so overflow is harmless here. The remainder runs
    // from 0 to 2000 and ends up between -1 and 1: 1500 becomes 0.5. Different salts give one id
    // separate values.
    std::uint32_t h =
        static_cast<std::uint32_t>(id) * 2654435761u + static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
}

SDL_Rect Px(float x, float y, float w, float h) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace

VirtualTable::VirtualTable(SDL_Renderer* renderer, std::vector<Card> cards)
    : renderer_(renderer), cards_(std::move(cards)) {
    // Six cards a row, 17 cm apart and centred: column 0 lies at -0.425 m and column 5 at 0.425 m.
    // The first three rows lie at 0.22, 0 and -0.22 m. The scramble moves a card by up to 1.5 cm
    // each way and turns it by up to 8 degrees.
    const int columns = 6;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        Card& card = cards_[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        card.place = {
            (static_cast<float>(column) - (columns - 1) / 2.0f) * 0.17f + Jitter(card.id, 1) * 0.015f,
            (1.0f - static_cast<float>(row)) * 0.22f + Jitter(card.id, 2) * 0.015f};
        card.turn = Jitter(card.id, 3) * 8.0f;
    }
    // Comes after the layout, because the cards are drawn into the table at their places.
    BuildTable();
    pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0xff000000u);
    base_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0xff000000u);
    if (renderer_ != nullptr) {
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth,
                                     kHeight);
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
}

VirtualTable::~VirtualTable() {
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
}

float VirtualTable::focalLength() const {
    // Dividing by 360 halves the angle and turns it into radians at once. The height is used, so
    // this is the vertical field of view.
    return static_cast<float>(kHeight) / 2 / std::tan(kFieldOfView * std::numbers::pi_v<float> / 360);
}

void VirtualTable::BuildTable() {
    const int w = static_cast<int>(kTableWidth * kPixelsPerMetre);
    const int h = static_cast<int>(kTableDepth * kPixelsPerMetre);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Wood: planks of slightly different browns with a fine grain.
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // The pitch is in bytes and may include padding; the loops step in 32-bit pixels.
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < h; ++y) {
        // A plank is 150 texels deep, which is 10 cm, and its first two rows form the dark seam.
        const int plank = y / 150;
        for (int x = 0; x < w; ++x) {
            // The inner sine bends the grain slowly along the plank, and the plank number shifts
            // it so that neighbours differ.
            const float grain =
                std::sin(static_cast<float>(x) * 0.021f + static_cast<float>(y % 150) * 0.11f +
                         std::sin(static_cast<float>(x) * 0.003f + static_cast<float>(plank)) * 4.0f);
            const float base = 0.9f + 0.08f * Jitter(plank, 7) + 0.05f * grain;
            const bool seam = y % 150 < 2;
            const float k = seam ? 0.55f : base;
            const auto r = static_cast<Uint8>(std::clamp(142.0f * k, 0.0f, 255.0f));
            const auto g = static_cast<Uint8>(std::clamp(96.0f * k, 0.0f, 255.0f));
            const auto b = static_cast<Uint8>(std::clamp(58.0f * k, 0.0f, 255.0f));
            pixels[y * pitch + x] = SDL_MapRGBA(surface->format, r, g, b, 255);
        }
    }
    // Without SDL_ttf or the font file the cards still get their codes and discs, just no names.
    TTF_Font* font = nullptr;
    if (TTF_WasInit() != 0 || TTF_Init() == 0) {
        font = TTF_OpenFont((std::string(TextRenderer::kLatinFolder) + "/NotoSans-Bold.ttf").c_str(), 17);
    }
    const float m = kPixelsPerMetre;
    for (const Card& card : cards_) {
        // Each card is drawn upright on its own small surface, then turned onto the table.
        const float paperW = 0.095f * m;
        // The paper is 9.5 by 12.5 cm, which comes to a surface of 142 by 187 whole pixels.
        const float paperH = 0.125f * m;
        SDL_Surface* paper = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(paperW), static_cast<int>(paperH), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(paper, nullptr, SDL_MapRGBA(paper->format, 244, 240, 228, 255));
        const float code = kCardSize * m;
        const float left = (paperW - code) / 2;
        // Taken from the width too, so the margin above the code equals the one at its sides, and
        // the rest of the height is left for the disc and the name.
        const float top = (paperW - code) / 2;
        // The code's black square is the printed card size; its white quiet ring is the paper.
        const float cell = code / TagCode::kBlackCells;
        const int ring = (TagCode::kCells - TagCode::kBlackCells) / 2;
        const SDL_Rect frame = Px(left, top, code, code);
        // The whole square starts black and the loop paints just the white cells, so rounding
        // cannot open light gaps between black cells.
        SDL_FillRect(paper, &frame, SDL_MapRGBA(paper->format, 16, 16, 16, 255));
        for (int row = ring; row < TagCode::kCells - ring; ++row) {
            for (int column = ring; column < TagCode::kCells - ring; ++column) {
                if (!TagCode::Black(card.id, row, column)) {
                    const SDL_Rect bit = Px(left + cell * static_cast<float>(column - ring),
                                            top + cell * static_cast<float>(row - ring), cell, cell);
                    SDL_FillRect(paper, &bit, SDL_MapRGBA(paper->format, 250, 250, 250, 255));
                }
            }
        }
        // A small picture: a coloured disc of the card's own hue, and the place's name.
        const float hue = static_cast<float>(card.id) / 17.0f * 6.0f;
        // The hue runs from 0 to below 6 for ids 0 to 16, and each channel is a clamped ramp. Id 0
        // gives red 1, green 0 and blue 0, which is drawn as 240, 60, 60.
        const float r = std::clamp(std::abs(hue - 3) - 1, 0.0f, 1.0f);
        const float g = std::clamp(2 - std::abs(hue - 2), 0.0f, 1.0f);
        const float b = std::clamp(2 - std::abs(hue - 4), 0.0f, 1.0f);
        const float discY = top + code + 0.012f * m;
        const float radius = 0.008f * m;
        for (int dy = -static_cast<int>(radius); dy <= static_cast<int>(radius); ++dy) {
            for (int dx = -static_cast<int>(radius); dx <= static_cast<int>(radius); ++dx) {
                if (dx * dx + dy * dy <= radius * radius) {
                    const SDL_Rect dot =
                        Px(left + radius + static_cast<float>(dx), discY + static_cast<float>(dy), 1, 1);
                    SDL_FillRect(
                        paper, &dot,
                        SDL_MapRGBA(paper->format, static_cast<Uint8>(60 + 180 * r),
                                    static_cast<Uint8>(60 + 180 * g), static_cast<Uint8>(60 + 180 * b), 255));
                }
            }
        }
        if (font != nullptr && !card.label.empty()) {
            if (SDL_Surface* label =
                    TTF_RenderUTF8_Blended(font, card.label.c_str(), SDL_Color{30, 30, 30, 255})) {
                // The disc spans two radii from the left edge, so the name starts 2.4 radii in and
                // is centred on the disc's height.
                SDL_Rect at = Px(left + 2.4f * radius, discY - static_cast<float>(label->h) / 2,
                                 static_cast<float>(label->w), static_cast<float>(label->h));
                SDL_BlitSurface(label, nullptr, paper, &at);
                SDL_FreeSurface(label);
            }
        }
        // Turned copy onto the table, pixel by pixel (made once).
        const auto* src = static_cast<const Uint32*>(paper->pixels);
        const int srcPitch = paper->pitch / 4;
        const float turn = card.turn * std::numbers::pi_v<float> / 180;
        const float cs = std::cos(turn);
        const float sn = std::sin(turn);
        // The code's centre sits at the card's place.
        const float cx = (card.place.x + kTableWidth / 2) * m;
        // Texture rows grow downwards while the card's y grows away from the viewer, hence the
        // subtraction. A card at (0, 0) lands in the middle of the table.
        const float cy = (kTableDepth / 2 - card.place.y) * m;
        const float codeCx = paperW / 2;
        const float codeCy = top + code / 2;
        // The loop goes over table pixels and looks up the card, not the other way round, so the
        // turned copy has no holes. The farthest paper corner is about 136 pixels from the code's
        // centre, so a reach of 187 covers the card at every angle.
        const int reach = static_cast<int>(paperH);
        for (int y = -reach; y <= reach; ++y) {
            for (int x = -reach; x <= reach; ++x) {
                const int tx = static_cast<int>(cx) + x;
                const int ty = static_cast<int>(cy) + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) {
                    continue;
                }
                // Table pixels to the card's own pixels (a turn by `turn` counter-clockwise seen from above).
                const float px = cs * static_cast<float>(x) - sn * static_cast<float>(y) + codeCx;
                const float py = sn * static_cast<float>(x) + cs * static_cast<float>(y) + codeCy;
                // Stopping one pixel early keeps the index inside the surface, whose sides were
                // rounded down: px stays below 141.5, so the last column read is 141 of 142.
                if (px < 0 || py < 0 || px >= paperW - 1 || py >= paperH - 1) {
                    continue;
                }
                pixels[ty * pitch + tx] = src[static_cast<int>(py) * srcPitch + static_cast<int>(px)];
            }
        }
        SDL_FreeSurface(paper);
    }
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    tableW_ = w;
    tableH_ = h;
    table_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Copied by rows to drop the surface's padding; SampleRow relies on rows of exactly
        // tableW_ texels.
        std::copy_n(pixels + y * pitch, w, table_.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    SDL_FreeSurface(surface);

    // Vignetting: darker towards the edges, a little more in the corners.
    auto falloff = [](int i, int n) {
        // Runs from -1 to 1 across the pixel centres. The result is a factor out of 256: 256 in
        // the middle and about 159 at the edge. The factors of both axes are multiplied later,
        // which darkens the corners further.
        const float d = (static_cast<float>(i) + 0.5f) / static_cast<float>(n) * 2 - 1;
        return static_cast<int>(std::lround(256 * (1 - 0.28f * d * d * d * d - 0.1f * d * d)));
    };
    for (int x = 0; x < kWidth; ++x) {
        vignetteX_.push_back(falloff(x, kWidth));
    }
    for (int y = 0; y < kHeight; ++y) {
        vignetteY_.push_back(falloff(y, kHeight));
    }
    // Sensor noise: a fixed random sequence read from a new place every frame.
    for (int i = 0; i < 8192; ++i) {
        // Whole steps from -6 to 6, on the same scale of 256 as the shade they are added to.
        noise_.push_back(static_cast<int>(std::lround(Jitter(i, 17) * 6)));
    }
    // Repeats the start of the sequence, so that a row beginning at entry 8191 can still read a
    // full picture width.
    for (int i = 0; i < kWidth; ++i) {
        noise_.push_back(noise_[static_cast<std::size_t>(i)]);
    }
}

Quaternion VirtualTable::CameraRotation() const {
    return engine::math::Euler(view_.pitch, view_.yaw, 0);
}

Vector3 VirtualTable::CameraPosition() const {
    const Vector3 forward = CameraRotation() * engine::math::kForward;
    // The target lies on the table, with its y as the world's z. Stepping back along the view
    // direction keeps it at the centre of the picture, whatever the angles.
    return Vector3(view_.target.x, 0, view_.target.y) - forward * view_.distance;
}

std::optional<Vector2> VirtualTable::ProjectToPicture(Vector3 tablePoint) const {
    const Vector3 local = glm::inverse(CameraRotation()) * (tablePoint - CameraPosition());
    // Points behind the camera or closer than 2 cm along its axis have no usable projection, as
    // the division by z would flip them or blow them up.
    if (local.z < 0.02f) {
        return std::nullopt;
    }
    const float f = focalLength();
    // Picture rows grow downwards, so the y term is subtracted.
    return Vector2(kWidth / 2.0f + f * local.x / local.z, kHeight / 2.0f - f * local.y / local.z);
}

Vector3 VirtualTable::CardCorner(const Card& card, float sx, float sz) const {
    const float turn = card.turn * std::numbers::pi_v<float> / 180;
    // Seen from above, a positive turn goes counter-clockwise.
    const Vector3 right(std::cos(turn), 0, std::sin(turn));
    const Vector3 away(-std::sin(turn), 0, std::cos(turn));
    const Vector3 centre(card.place.x, 0, card.place.y);
    // sx and sz count in half sides: (1, 1) is the far right corner, (0, 0) the centre and (1, 0)
    // the middle of the right edge, which VisiblePose uses to get the card's directions.
    return centre + right * (sx * kCardSize / 2) + away * (sz * kCardSize / 2);
}

std::vector<Vector2> VirtualTable::CardOutline(const Card& card) const {
    std::vector<Vector2> outline;
    for (const auto& [sx, sz] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        const auto p = ProjectToPicture(CardCorner(card, sx, sz));
        if (!p) {
            // One corner that cannot be projected empties the outline, so callers get four points
            // or none.
            return {};
        }
        outline.push_back(*p);
    }
    return outline;
}

std::optional<engine::ar::Pose> VirtualTable::VisiblePose(const Card& card) const {
    const std::vector<Vector2> outline = CardOutline(card);
    if (outline.size() != 4) {
        return std::nullopt;
    }
    for (const Vector2& p : outline) {
        // The whole black square has to be in the picture; a card cut off at the edge gives no
        // pose.
        if (p.x < 0 || p.y < 0 || p.x > kWidth || p.y > kHeight) {
            return std::nullopt;
        }
    }
    const Vector3 centre(card.place.x, 0, card.place.y);
    const Vector3 toCamera = glm::normalize(CameraPosition() - centre);
    // A card seen almost edge-on cannot be read.
    if (toCamera.y < std::cos(70.0f * std::numbers::pi_v<float> / 180)) {
        return std::nullopt;
    }
    const Vector3 right = glm::normalize(CardCorner(card, 1, 0) - centre);
    const Vector3 away = glm::normalize(CardCorner(card, 0, 1) - centre);
    // The marker's own frame: x along the card, y towards its top, z into the table.
    const glm::mat3 frame(right, away, Vector3(0, -1, 0));
    const Quaternion inverse = glm::inverse(CameraRotation());
    engine::ar::Pose pose;
    pose.position = inverse * (centre - CameraPosition());
    // Right, away and down form a right-handed set, so the matrix is a true rotation, as quat_cast
    // needs. The inverse camera rotation then brings it into the camera's space, like the position
    // above.
    pose.rotation = glm::normalize(inverse * glm::quat_cast(frame));
    return pose;
}

void VirtualTable::Pan(float dx, float dy) {
    // At the target's distance one pixel covers distance / focal length: 0.7 m at 700 pixels is 1
    // mm. The target moves against dx, so the table follows the drag.
    const float metresPerPixel = view_.distance / focalLength();
    const float yaw = view_.yaw * std::numbers::pi_v<float> / 180;
    const Vector2 right(std::cos(yaw), -std::sin(yaw));
    const Vector2 away(std::sin(yaw), std::cos(yaw));
    view_.target -= right * (dx * metresPerPixel);
    view_.target += away * (dy * metresPerPixel);
    // Keeps the point looked at on the table, so panning cannot lose it.
    view_.target.x = std::clamp(view_.target.x, -kTableWidth / 2, kTableWidth / 2);
    view_.target.y = std::clamp(view_.target.y, -kTableDepth / 2, kTableDepth / 2);
}

void VirtualTable::Zoom(float steps) {
    // A step scales the distance by 0.9, so positive steps move closer: from 1 m, one step gives
    // 0.9 m and two give 0.81 m. The limits are 15 cm and 1.4 m.
    view_.distance = std::clamp(view_.distance * std::pow(0.9f, steps), 0.15f, 1.4f);
}

void VirtualTable::Turn(float degrees) {
    view_.yaw = engine::math::Repeat360(view_.yaw + degrees);
}

void VirtualTable::Tilt(float degrees) {
    // 90 degrees looks straight down; going beyond would tip the view over. The lower limit keeps
    // the camera above the table and looking down at its target.
    view_.pitch = std::clamp(view_.pitch + degrees, 25.0f, 90.0f);
}

void VirtualTable::SampleRow(int y, int x0, int x1, std::uint32_t* out) const {
    // The columns are the camera's right, up and forward directions in the world.
    const glm::mat3 m = glm::mat3_cast(CameraRotation());
    const Vector3 eye = CameraPosition();
    const float f = focalLength();
    const float cx = kWidth / 2.0f;
    const float cy = kHeight / 2.0f;
    // The ray through a pixel, in world space, moves by a fixed step along the row.
    const Vector3 step = m[0] / f;
    // The half pixel aims the ray through the pixel's centre. Its forward part has length 1, which
    // is why moving one pixel adds the constant step.
    Vector3 ray = m[0] * ((static_cast<float>(x0) + 0.5f - cx) / f) +
                  m[1] * (-(static_cast<float>(y) + 0.5f - cy) / f) + m[2];
    const float ppm = kPixelsPerMetre;
    constexpr std::uint32_t kFloor = 0xff120e0cu;
    // Texture coordinates are exact every 16 pixels and stepped in 16.16 fixed point in between.
    constexpr int kSpan = 16;
    constexpr float kOne = 65536.0f;
    // Beyond this, coordinates are off the table anyway and would overflow the fixed point.
    constexpr float kFar = 30000.0f;
    auto texel = [&](const Vector3& r, float& tx, float& ty) {
        // A ray that is level or points upwards does not meet the table.
        if (r.y >= -1e-6f) {
            return false;
        }
        // Solves eye.y + t * r.y = 0: from a height of 0.6 with r.y at -0.5, t is 1.2.
        const float t = -eye.y / r.y;
        tx = (eye.x + t * r.x + kTableWidth / 2) * ppm;
        ty = (kTableDepth / 2 - (eye.z + t * r.z)) * ppm;
        // 30000 times 65536 is about 1.97 billion, which still fits a signed 32-bit number.
        return std::abs(tx) < kFar && std::abs(ty) < kFar;
    };
    const auto width = static_cast<std::uint32_t>(tableW_);
    const auto height = static_cast<std::uint32_t>(tableH_);
    const std::uint32_t* table = table_.data();
    int x = x0;
    float ax = 0, ay = 0;
    bool aOk = texel(ray, ax, ay);
    while (x < x1) {
        // The last span is shorter when the width is not a multiple of 16.
        const int n = std::min(kSpan, x1 - x);
        const Vector3 next = ray + step * static_cast<float>(n);
        float bx = 0, by = 0;
        const bool bOk = texel(next, bx, by);
        std::uint32_t* row = out + (x - x0);
        if (aOk && bOk) {
            auto u = static_cast<std::int32_t>(ax * kOne);
            auto v = static_cast<std::int32_t>(ay * kOne);
            // Stepping evenly between two exact ends ignores perspective within the span, but the
            // error does not build up, as the next span starts from exact coordinates again.
            const auto du = static_cast<std::int32_t>((bx - ax) * kOne / static_cast<float>(n));
            const auto dv = static_cast<std::int32_t>((by - ay) * kOne / static_cast<float>(n));
            auto inside = [&](float tx, float ty) {
                // A texel of margin on every side covers the fixed point's rounding along the span.
                return tx >= 1 && ty >= 1 && tx < static_cast<float>(tableW_ - 1) &&
                       ty < static_cast<float>(tableH_ - 1);
            };
            if (inside(ax, ay) && inside(bx, by)) {
                // The table is a rectangle: a span whose ends are on it lies on it all along.
                for (int k = 0; k < n; ++k, u += du, v += dv) {
                    row[k] = table[static_cast<std::uint32_t>(v >> 16) * width +
                                   static_cast<std::uint32_t>(u >> 16)];
                }
            } else {
                for (int k = 0; k < n; ++k, u += du, v += dv) {
                    // Negative coordinates wrap to large unsigned ones: one compare per axis.
                    const auto iu = static_cast<std::uint32_t>(u >> 16);
                    const auto iv = static_cast<std::uint32_t>(v >> 16);
                    row[k] = (iu < width && iv < height) ? table[iv * width + iu] : kFloor;
                }
            }
        } else {
            // One end misses the table plane or lies too far out, as near the horizon, so the
            // coordinates are worked out for each pixel.
            Vector3 r = ray;
            for (int k = 0; k < n; ++k, r += step) {
                float ex = 0, ey = 0;
                const bool ok = texel(r, ex, ey);
                const int ix = static_cast<int>(ex);
                const int iy = static_cast<int>(ey);
                row[k] = (ok && ex >= 0 && ey >= 0 && ix < tableW_ && iy < tableH_)
                             ? table[static_cast<std::size_t>(iy) * width + static_cast<std::size_t>(ix)]
                             : kFloor;
            }
        }
        x += n;
        // The right end becomes the next left end, so a shared boundary is worked out once.
        ray = next;
        ax = bx;
        ay = by;
        aOk = bOk;
    }
}

void VirtualTable::RowShade(int y, int x0, int x1, std::uint32_t* shade) const {
    // Factors out of 256: full light with the torch on, about three quarters without it.
    const int light = torch_ ? 256 : 190;
    const int rowShade = vignetteY_[static_cast<std::size_t>(y)] * light >> 8;
    // The start shifts by 977 entries a row and 131 a frame, so the grain does not line up between
    // rows or stand still. The mask works as a remainder because 8192 is a power of two.
    const std::size_t noiseAt = (static_cast<std::size_t>(y) * 977u + frame_ * 131u) & 8191u;
    // The noise table runs on past 8192 by a row, so a row reads it without wrapping.
    const int* grain = noise_.data() + noiseAt;
    const int* vignette = vignetteX_.data();
    // Light, vignetting and grain together scale the texel (at most 1, so no channel overflows).
    const int n = x1 - x0;
    for (int i = 0; i < n; ++i) {
        // Indexed by the column in the picture, so a partial region gets the same grain as a full
        // frame. With the torch on, 256 plus a grain of 6 is cut back to 256.
        shade[i] = static_cast<std::uint32_t>(
            std::min(256, std::max(0, (vignette[x0 + i] * rowShade >> 8) + grain[x0 + i])));
    }
}

void VirtualTable::ShadeRow(int y, int x0, int x1, const std::uint32_t* in, std::uint32_t* out) const {
    // Two plain passes the compiler turns into vector code: the shade of each pixel, then the
    // shading, red and blue in one multiply, green in another.
    std::uint32_t shade[kWidth];
    RowShade(y, x0, x1, shade);
    const int n = x1 - x0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        // Red and blue sit 16 bits apart, and with a shade of at most 256 neither product reaches
        // the other or leaves 32 bits. A channel of 200 at shade 128 gives 100; the mask drops the
        // fraction bits.
        const std::uint32_t redBlue = ((p & 0x00ff00ffu) * shade[i] >> 8) & 0x00ff00ffu;
        const std::uint32_t green = ((p & 0x0000ff00u) * shade[i] >> 8) & 0x0000ff00u;
        out[i] = 0xff000000u | redBlue | green;
    }
}

void VirtualTable::RenderRow(int y, int x0, int x1, std::uint32_t* out) const {
    SampleRow(y, x0, x1, out);
    // Shading in place works because each pixel is read before it is written.
    ShadeRow(y, x0, x1, out, out);
}

void VirtualTable::Render() {
    Render(SDL_Rect{0, 0, kWidth, kHeight});
}

void VirtualTable::Render(const SDL_Rect& wanted) {
    // Moves the grain on. GreyFrame does not count frames, so its grain matches the last picture
    // rendered.
    ++frame_;
    SDL_Rect region = wanted;
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    if (SDL_IntersectRect(&wanted, &whole, &region) == SDL_FALSE) {
        return;
    }
    // While the camera holds still, the table seen through it is the same: only light and grain
    // are new.
    SDL_Rect covered{};
    // The cache serves when the view is unchanged and the region lies wholly inside the sampled
    // one, that is, when their intersection is the region itself.
    const bool cached = sampledView_ && *sampledView_ == view_ &&
                        SDL_IntersectRect(&region, &sampled_, &covered) && SDL_RectEquals(&covered, &region);
    if (!cached) {
        for (int y = region.y; y < region.y + region.h; ++y) {
            SampleRow(
                y, region.x, region.x + region.w,
                base_.data() + static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(region.x));
        }
        sampledView_ = view_;
        // Replaces the old region instead of joining the two, so sampled_ covers just the pixels
        // known to belong to this view. The grey copy is out of date now that base_ has changed.
        sampled_ = region;
        baseGreyFresh_ = false;
    }
    // Shaded straight into the picture when there is one.
    std::uint32_t* target =
        pixels_.data() + static_cast<std::size_t>(region.y) * kWidth + static_cast<std::size_t>(region.x);
    int pitch = kWidth;
    void* locked = nullptr;
    int lockedPitch = 0;
    // The lock returns a pointer to the region's own corner and a pitch in bytes, so both target
    // and pitch change. If it fails, the row loop writes into pixels_ instead.
    if (picture_ != nullptr && SDL_LockTexture(picture_, &region, &locked, &lockedPitch) == 0) {
        target = static_cast<std::uint32_t*>(locked);
        pitch = lockedPitch / 4;
    }
    for (int y = region.y; y < region.y + region.h; ++y) {
        ShadeRow(y, region.x, region.x + region.w,
                 base_.data() + static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(region.x),
                 target + static_cast<std::ptrdiff_t>(y - region.y) * pitch);
    }
    if (locked != nullptr) {
        SDL_UnlockTexture(picture_);
    }
}

std::vector<std::uint8_t> VirtualTable::GreyFrame() {
    // The table as seen through the camera is sampled once for the grey frame and the picture
    // alike while the camera holds still, and its grey worked out once; each frame only shades it.
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    // The grey frame needs the whole picture, so a partial sampling by Render does not do. Once
    // sampled here, the same view serves Render for every region.
    if (!sampledView_ || !(*sampledView_ == view_) || !SDL_RectEquals(&sampled_, &whole)) {
        for (int y = 0; y < kHeight; ++y) {
            SampleRow(y, 0, kWidth, base_.data() + static_cast<std::size_t>(y) * kWidth);
        }
        sampledView_ = view_;
        sampled_ = whole;
        baseGreyFresh_ = false;
    }
    if (!baseGreyFresh_) {
        baseGrey_.resize(base_.size());
        for (std::size_t i = 0; i < base_.size(); ++i) {
            const std::uint32_t p = base_[i];
            // The weights add up to 256, so the result stays within 0 to 255.
            baseGrey_[i] = static_cast<std::uint8_t>(
                (((p >> 16) & 0xffu) * 77 + ((p >> 8) & 0xffu) * 150 + (p & 0xffu) * 29) >> 8);
        }
        baseGreyFresh_ = true;
    }
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(kWidth) * kHeight);
    std::uint32_t shade[kWidth];
    for (int y = 0; y < kHeight; ++y) {
        RowShade(y, 0, kWidth, shade);
        const std::uint8_t* in = baseGrey_.data() + static_cast<std::size_t>(y) * kWidth;
        std::uint8_t* out = grey.data() + static_cast<std::size_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            // The shade Render uses, applied to grey directly: one multiplication a pixel instead
            // of shading the colours and converting them again in each frame.
            out[x] = static_cast<std::uint8_t>(in[x] * shade[x] >> 8);
        }
    }
    return grey;
}

}  // namespace lumora::frontend
