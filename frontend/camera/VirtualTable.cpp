#include "frontend/camera/VirtualTable.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/text/TextRenderer.h"

namespace lumora::frontend {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kPixelsPerMetre = 1500;
constexpr int kTableGrid = 24;

// A small fixed scramble, so the loose grid is the same on every run.
float Jitter(int id, int salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(id) * 2654435761u + static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
}

// The card's printed code: a black frame around a 6 x 6 pattern that differs from card to card.
bool CodeBit(int id, int row, int column) {
    const std::uint32_t bits = static_cast<std::uint32_t>(id + 1) * 0x9e3779b1u;
    const int index = row * 6 + column;
    const std::uint32_t word = index < 32 ? bits : bits * 0x85ebca6bu;
    return ((word >> (index % 32)) & 1u) != 0;
}

SDL_Rect Px(float x, float y, float w, float h) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace

VirtualTable::VirtualTable(SDL_Renderer* renderer, std::vector<Card> cards)
    : renderer_(renderer), cards_(std::move(cards)) {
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
    if (renderer_ != nullptr) {
        BuildTableTexture();
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    }
}

VirtualTable::~VirtualTable() {
    for (SDL_Texture* t : {table_, picture_, vignette_, noise_}) {
        if (t != nullptr) {
            SDL_DestroyTexture(t);
        }
    }
}

float VirtualTable::focalLength() const {
    return static_cast<float>(kHeight) / 2 / std::tan(kFieldOfView * std::numbers::pi_v<float> / 360);
}

void VirtualTable::BuildTableTexture() {
    const int w = static_cast<int>(kTableWidth * kPixelsPerMetre);
    const int h = static_cast<int>(kTableDepth * kPixelsPerMetre);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Wood: planks of slightly different browns with a fine grain.
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < h; ++y) {
        const int plank = y / 150;
        for (int x = 0; x < w; ++x) {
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
    TTF_Font* font = nullptr;
    if (TTF_WasInit() != 0 || TTF_Init() == 0) {
        font = TTF_OpenFont((std::string(TextRenderer::kLatinFolder) + "/NotoSans-Bold.ttf").c_str(), 17);
    }
    const float m = kPixelsPerMetre;
    for (const Card& card : cards_) {
        // Each card is drawn upright on its own small surface, then turned onto the table.
        const float paperW = 0.095f * m;
        const float paperH = 0.125f * m;
        SDL_Surface* paper = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(paperW), static_cast<int>(paperH), 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(paper, nullptr, SDL_MapRGBA(paper->format, 244, 240, 228, 255));
        const float code = kCardSize * m;
        const float left = (paperW - code) / 2;
        const float top = (paperW - code) / 2;
        const float cell = code / 8;
        const SDL_Rect frame = Px(left, top, code, code);
        SDL_FillRect(paper, &frame, SDL_MapRGBA(paper->format, 16, 16, 16, 255));
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (CodeBit(card.id, row, column)) {
                    const SDL_Rect bit = Px(left + cell * static_cast<float>(column + 1),
                                            top + cell * static_cast<float>(row + 1), cell, cell);
                    SDL_FillRect(paper, &bit, SDL_MapRGBA(paper->format, 250, 250, 250, 255));
                }
            }
        }
        // A small picture: a coloured disc of the card's own hue, and the place's name.
        const float hue = static_cast<float>(card.id) / 17.0f * 6.0f;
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
        const float cy = (kTableDepth / 2 - card.place.y) * m;
        const float codeCx = paperW / 2;
        const float codeCy = top + code / 2;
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
    table_ = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);

    // Vignetting: darker towards the corners.
    SDL_Surface* vignette = SDL_CreateRGBSurfaceWithFormat(0, 256, 144, 32, SDL_PIXELFORMAT_RGBA32);
    auto* v = static_cast<Uint32*>(vignette->pixels);
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float dx = (static_cast<float>(x) - 127.5f) / 128.0f;
            const float dy = (static_cast<float>(y) - 71.5f) / 72.0f;
            const float d = std::clamp((dx * dx + dy * dy - 0.35f) / 1.65f, 0.0f, 1.0f);
            v[y * (vignette->pitch / 4) + x] =
                SDL_MapRGBA(vignette->format, 0, 0, 0, static_cast<Uint8>(d * 170));
        }
    }
    vignette_ = SDL_CreateTextureFromSurface(renderer_, vignette);
    SDL_SetTextureBlendMode(vignette_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(vignette);
    // Sensor noise: a fixed random tile drawn at a new offset every frame.
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
    auto* n = static_cast<Uint32*>(noise->pixels);
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool light = Jitter(x * 977 + y, 11) > 0;
            n[y * (noise->pitch / 4) + x] =
                SDL_MapRGBA(noise->format, light ? 255 : 0, light ? 255 : 0, light ? 255 : 0,
                            static_cast<Uint8>(8 + 10 * std::abs(Jitter(x, y))));
        }
    }
    noise_ = SDL_CreateTextureFromSurface(renderer_, noise);
    SDL_SetTextureBlendMode(noise_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(noise);
}

Quaternion VirtualTable::CameraRotation() const {
    return engine::math::Euler(view_.pitch, view_.yaw, 0);
}

