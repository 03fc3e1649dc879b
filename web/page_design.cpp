// Writes what the page takes from the window's design when it is built: the pictures for its
// style sheet (every button's glyph, enabled and disabled, and the icon, each a custom property
// named by its pixels and holding the picture as SVG data, where the page's views look for it),
// and the faces the page waits for before it starts, so that the text boxes measure the faces
// they draw with, and the icon's pixels, from which the build makes the web app's icons; and the
// characters of the texts drawn in the heading face, the only face that draws no text of the user
// (the labels of the design and the headings of the worksheets), which the page's copy of that
// face carries alone.
//   page_design CSS-FILE FACES-FILE ICON.pam HEADING-CHARACTERS-FILE
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/bit_encoder.h"
#include "core/symbol_tally.h"
#include "core/windows1252.h"
#include "core/worksheet.h"

#include "components/bit_button.h"
#include "components/control_visitor.h"
#include "components/font_faces.h"
#include "components/headless_platform.h"

#include "components/web/css_values.h"
#include "components/web/style_pictures.h"

#include "ui/nuvikcode_unit.h"

namespace {

using namespace components;
using namespace components::web;

void Add(std::map<std::string, std::string>& declarations, const RgbaImage& image)
{
    if (image.width > 0)
        declarations.emplace(PictureProperty(image), PictureDeclaration(image));
}

// A JSON string of a CSS font, which holds no quotation marks but single ones, and no backslash.
std::string Quoted(const std::string& font) { return '"' + font + '"'; }

void AddCharacters(std::string_view cp1252, std::set<char16_t>& characters)
{
    for (const char c : cp1252)
        characters.insert(nuvik::UnicodeOfCp1252(static_cast<unsigned char>(c)));
}

bool InHeadingFace(const TFont& font)
{
    for (const FaceSubstitute& face : MetricCompatibleFaces)
        if (face.designed == font.Name)
            return face.standIn == nuvik::FaceOfRole(nuvik::FontRole::Heading).standIn;
    return false;
}

// The captions of the window's controls of class C drawn in the heading face.
template <class C>
void AddCaptionsInHeadingFace(std::set<char16_t>& characters)
{
    for (const C* control : ControlsOfClass<C>(*nuvikcode_unit::Form1))
        if (InHeadingFace(control->Font()))
            AddCharacters(control->Caption(), characters);
}

// The worksheets' texts in the heading face, of both kinds: they hold none of the user's text.
void AddSheetHeadings(std::set<char16_t>& characters)
{
    const std::string symbols = "A";
    std::string code;
    nuvik::EncodeText(symbols, symbols.size(), code, {});
    nuvik::SymbolCounters counts{};
    nuvik::CountSymbols(symbols, symbols.size(), counts);
    for (const nuvik::SheetKind kind : {nuvik::SheetKind::Exercise, nuvik::SheetKind::Solution})
        for (const nuvik::SheetPage& page : nuvik::MakeWorksheet(symbols, code, counts, kind, nuvik::Paper::A4).pages)
            for (const nuvik::SheetRow& row : page.rows)
                for (const nuvik::SheetCell& cell : row.cells)
                    if (cell.font == nuvik::FontRole::Heading)
                        AddCharacters(cell.text, characters);
}

bool Write(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::fprintf(stderr, "page_design: %s kann nicht geschrieben werden\n", path);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: page_design CSS-DATEI SCHRIFTEN-DATEI ICON.pam UEBERSCHRIFT-ZEICHEN-DATEI\n");
        return 2;
    }
    // The window as the page builds it, with no views: its design holds the pictures and fonts.
    TApplication application(std::make_unique<HeadlessPlatform>(), "nuvikcode_project");
    application.CreateForm(nuvikcode_unit::Form1);
    std::map<std::string, std::string> declarations;  // by property, each picture once
    std::set<std::string> faces{CssFont(nuvikcode_unit::Form1->Font())};
    const RgbaImage icon = DecodeXpm(nuvikcode_unit::Form1->Icon);
    Add(declarations, icon);
    ForEachControl(*nuvikcode_unit::Form1, [&faces](TControl& c) { faces.insert(CssFont(c.Font())); });
    std::set<char16_t> headingCharacters;
    AddCaptionsInHeadingFace<TStaticText>(headingCharacters);
    AddCaptionsInHeadingFace<TGroupBox>(headingCharacters);
    AddCaptionsInHeadingFace<TBitBtn>(headingCharacters);
    AddSheetHeadings(headingCharacters);
    for (const TBitBtn* button : ControlsOfClass<TBitBtn>(*nuvikcode_unit::Form1)) {
        const GlyphPictures pictures = GlyphPicturesOf(button->Glyph);
        Add(declarations, pictures.enabled);
        Add(declarations, pictures.disabled);
    }

    std::string css = "  :root {\n    " + BoxGeometryCss() + "\n";
    for (const auto& [property, declaration] : declarations)
        css += "    " + declaration + "\n";
    css += "  }\n";
    std::string json = "[";
    for (const std::string& face : faces)
        json += (json.size() > 1 ? ", " : "") + Quoted(face);
    json += "]";
    // The icon as a netpbm PAM, which needs no library to write or to read.
    std::string pam = "P7\nWIDTH " + std::to_string(icon.width) + "\nHEIGHT " + std::to_string(icon.height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    pam.append(icon.pixels.begin(), icon.pixels.end());
    std::string characters;  // as hexadecimal code points, one a line
    for (const char16_t c : headingCharacters) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X\n", static_cast<unsigned>(c));
        characters += hex;
    }
    return Write(argv[1], css) && Write(argv[2], json) && Write(argv[3], pam) && Write(argv[4], characters) ? 0 : 1;
}
