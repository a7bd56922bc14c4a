#pragma once
// The built-in camera: the game set's cards lying on a wooden table, seen through a virtual
// camera (60° vertical field of view, 1280 x 720) that the player moves. Each frame the table is
// rendered through the camera and lightly degraded (noise, vignetting, dimmer in the room's light,
// brighter with the torch); the colour picture goes to the frame renderer and a grey copy can be
// read for a marker detector.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/Pose.h"
#include "engine/core/Math.h"
#include "frontend/camera/CameraPicture.h"

namespace lumora::frontend {

class VirtualTable : public CameraPicture {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr float kFieldOfView = 60;
    // A printed card: 8 cm square with its label under the code.
    static constexpr float kCardSize = 0.08f;

    struct Card {
        int id = 0;
        std::string label;
        // On the table plane, in metres from the table's centre (x right, z away).
        engine::Vector2 place{0, 0};
        // Turn on the table, in degrees.
        float turn = 0;
    };

    // Where the camera is: the point of the table it looks at, how far, and its turn and tilt.
    struct View {
        engine::Vector2 target{0, 0};
        float distance = 0.45f;
        float yaw = 0;
        // Degrees below the horizon.
        float pitch = 60;
        bool operator==(const View&) const = default;
    };

    // The cards lie in a loose grid, in the order given. Without a renderer (headless) nothing
    // is drawn but poses are still known.
    VirtualTable(SDL_Renderer* renderer, std::vector<Card> cards);
    ~VirtualTable() override;
    VirtualTable(const VirtualTable&) = delete;
    VirtualTable& operator=(const VirtualTable&) = delete;

    // Renders the table through the camera into the picture: all of it, or only `region` (the part a
    // view shows).
    void Render();
    void Render(const SDL_Rect& region);

    SDL_Texture* Picture() override { return picture_; }
    int width() const override { return kWidth; }
    int height() const override { return kHeight; }
    float focalLength() const override;

    const std::vector<Card>& cards() const { return cards_; }
    View& view() { return view_; }
    const View& view() const { return view_; }
    void SetTorch(bool on) { torch_ = on; }
    bool torch() const { return torch_; }

    // The camera controls: pan by a pointer motion in pixels, zoom by wheel steps, turn and tilt
    // in degrees.
    void Pan(float dx, float dy);
    void Zoom(float steps);
    void Turn(float degrees);
    void Tilt(float degrees);

    // The pose of a card relative to the camera (what a detector would estimate), when all of it
    // is in the picture, in front of the camera and facing it.
    std::optional<engine::ar::Pose> VisiblePose(const Card& card) const;
    // A world point of the table (x, 0, z) to picture pixels; empty behind the camera.
    std::optional<engine::Vector2> ProjectToPicture(engine::Vector3 tablePoint) const;
    // The picture's corners of a card (its printed square), in picture pixels.
    std::vector<engine::Vector2> CardOutline(const Card& card) const;

    // This frame's whole picture in 8-bit grey, row by row, as a detector reads it (rendered on
    // the spot; needs no window).
    std::vector<std::uint8_t> GreyFrame() override;

  private:
    engine::Vector3 CameraPosition() const;
    engine::Quaternion CameraRotation() const;
    engine::Vector3 CardCorner(const Card& card, float sx, float sz) const;
    void BuildTable();
    // Pixels x0 .. x1 - 1 of row y of the picture, 0xAARRGGBB: the table seen through the camera
    // (SampleRow), then light, vignetting and grain (ShadeRow, `in` and `out` may be the same).
    void RenderRow(int y, int x0, int x1, std::uint32_t* out) const;
    void SampleRow(int y, int x0, int x1, std::uint32_t* out) const;
    void ShadeRow(int y, int x0, int x1, const std::uint32_t* in, std::uint32_t* out) const;
    // The shade of pixels x0 .. x1 - 1 of row y, in 1/256: light, vignetting and grain.
    void RowShade(int y, int x0, int x1, std::uint32_t* shade) const;

    SDL_Renderer* renderer_;
    std::vector<Card> cards_;
    View view_;
    bool torch_ = false;
    // The table's own picture, seen from straight above, 0xAARRGGBB.
    std::vector<std::uint32_t> table_;
    int tableW_ = 0;
    int tableH_ = 0;
    // Vignetting along each axis, in 1/256.
    std::vector<int> vignetteX_;
    std::vector<int> vignetteY_;
    std::vector<int> noise_;
    // The picture without a texture (headless), and the table as last seen through the camera
    // before shading, with the view and the part of the picture it was sampled for.
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> base_;
    // The grey of the whole of `base_`, when fresh.
    std::vector<std::uint8_t> baseGrey_;
    bool baseGreyFresh_ = false;
    std::optional<View> sampledView_;
    SDL_Rect sampled_{0, 0, 0, 0};
    SDL_Texture* picture_ = nullptr;
    std::uint32_t frame_ = 0;
};

// The table's size in metres; the table texture covers it.
inline constexpr float kTableWidth = 1.2f;
inline constexpr float kTableDepth = 0.9f;

}  // namespace lumora::frontend
