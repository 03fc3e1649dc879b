// Decoding outside texts and making their line breaks CR LF.
#include "core/text_import.h"

#include "core/utf8.h"

namespace nuvik {
namespace {

std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    LineBreakNormalizer lines;
    lines.Append(text, out);
    lines.Finish(out);
    return out;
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

std::string ImportText(std::string_view bytes)
{
    Utf8Decoder check;
    if (check.Validate(bytes) || check.Finish())
        return WithCrLf(bytes);  // not UTF-8: Windows-1252 as it stands
    return ImportUtf8Text(bytes);
}

std::string ImportUtf8Text(std::string_view utf8)
{
    std::string decoded;
    Utf8Decoder().Decode(utf8, decoded);  // an invalid sequence ends the text there
    return WithCrLf(decoded);
}

}  // namespace nuvik
