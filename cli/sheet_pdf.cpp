// The worksheet on cairo's PDF surface: millimetres scaled to points, the faces found by fontconfig.
#include "cli/sheet_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string_view>

#include "core/utf8.h"

#include "cli/input_source.h"

namespace nuvik::cli {
namespace {

// Draws a Worksheet with cairo and returns the PDF as a string. WorksheetPdf first gets its faces
// from FaceOf, then opens a surface that streams into the string through Append, and lets DrawCell
// draw each cell. The context is scaled by this factor, so positions and widths are in
// millimetres; an A4 width of 210 becomes about 595.28 points. Cairo keeps its first error, so the
// status is read once after drawing and once after finishing. ReleaseFaces may run only when the
// cairo objects are gone.
constexpr double PointsPerMm = 72.0 / 25.4;

// unique_ptr does not call its deleter on null, so a match that found nothing needs no test here.
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FaceFree {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The Liberation face of a role, as fontconfig finds it; only that family, in that weight and slant.
std::unique_ptr<cairo_font_face_t, FaceFree> FaceOf(FontRole role)
{
    const SheetFace face = FaceOfRole(role);
    const std::string family(face.standIn);
    const std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configuration's rules and then the defaults have to be filled in before FcFontMatch is
    // asked.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Gives the nearest font installed, not necessarily the one asked for; hence the comparison
    // below.
    const std::unique_ptr<FcPattern, PatternFree> match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* found = nullptr;
    int weight = 0, slant = 0;
    const std::string name = family + (face.bold ? " Bold" : "") + (face.italic ? " Italic" : "");
    // The order matters: match is tested before it is read, and found is set before it is
    // compared. Bold is 200 in fontconfig, so a semibold of 180 counts as not bold; any slant but
    // roman counts as italic.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
        family != reinterpret_cast<const char*>(found) ||
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
        (weight >= FC_WEIGHT_BOLD) != face.bold ||
        FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant) != FcResultMatch ||
        (slant != FC_SLANT_ROMAN) != face.italic)
        throw CommandError{"die Schrift " + name + " fehlt (Paket fonts-liberation2)", 1};
    // The face does not depend on match, which is freed on return.
    std::unique_ptr<cairo_font_face_t, FaceFree> made(cairo_ft_font_face_create_for_pattern(match.get()));
    // Cairo reports failure through an error object instead of null, so the status is what tells.
    if (cairo_font_face_status(made.get()) != CAIRO_STATUS_SUCCESS)
        throw CommandError{"die Schrift " + name + " kann nicht geladen werden", 1};
    return made;
}

// Cairo's write callback: the closure is the string of WorksheetPdf, and the document arrives in
// pieces, in order.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string Utf8(std::string_view cp1252)
{
    std::string utf8;
    AppendUtf8(cp1252, utf8);
    return utf8;
}

// Expects the context as WorksheetPdf set it up: millimetres, black, the frame's line width. The
// frame comes first, so a blank cell still gets its box or line.
void DrawCell(cairo_t* cr, const SheetCell& cell, cairo_font_face_t* face)
{
    switch (cell.frame) {
    case CellFrame::None: break;
    case CellFrame::Box:
        cairo_rectangle(cr, cell.x, cell.y, cell.width, cell.height);
        cairo_stroke(cr);
        break;
    case CellFrame::Underline:
        cairo_move_to(cr, cell.x, cell.y + cell.height);
        cairo_line_to(cr, cell.x + cell.width, cell.y + cell.height);
        cairo_stroke(cr);
        break;
    }
    if (cell.text.find_first_not_of(' ') == std::string::npos)
        return;  // a blank draws nothing
    const std::string text = Utf8(cell.text);
    cairo_set_font_face(cr, face);
    // The size is in points but the context scales again: 12 points become 4.23 mm here and 12
    // points on the page.
    cairo_set_font_size(cr, cell.size / PointsPerMm);
    cairo_font_extents_t font;
    // The font's own height, not that of the letters, keeps the baseline equal in cells of one
    // height and font.
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double x = cell.x + TextInset;
    if (cell.align == CellAlign::Centre)
        x = cell.x + (cell.width - extents.x_advance) / 2;
    else if (cell.align == CellAlign::Right)
        x = cell.x + cell.width - TextInset - extents.x_advance;
    // Cairo places text by its baseline. With a height of 10, ascent 4 and descent 1 it lies 2.5 +
    // 4 = 6.5 below the cell's top.
    cairo_move_to(cr, x, cell.y + (cell.height - (font.ascent + font.descent)) / 2 + font.ascent);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

std::string WorksheetPdf(const Worksheet& sheet)
{
    // Indexed by the role's numeric value, so the order must match FontRole. A missing face throws
    // here, before anything is drawn.
    const std::unique_ptr<cairo_font_face_t, FaceFree> faces[] = {FaceOf(FontRole::Heading), FaceOf(FontRole::Body),
                                                                  FaceOf(FontRole::Code), FaceOf(FontRole::Table)};
    const auto faceOf = [&](FontRole role) { return faces[static_cast<int>(role)].get(); };

    // Declared before the surface, so that it is destroyed after it: the surface may still write
    // into it when an exception unwinds.
    std::string pdf;
    const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_pdf_surface_create_for_stream(
        Append, &pdf, sheet.size.width * PointsPerMm, sheet.size.height * PointsPerMm));
    // The literals are Windows-1252 (\x96 is the dash, \xF6 the ö), while the metadata takes
    // UTF-8.
    const std::string title = Utf8(sheet.kind == SheetKind::Exercise ? "NUVIK-Codierung \x96 Arbeitsblatt"
                                                                     : "NUVIK-Codierung \x96 L\xF6sung");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "nuvik sheet");
    {
        const std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), PointsPerMm, PointsPerMm);
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_set_line_width(cr.get(), FrameWidth);
        for (const SheetPage& page : sheet.pages) {
            for (const SheetRow& row : page.rows)
                for (const SheetCell& cell : row.cells)
                    DrawCell(cr.get(), cell, faceOf(cell.font));
            // Ends the page, the last one too. Scale, colour and line width carry over to the
            // next.
            cairo_show_page(cr.get());
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw CommandError{std::string("das PDF kann nicht gezeichnet werden: ") +
                                   cairo_status_to_string(cairo_status(cr.get())),
                               1};
    }
    // Writes the rest of the document through Append; before this the string is not a complete
    // PDF.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw CommandError{std::string("das PDF kann nicht geschrieben werden: ") +
                               cairo_status_to_string(cairo_surface_status(surface.get())),
                           1};
    return pdf;
}

// Cairo's caches go first because they can still hold fontconfig's patterns; FcFini then frees
// fontconfig's own data.
void ReleaseFaces()
{
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace nuvik::cli
