// Writes the window's pictures into the page's folder when the page is built: every button's glyph,
// enabled and disabled, and the icon, each an SVG file named by its pixels (PictureFile), where the
// page's views look for them.
//   page_pictures FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "components/bit_button.h"
#include "components/platform.h"
#include "components/web/picture_files.h"
#include "ui/nuvikcode_unit.h"

namespace {

using namespace vcl;
using namespace vcl::web;

std::set<std::string> written;

bool Write(const std::string& folder, const RgbaImage& image)
{
    if (image.width == 0)
        return true;
    const std::string file = PictureFile(image);
    if (!written.insert(file).second)
        return true;
    const std::filesystem::path path = std::filesystem::path(folder) / file;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << SvgOf(image);
    out.close();
    if (!out) {
        std::fprintf(stderr, "page_pictures: %s kann nicht geschrieben werden\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteGlyphs(const std::string& folder, const TWinControl& parent)
{
    for (const auto& child : parent.Controls()) {
        if (const auto* button = dynamic_cast<const TBitBtn*>(child.get())) {
            const GlyphPictures pictures = GlyphPicturesOf(button->Glyph);
            if (!Write(folder, pictures.enabled) || !Write(folder, pictures.disabled))
                return false;
        }
        if (const auto* inner = dynamic_cast<const TWinControl*>(child.get()); inner && !WriteGlyphs(folder, *inner))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: page_pictures ORDNER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The window as the page builds it, with no views: its design holds the pictures.
    TApplication application(std::make_unique<HeadlessPlatform>(), "nuvikcode_project");
    application.CreateForm(nuvikcode_unit::Form1);
    const TForm& form = *nuvikcode_unit::Form1;
    return Write(folder, DecodeXpm(form.Icon)) && WriteGlyphs(folder, form) ? 0 : 1;
}
