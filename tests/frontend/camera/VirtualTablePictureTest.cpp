/*
 * Renders the virtual table with a real SDL renderer and judges the colour picture by its pixels.
 * Each test sets a table's view, calls Render and then reads the texture back with PictureOf.
 * Pictures are compared whole where they must match exactly, and by sampled brightness or colour
 * counts where the grain makes single pixels differ.
 */
#include <cstdint>
#include <vector>

#include "frontend/camera/VirtualTable.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

// The table's colour picture as the frame renderer gets it, read back through the window.
class VirtualTablePictureTest : public testing::PlayerTest {
  protected:
    std::vector<std::uint32_t> PictureOf(VirtualTable& table) {
        SDL_Texture* target =
            SDL_CreateTexture(window->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              VirtualTable::kWidth, VirtualTable::kHeight);
        // SDL_RenderReadPixels reads the current render target, so the picture is first copied to
        // a texture of its own size; read from the window it would be scaled.
        SDL_SetRenderTarget(window->renderer(), target);
        SDL_RenderCopy(window->renderer(), table.Picture(), nullptr, nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(VirtualTable::kWidth) *
                                          VirtualTable::kHeight);
        EXPECT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       VirtualTable::kWidth * 4),
                  0);
        // The window becomes the target again before the texture goes, so later drawing does not
        // depend on a destroyed target.
        SDL_SetRenderTarget(window->renderer(), nullptr);
        SDL_DestroyTexture(target);
        return pixels;
    }

    static std::vector<VirtualTable::Card> Cards() { return {{1, "NightStand", {}, 0}, {2, "Paint", {}, 0}}; }

    // Sums the green byte of one pixel in 101. The sum has no meaning alone and is only compared
    // with that of another picture of the same size.
    static long Brightness(const std::vector<std::uint32_t>& pixels) {
        long sum = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 101) {
            sum += static_cast<long>((pixels[i] >> 8) & 0xffu);
        }
        return sum;
    }
};

TEST_F(VirtualTablePictureTest, AMovedCameraSeesTheTableAfreshAndAStillOneOnlyGetsNewLightAndGrain) {
    VirtualTable moved(window->renderer(), Cards());
    VirtualTable fresh(window->renderer(), Cards());
    moved.Render();
    const auto before = PictureOf(moved);
    moved.view().target = {0.1f, 0.05f};
    moved.view().yaw = 20;
    moved.Render();
    // A table that has only ever seen the new view, at the same frame (the same grain).
    fresh.view() = moved.view();
    // Two renders, because the moved table has also rendered twice; with one, the grain would
    // differ and the exact comparison would fail.
    fresh.Render();
    fresh.Render();
    const auto after = PictureOf(moved);
    EXPECT_EQ(after, PictureOf(fresh));
    EXPECT_NE(after, before);

    // Held still, the torch still lights the table, and the grain moves on.
    const long dim = Brightness(after);
    moved.SetTorch(true);
    moved.Render();
    // At least a fifth brighter: a dim sum of 1000 has to rise above 1200.
    EXPECT_GT(Brightness(PictureOf(moved)), dim * 12 / 10);
    moved.SetTorch(false);
    moved.Render();
    const auto still = PictureOf(moved);
    EXPECT_NE(still, after) << "the grain is read from a new place every frame";
    // New grain may shift the overall brightness by no more than 2 percent, so a dim sum of 1000
    // allows 980 to 1020.
    EXPECT_NEAR(static_cast<double>(Brightness(still)), static_cast<double>(dim), dim * 0.02);
}

TEST_F(VirtualTablePictureTest, ViewsOverTheTablesEdgesSeeTheFloorBeyondIt) {
    VirtualTable table(window->renderer(), Cards());
    for (const float x : {-kTableWidth / 2, kTableWidth / 2}) {
        for (const float z : {-kTableDepth / 2, kTableDepth / 2}) {
            for (const float pitch : {25.0f, 89.0f}) {
                for (const float yaw : {0.0f, 45.0f}) {
                    // The view aims at the corner itself, from 0.3 away, both low over the table
                    // and almost straight down.
                    table.view() = {{x, z}, 0.3f, yaw, pitch};
                    table.Render();
                    const auto picture = PictureOf(table);
                    int floor = 0;
                    int wood = 0;
                    for (std::size_t i = 0; i < picture.size(); i += 37) {
                        const std::uint32_t red = (picture[i] >> 16) & 0xffu;
                        // Red below 40 counts as floor and above 70 as wood. The values between,
                        // such as 55, count as neither, so blurred edges cannot satisfy either
                        // check.
                        floor += red < 40 ? 1 : 0;
                        wood += red > 70 ? 1 : 0;
                    }
                    // Looking at a corner of the table, both it and the floor are in the picture.
                    EXPECT_GT(floor, 100) << x << " " << z << " " << pitch << " " << yaw;
                    EXPECT_GT(wood, 100) << x << " " << z << " " << pitch << " " << yaw;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumora::frontend
