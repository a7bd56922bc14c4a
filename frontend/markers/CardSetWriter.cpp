/*
 * Turns a list of cards into print-ready files: Write makes the folder, sends each card through
 * WritePicture, and once those are on disk lays the same list out again in WriteSheet. Both
 * outputs draw through CardDrawing on a cairo context scaled to millimetres, so a card has the
 * same size in either. Errors travel as strings, where an empty one means success, and the first
 * failure ends the run.
 */
#include "frontend/markers/CardSetWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>

#include "frontend/markers/CardDrawing.h"

namespace lumora::frontend {

namespace {

constexpr double kMmPerInch = 25.4;
// An A4 page in millimetres and the cards' places on it: two across, two down, centred.
constexpr double kPageWidthMm = 210;
constexpr double kPageHeightMm = 297;
constexpr int kAcross = 2;
constexpr int kDown = 2;

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

// Cairo may call this many times for one picture, so each call appends. The closure is the
// std::string whose address WritePicture passes in, and it must live until the encoding is over.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// PNG stores its numbers with the high byte first, whatever the host's order: 11811 (0x2e23) goes
// out as 00 00 2e 23.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
}

// The PNG with a pHYs chunk (pixels per metre) placed right after its header chunk, so that viewers
// and printers take it at its resolution.
std::string WithResolution(const std::string& png, double dotsPerInch) {
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kHeaderChunk = 4 + 4 + 13 + 4;
    // The header chunk's name stands at bytes 12 to 15, after the signature and the chunk's
    // length. Data that is too short or has no such name comes back unchanged, since there is then
    // no known place to insert anything.
    if (png.size() < kSignature + kHeaderChunk || png.compare(kSignature + 4, 4, "IHDR") != 0) {
        return png;
    }
    // At 300 dots per inch this is 300 / 25.4 * 1000 = 11811.02, stored as 11811.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / kMmPerInch * 1000));
    std::string chunk = "pHYs";
    PutBigEndian(chunk, perMetre);
    PutBigEndian(chunk, perMetre);
    chunk.push_back(1);  // the unit is the metre
    // The checksum covers the chunk's name and data but not its length, so it is taken before the
    // length is put in front. The length of 9 counts only the data: two four-byte numbers and the
    // unit byte.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
    std::string framed;
    PutBigEndian(framed, 9);
    framed += chunk;
    PutBigEndian(framed, crc);
    std::string out = png.substr(0, kSignature + kHeaderChunk);
    out += framed;
    out += png.substr(kSignature + kHeaderChunk);
    return out;
}

std::string Status(cairo_status_t status) {
    return cairo_status_to_string(status);
}

}  // namespace

// Rounds to the nearest pixel: 63 mm is 63 / 25.4 * 300 = 744.09, so 744.
int CardSetWriter::Pixels(double millimetres) {
    return static_cast<int>(std::lround(millimetres / kMmPerInch * kDotsPerInch));
}

CardSetWriter::Written CardSetWriter::Write(const std::vector<PrintableCard>& cards,
                                            const std::filesystem::path& folder) const {
    Written written;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The code's message is added only when the system reported an error; a path that exists but
    // is no folder can fail with no code at all.
    if (made || !std::filesystem::is_directory(folder)) {
        written.error = "cannot make the folder " + folder.string() + (made ? ": " + made.message() : "");
        return written;
    }
    for (const PrintableCard& card : cards) {
        const std::filesystem::path file = folder / fmt::format("Marker{:02d}.png", card.id);
        // On failure the result still lists the pictures finished before this one, and its sheet
        // path stays empty. Cards that share an id share a file name, so the later one overwrites
        // the earlier.
        if (std::string error = WritePicture(card, file); !error.empty()) {
            written.error = std::move(error);
            return written;
        }
        written.pictures.push_back(file);
    }
    const std::filesystem::path sheet = folder / kSheetName;
    if (std::string error = WriteSheet(cards, sheet); !error.empty()) {
        written.error = std::move(error);
        return written;
    }
    written.sheet = sheet;
    return written;
}

