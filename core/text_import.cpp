// Decoding outside texts and making their line breaks CR LF.
#include "core/text_import.h"

#include "core/utf8.h"

namespace nuvik {
namespace {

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
    for (std::size_t from = n; from-- > 0;) {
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

}  // namespace

void LineBreakNormalizer::Append(std::string_view piece, std::string& out)
{
    // Runs between line breaks are copied whole.
    while (!piece.empty()) {
        if (pendingCr_) {
            pendingCr_ = false;
            out += "\r\n";
            if (piece.front() == '\n') {
                piece.remove_prefix(1);
                continue;
            }
        }
        const std::size_t brk = piece.find_first_of("\r\n");
        out.append(piece.substr(0, brk));
        if (brk == std::string_view::npos)
            return;
        if (piece[brk] == '\r')
            pendingCr_ = true;
        else
            out += "\r\n";
        piece.remove_prefix(brk + 1);
    }
}

void LineBreakNormalizer::Finish(std::string& out)
{
    if (pendingCr_)
        out += "\r\n";
    pendingCr_ = false;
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
