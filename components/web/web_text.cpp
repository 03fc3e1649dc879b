// Text conversion at the page's boundary, on the core's own Windows-1252 to UTF-8 writer.
#include "components/web/web_text.h"

#include "core/text_import.h"
#include "core/utf8.h"

namespace components::web {

std::string Utf8OfCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    nuvik::AppendUtf8(bytes, out);
    return out;
}

std::string Cp1252OfBoxText(std::string_view utf8) { return nuvik::ImportUtf8Text(utf8); }

}  // namespace components::web
