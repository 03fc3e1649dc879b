// Text conversion at the page's boundary, on the core's own Windows-1252 to UTF-8 writer.
#include "components/web/web_text.h"

#include "core/text_import.h"
#include "core/utf8.h"
#include "core/windows1252.h"

namespace vcl::web {

std::string Utf8OfCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    nuvik::AppendUtf8(bytes, out);
    return out;
}

std::string ShownLine(std::string_view bytes)
{
    // The middle dot is a Windows-1252 byte itself, so the line is mapped before it is converted.
    std::string shown(bytes);
    for (char& b : shown) {
        const char32_t c = nuvik::UnicodeOfCp1252(static_cast<unsigned char>(b));
        if (c == U'\t')
            b = ' ';
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            b = '\xB7';
    }
    return Utf8OfCp1252(shown);
}

std::string BoxTextOfCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Line by line: CR LF, or a lone CR or LF, becomes one LF.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        nuvik::AppendUtf8(bytes.substr(0, end), out);
        if (end == std::string_view::npos)
            break;
        out += '\n';
        const std::size_t next =
            bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
        bytes.remove_prefix(next);
    }
    return out;
}

std::string Cp1252OfBoxText(std::string_view utf8) { return nuvik::ImportUtf8Text(utf8); }

}  // namespace vcl::web
