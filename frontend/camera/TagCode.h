#pragma once
// The printed code of a game card: a tag36h11 AprilTag, 10 x 10 cells. The outer ring is white,
// the next ring black, and the 6 x 6 cells inside carry the tag's id. The virtual table, the
// printable card set and the detector's tests all draw a card's code from here.

namespace lumora::frontend {

class TagCode {
  public:
    // Cells along a side of the whole code, its white quiet ring included.
    static constexpr int kCells = 10;
    // Cells along a side of the black square a detector finds (the printed, measured side).
    static constexpr int kBlackCells = 8;
    // The game set uses ids 0 to 16.
    static constexpr int kIds = 17;

    // Whether cell (row, column) of the code of `id` is black; row 0 is the top.
    static bool Black(int id, int row, int column);
};

}  // namespace lumora::frontend