std::string CardSetWriter::WritePicture(const PrintableCard& card, const std::filesystem::path& file) const {
    const int width = Pixels(CardDrawing::kWidthMm);
    const int height = Pixels(CardDrawing::kHeightMm);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    const double scale = kDotsPerInch / kMmPerInch;
    // From here on one drawing unit is a millimetre, about 11.8 pixels.
    cairo_scale(cr.get(), scale, scale);
    CardDrawing(pictureFolder_).Draw(cr.get(), card, true);
    cairo_surface_flush(surface.get());
    // A cairo context keeps its first error and ignores later calls, so this one check also covers
    // a surface that could not be created.
    if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
        return "cannot draw the card " + card.marker + ": " + Status(status);
    }
    std::string png;
    if (const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), Append, &png);
        status != CAIRO_STATUS_SUCCESS) {
        return "cannot make the picture of " + card.marker + ": " + Status(status);
    }
    png = WithResolution(png, kDotsPerInch);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a full disk shows in the stream's state only
    // after this; the test has to come second.
    out.close();
    if (!out) {
        return "cannot write " + file.string();
    }
    return {};
}

std::string CardSetWriter::WriteSheet(const std::vector<PrintableCard>& cards,
                                      const std::filesystem::path& file) const {
    // PDF surfaces are measured in points, 72 to the inch, so the page becomes about 595.3 by
    // 841.9 points.
    constexpr double kPointsPerMm = 72 / kMmPerInch;
    Surface surface(
        cairo_pdf_surface_create(file.c_str(), kPageWidthMm * kPointsPerMm, kPageHeightMm * kPointsPerMm),
        cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), kPointsPerMm, kPointsPerMm);
    const CardDrawing drawing(pictureFolder_);
    const double marginX = (kPageWidthMm - kAcross * CardDrawing::kWidthMm) / 2;
    const double marginY = (kPageHeightMm - kDown * CardDrawing::kHeightMm) / 2;
    constexpr std::size_t kPerPage = kAcross * kDown;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Slots run left to right, then down. Card 6 has slot 2, which is column 0 of row 1 on the
        // second page.
        const std::size_t slot = i % kPerPage;
        const double x = marginX + static_cast<double>(slot % kAcross) * CardDrawing::kWidthMm;
        const double y = marginY + static_cast<double>(slot / kAcross) * CardDrawing::kHeightMm;
        // The saved state undoes the shift to this card's corner as well as the colour, width and
        // dashes of the cut line, so the next card starts from the page's origin.
        cairo_save(cr.get());
        cairo_translate(cr.get(), x, y);
        drawing.Draw(cr.get(), cards[i], false);
        // The cut line: thin, grey, on the card's edge.
        cairo_set_source_rgb(cr.get(), 0.6, 0.6, 0.6);
        cairo_set_line_width(cr.get(), 0.15);
        const std::array<double, 2> dashes = {1.5, 1.0};
        cairo_set_dash(cr.get(), dashes.data(), static_cast<int>(dashes.size()), 0);
        cairo_rectangle(cr.get(), 0, 0, CardDrawing::kWidthMm, CardDrawing::kHeightMm);
        cairo_stroke(cr.get());
        cairo_restore(cr.get());
        // A page is sent out when its last slot is filled or the cards run out. Five cards give
        // pages after indexes 3 and 4; with eight, both conditions meet at index 7 and no blank
        // page follows.
        if (slot == kPerPage - 1 || i + 1 == cards.size()) {
            cairo_show_page(cr.get());
        }
    }
    // The context is let go before the surface is finished. Finishing writes the end of the PDF,
    // so the status is read only afterwards, when failures to open or write the file are known.
    cr.reset();
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
        return "cannot write " + file.string() + ": " + Status(status);
    }
    return {};
}

}  // namespace lumora::frontend
