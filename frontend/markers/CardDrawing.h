#pragma once
// How a printable card looks, drawn with cairo in millimetres: the card's code at the top (tag36h11,
// 10 x 10 cells, its white quiet ring included), the place's name, the place's picture when there
// is one, and the printed side of the code's black square, which is the size the game assumes when
// it works out a card's distance, so that poses come out in metres.

#include <cairo.h>

#include <string>

#include "frontend/camera/TagCode.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/markers/PrintableCard.h"

namespace lumora::frontend {

class CardDrawing {
  public:
    static constexpr double kWidthMm = 100;
    static constexpr double kHeightMm = 140;
    // The black square is the virtual table's card size; a cell is an eighth of it.
    static constexpr double kBlackSquareMm = VirtualTable::kCardSize * 1000.0;
    static constexpr double kCellMm = kBlackSquareMm / TagCode::kBlackCells;
    // Where the code's top-left cell (of the quiet ring) lies on the card.
    static constexpr double kCodeLeftMm = (kWidthMm - TagCode::kCells * kCellMm) / 2;
    static constexpr double kCodeTopMm = 0;

    // Pictures are read from `<pictureFolder>/<name>.png`.
    explicit CardDrawing(std::string pictureFolder) : pictureFolder_(std::move(pictureFolder)) {}

    // Draws `card` with its top-left corner at the origin of the context's user space, one unit a
    // millimetre. The code's cells are drawn without smoothing when `crisp` (for pixel pictures).
    void Draw(cairo_t* cr, const PrintableCard& card, bool crisp) const;

    // "Black square 8 cm: print at actual size (100 %)".
    static std::string SideNote();

  private:
    void DrawPicture(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const;

    std::string pictureFolder_;
};

}  // namespace lumora::frontend
