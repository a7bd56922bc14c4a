/*
 * Paints one printable card through cairo, working in millimetres from the card's top-left corner.
 * Draw goes from top to bottom: white ground, code cells, place name, optional picture, then two
 * lines of small print. Positions below the code are measured from its bottom edge, while the
 * small print is measured from the card's lower edge. Missing fonts or pictures do not stop the
 * drawing: fonts fall back to system families and an unreadable picture is left out.
 */
#include "frontend/markers/CardDrawing.h"

#include <cairo-ft.h>
#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

#include "frontend/text/TextRenderer.h"

namespace lumora::frontend {

namespace {

struct Fonts {
    cairo_font_face_t* title = nullptr;
    cairo_font_face_t* text = nullptr;
};

// The card's faces, the player's own Noto fonts opened by path (not looked up through fontconfig).
// They are opened once and kept for the life of the program: cairo keeps faces in its caches
// beyond any one drawing, so they must outlive every drawing.
const Fonts& CardFonts() {
    // A function-local static, so the lambda runs on the first call only and later calls reuse its
    // result, failed opens included.
    static const Fonts fonts = [] {
        // Static because the faces depend on the library, which therefore must not go away before
        // them.
        static FT_Library library = nullptr;
        Fonts made;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            // Both faces are still null here, which makes UseFont choose system fonts.
            return made;
        }
        const auto open = [](const std::string& path) -> cairo_font_face_t* {
            FT_Face face = nullptr;
            if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
                return nullptr;
            }
            cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
            static const cairo_user_data_key_t kFace{};
            // Ties the FreeType face to the cairo face: cairo runs the callback when it lets go of
            // the font, and not before. If attaching fails the callback will not run, so the face
            // is released by hand, after the font that uses it. The address of kFace serves as the
            // key.
            if (cairo_font_face_set_user_data(font, &kFace, face, [](void* done) {
                    FT_Done_Face(static_cast<FT_Face>(done));
                }) != CAIRO_STATUS_SUCCESS) {
                cairo_font_face_destroy(font);
                FT_Done_Face(face);
                return nullptr;
            }
            return font;
        };
        const std::string folder = TextRenderer::kLatinFolder;
        made.title = open(folder + "/NotoSerif-Bold.ttf");
        made.text = open(folder + "/NotoSans-Regular.ttf");
        return made;
    }();
    return fonts;
}

// The face if it was opened, else the closest the system has.
void UseFont(cairo_t* cr, cairo_font_face_t* face, const char* family, cairo_font_weight_t weight) {
    if (face != nullptr) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, weight);
    }
}

void Centred(cairo_t* cr, const std::string& text, double centreX, double baseline) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centres the visible ink, not the advance. With a width of 20 and a bearing of 1 around 50,
    // the pen starts at 39 and the ink covers 40 to 60.
    cairo_move_to(cr, centreX - extents.width / 2 - extents.x_bearing, baseline);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

std::string CardDrawing::SideNote() {
    // The g format drops trailing zeros, so 80 mm reads "8 cm".
    return fmt::format("Black square {:g} cm: print at actual size (100 %)", kBlackSquareMm / 10);
}

void CardDrawing::Draw(cairo_t* cr, const PrintableCard& card, bool crisp) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, kWidthMm, kHeightMm);
    cairo_fill(cr);

    // The code's black cells as one path, so that neighbouring cells show no seam between them.
    cairo_save(cr);
    // Set inside its own save and restore, so the text and picture that follow are still smoothed.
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

    // With an 8 cm black square a cell is 10 mm and the ten rows end at 100 mm. The name's
    // baseline is then at 108.5, the picture box spans 111.5 to 128.5, and the small print sits at
    // 133.8 and 137.6.
    const double codeBottom = kCodeTopMm + TagCode::kCells * kCellMm;
    cairo_set_source_rgb(cr, 0.1, 0.08, 0.06);
    UseFont(cr, CardFonts().title, "serif", CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 7.5);
    Centred(cr, card.place, kWidthMm / 2, codeBottom + 8.5);

    if (!card.picture.empty()) {
        DrawPicture(cr, card.picture, 20, codeBottom + 11.5, kWidthMm - 40, 17);
    }

    UseFont(cr, CardFonts().text, "sans-serif", CAIRO_FONT_WEIGHT_NORMAL);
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
    // Cairo reports a failed load through the surface's status, not a null pointer, so the surface
    // is owned and destroyed in either case.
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
    // Moved before scaling, so the offset is in millimetres; afterwards one unit is one picture
    // pixel. A 600 x 200 picture in the 60 x 17 box gets the scale min(0.1, 0.085) = 0.085,
    // becomes 51 x 17 and shifts right by 4.5.
    cairo_translate(cr, x + (w - pw * scale) / 2, y + (h - ph * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace lumora::frontend
