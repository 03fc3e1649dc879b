// Decoding outside texts and making their line breaks CR LF.
#include "core/text_import.h"

#include "core/utf8.h"

namespace nuvik {

// Lone LF and lone CR become CR LF in place: the text grows by one byte for
// each, filled in from the end.
void MakeCrLf(std::string& text)
{
    std::size_t lone = 0;
    const std::size_t n = text.size();
    for (std::size_t i = text.find_first_of("\r\n"); i != std::string::npos; i = text.find_first_of("\r\n", i + 1)) {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        else
            ++lone;
    }
    if (lone == 0)
        return;
    text.resize(n + lone);
    char* p = text.data();
    std::size_t to = n + lone;
    // Once every lone break is widened, the text in front of them is in its place.
    for (std::size_t from = n; to > from && from-- > 0;) {
        const char c = p[from];
        if (c == '\n') {
            p[--to] = '\n';
            p[--to] = '\r';
            if (from > 0 && p[from - 1] == '\r')
                --from;  // a CR LF as it was
        } else if (c == '\r') {
            p[--to] = '\n';  // a lone CR: a CR LF after it would have been met first
            p[--to] = '\r';
        } else {
            p[--to] = c;
        }
    }
}

std::string ImportText(std::string bytes)
{
    Utf8Decoder check;
    if (!check.Validate(bytes) && !check.Finish())
        Utf8Decoder().DecodeInPlace(bytes);
    // Otherwise not UTF-8: Windows-1252 as it stands.
    MakeCrLf(bytes);
    return bytes;
}

std::string ImportUtf8Text(std::string_view utf8)
{
    std::string text(utf8);
    Utf8Decoder().DecodeInPlace(text);  // an invalid sequence ends the text there
    MakeCrLf(text);
    return text;
}

}  // namespace nuvik
