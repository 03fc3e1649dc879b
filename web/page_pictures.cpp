// Writes the window's pictures for the page's style sheet when the page is built: every button's
// glyph, enabled and disabled, and the icon, each a custom property named by its pixels
// (PictureProperty) and holding the picture as SVG data, where the page's views look for it.
//   page_pictures CSS-FILE
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "components/bit_button.h"
#include "components/platform.h"

#include "components/web/style_pictures.h"

#include "ui/nuvikcode_unit.h"

namespace {

using namespace vcl;
using namespace vcl::web;

void Add(std::map<std::string, std::string>& declarations, const RgbaImage& image)
{
    if (image.width > 0)
        declarations.emplace(PictureProperty(image), PictureDeclaration(image));
}

void AddGlyphs(std::map<std::string, std::string>& declarations, const TWinControl& parent)
{
    for (const auto& child : parent.Controls()) {
        if (const auto* button = dynamic_cast<const TBitBtn*>(child.get())) {
            const GlyphPictures pictures = GlyphPicturesOf(button->Glyph);
            Add(declarations, pictures.enabled);
            Add(declarations, pictures.disabled);
        }
        if (const auto* inner = dynamic_cast<const TWinControl*>(child.get()))
            AddGlyphs(declarations, *inner);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: page_pictures CSS-DATEI\n");
        return 2;
    }
    // The window as the page builds it, with no views: its design holds the pictures.
    TApplication application(std::make_unique<HeadlessPlatform>(), "nuvikcode_project");
    application.CreateForm(nuvikcode_unit::Form1);
    std::map<std::string, std::string> declarations;  // by property, each picture once
    Add(declarations, DecodeXpm(nuvikcode_unit::Form1->Icon));
    AddGlyphs(declarations, *nuvikcode_unit::Form1);

    std::ofstream out(argv[1], std::ios::binary);
    out << "  :root {\n";
    for (const auto& [property, declaration] : declarations)
        out << "    " << declaration << "\n";
    out << "  }\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "page_pictures: %s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    return 0;
}
