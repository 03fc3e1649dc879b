// Text conversion at the page's boundary.
#include "components/web/web_text.h"

#include "core/text_import.h"
#include "core/windows1252.h"

namespace vcl::web {
namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Decode(char b) { return nuvik::UnicodeOfCp1252(static_cast<unsigned char>(b)); }

}  // namespace

std::string Utf8OfCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char b : bytes)
        AppendUtf8(out, Decode(b));
    return out;
}

std::string ShownLine(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + 8);
    for (char b : bytes) {
        const char32_t c = Decode(b);
        if (c == U'\t')
            out += ' ';
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            AppendUtf8(out, U'\u00B7');
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::string BoxTextOfCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += '\n';
        } else {
            AppendUtf8(out, Decode(bytes[i]));
        }
    }
    return out;
}

std::string Cp1252OfBoxText(std::string_view utf8) { return nuvik::ImportUtf8Text(utf8); }

}  // namespace vcl::web
