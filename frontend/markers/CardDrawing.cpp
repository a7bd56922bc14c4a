#include "frontend/markers/CardDrawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace lumora::frontend {

namespace {

void Centred(cairo_t* cr, const std::string& text, double centreX, double baseline) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, centreX - extents.width / 2 - extents.x_bearing, baseline);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

std::string CardDrawing::SideNote() {
    return fmt::format("Black square {:g} cm: print at actual size (100 %)", kBlackSquareMm / 10);
}

void CardDrawing::Draw(cairo_t* cr, const PrintableCard& card, bool crisp) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, kWidthMm, kHeightMm);
    cairo_fill(cr);

    // The code's black cells as one path, so that neighbouring cells show no seam between them.
    cairo_save(cr);
    if (crisp) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    }
    for (int row = 0; row < TagCode::kCells; ++row) {
        for (int column = 0; column < TagCode::kCells; ++column) {
            if (TagCode::Black(card.id, row, column)) {
                cairo_rectangle(cr, kCodeLeftMm + column * kCellMm, kCodeTopMm + row * kCellMm, kCellMm,
                                kCellMm);
            }
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);

    const double codeBottom = kCodeTopMm + TagCode::kCells * kCellMm;
    cairo_set_source_rgb(cr, 0.1, 0.08, 0.06);
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 7.5);
    Centred(cr, card.place, kWidthMm / 2, codeBottom + 8.5);

    if (!card.picture.empty()) {
        DrawPicture(cr, card.picture, 20, codeBottom + 11.5, kWidthMm - 40, 17);
    }

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 3.2);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    Centred(cr, SideNote(), kWidthMm / 2, kHeightMm - 6.2);
    cairo_set_font_size(cr, 2.6);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    Centred(cr, fmt::format("{}  ·  marker {}  ·  tag36h11", card.marker, card.id), kWidthMm / 2,
            kHeightMm - 2.4);
    cairo_restore(cr);
}

void CardDrawing::DrawPicture(cairo_t* cr, const std::string& name, double x, double y, double w,
                              double h) const {
    const std::string path = pictureFolder_ + "/" + name + ".png";
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> picture(
        cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    const int pw = cairo_image_surface_get_width(picture.get());
    const int ph = cairo_image_surface_get_height(picture.get());
    if (pw <= 0 || ph <= 0) {
        return;
    }
    // Fitted into the box, keeping its aspect, centred.
    const double scale = std::min(w / pw, h / ph);
    cairo_save(cr);
    cairo_translate(cr, x + (w - pw * scale) / 2, y + (h - ph * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace lumora::frontend
