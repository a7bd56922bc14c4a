/*
 * Answers whether one cell of a card's code is black. The grids come from the apriltag library's
 * tag36h11 family, are built at the first lookup and are kept for the rest of the run, so later
 * lookups are plain indexing.
 */
#include "frontend/camera/TagCode.h"

#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>

#include <array>
#include <cstdint>
#include <memory>

namespace lumora::frontend {

namespace {

using Grid = std::array<std::array<bool, TagCode::kCells>, TagCode::kCells>;

// The cells of every code in the set, read once from the tag family's own table.
const std::array<Grid, TagCode::kIds>& Grids() {
    // A function-local static is initialised once, even when two threads make the first call
    // together.
    static const std::array<Grid, TagCode::kIds> grids = [] {
        std::unique_ptr<apriltag_family_t, void (*)(apriltag_family_t*)> family(tag36h11_create(),
                                                                                tag36h11_destroy);
        std::array<Grid, TagCode::kIds> made{};
        // With a total width of 10 and 8 at the black border this gives 1, the width of the white
        // ring. That ring stays false from the value-initialised array.
        const int border = (family->total_width - family->width_at_border) / 2;
        for (int id = 0; id < TagCode::kIds; ++id) {
            Grid& grid = made[static_cast<std::size_t>(id)];
            const int last = TagCode::kCells - 1 - border;
            for (int row = border; row <= last; ++row) {
                for (int column = border; column <= last; ++column) {
                    grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                        row == border || row == last || column == border || column == last;
                }
            }
            const std::uint64_t code = family->codes[id];
            for (std::uint32_t bit = 0; bit < family->nbits; ++bit) {
                // The first bit is the highest one: of 36 bits, bit 0 is read with a shift of 35.
                // A set bit means white, so the grid stores its opposite.
                const bool white = ((code >> (family->nbits - 1 - bit)) & 1u) != 0;
                // Bit positions count from the corner of the black square, so the border shifts
                // them past the white ring.
                const int row = border + static_cast<int>(family->bit_y[bit]);
                const int column = border + static_cast<int>(family->bit_x[bit]);
                grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = !white;
            }
        }
        return made;
    }();
    return grids;
}

}  // namespace

bool TagCode::Black(int id, int row, int column) {
    if (id < 0 || id >= kIds || row < 0 || row >= kCells || column < 0 || column >= kCells) {
        return false;
    }
    return Grids()[static_cast<std::size_t>(id)][static_cast<std::size_t>(row)]
                  [static_cast<std::size_t>(column)];
}

}  // namespace lumora::frontend