Vector3 VirtualTable::CameraPosition() const {
    const Vector3 forward = CameraRotation() * engine::math::kForward;
    return Vector3(view_.target.x, 0, view_.target.y) - forward * view_.distance;
}

std::optional<Vector2> VirtualTable::ProjectToPicture(Vector3 tablePoint) const {
    const Vector3 local = glm::inverse(CameraRotation()) * (tablePoint - CameraPosition());
    if (local.z < 0.02f) {
        return std::nullopt;
    }
    const float f = focalLength();
    return Vector2(kWidth / 2.0f + f * local.x / local.z, kHeight / 2.0f - f * local.y / local.z);
}

Vector3 VirtualTable::CardCorner(const Card& card, float sx, float sz) const {
    const float turn = card.turn * std::numbers::pi_v<float> / 180;
    // Seen from above, a positive turn goes counter-clockwise.
    const Vector3 right(std::cos(turn), 0, std::sin(turn));
    const Vector3 away(-std::sin(turn), 0, std::cos(turn));
    const Vector3 centre(card.place.x, 0, card.place.y);
    return centre + right * (sx * kCardSize / 2) + away * (sz * kCardSize / 2);
}

std::vector<Vector2> VirtualTable::CardOutline(const Card& card) const {
    std::vector<Vector2> outline;
    for (const auto& [sx, sz] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        const auto p = ProjectToPicture(CardCorner(card, sx, sz));
        if (!p) {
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
    pose.rotation = glm::normalize(inverse * glm::quat_cast(frame));
    return pose;
}

void VirtualTable::Pan(float dx, float dy) {
    const float metresPerPixel = view_.distance / focalLength();
    const float yaw = view_.yaw * std::numbers::pi_v<float> / 180;
    const Vector2 right(std::cos(yaw), -std::sin(yaw));
    const Vector2 away(std::sin(yaw), std::cos(yaw));
    view_.target -= right * (dx * metresPerPixel);
    view_.target += away * (dy * metresPerPixel);
    view_.target.x = std::clamp(view_.target.x, -kTableWidth / 2, kTableWidth / 2);
    view_.target.y = std::clamp(view_.target.y, -kTableDepth / 2, kTableDepth / 2);
}

void VirtualTable::Zoom(float steps) {
    view_.distance = std::clamp(view_.distance * std::pow(0.9f, steps), 0.15f, 1.4f);
}

void VirtualTable::Turn(float degrees) {
    view_.yaw = engine::math::Repeat360(view_.yaw + degrees);
}

void VirtualTable::Tilt(float degrees) {
    view_.pitch = std::clamp(view_.pitch + degrees, 25.0f, 90.0f);
}

void VirtualTable::Render() {
    if (renderer_ == nullptr || picture_ == nullptr) {
        return;
    }
    ++frame_;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, picture_);
    SDL_SetRenderDrawColor(renderer_, 18, 14, 12, 255);
    SDL_RenderClear(renderer_);
    // The room is dim; the torch lights the table fully.
    const Uint8 light = torch_ ? 255 : 190;
    vertices_.clear();
    indices_.clear();
    std::vector<bool> seen;
    for (int j = 0; j <= kTableGrid; ++j) {
        for (int i = 0; i <= kTableGrid; ++i) {
            const float s = static_cast<float>(i) / kTableGrid;
            const float t = static_cast<float>(j) / kTableGrid;
            const Vector3 p((s - 0.5f) * kTableWidth, 0, (0.5f - t) * kTableDepth);
            const auto q = ProjectToPicture(p);
            seen.push_back(q.has_value());
            vertices_.push_back(
                {q ? SDL_FPoint{q->x, q->y} : SDL_FPoint{0, 0}, {light, light, light, 255}, {s, t}});
        }
    }
    for (int j = 0; j < kTableGrid; ++j) {
        for (int i = 0; i < kTableGrid; ++i) {
            const int a = j * (kTableGrid + 1) + i;
            const int b = a + 1;
            const int c = a + kTableGrid + 1;
            const int d = c + 1;
            if (seen[static_cast<std::size_t>(a)] && seen[static_cast<std::size_t>(b)] &&
                seen[static_cast<std::size_t>(c)] && seen[static_cast<std::size_t>(d)]) {
                indices_.insert(indices_.end(), {a, b, d, a, d, c});
            }
        }
    }
    SDL_RenderGeometry(renderer_, table_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    const SDL_Rect noiseFrom{static_cast<int>(frame_ * 37u % 160u), static_cast<int>(frame_ * 23u % 90u), 160,
                             90};
    SDL_RenderCopy(renderer_, noise_, &noiseFrom, nullptr);
    SDL_RenderCopy(renderer_, vignette_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
}

std::vector<std::uint8_t> VirtualTable::GreyFrame() {
    std::vector<std::uint8_t> grey;
    if (renderer_ == nullptr || picture_ == nullptr) {
        return grey;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, picture_);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) {
        return grey;
    }
    grey.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Uint32 p = pixels[i];
        const Uint32 r = (p >> 16) & 0xff;
        const Uint32 g = (p >> 8) & 0xff;
        const Uint32 b = p & 0xff;
        grey[i] = static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
    }
    return grey;
}

}  // namespace lumora::frontend
