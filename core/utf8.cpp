// UTF-8 conversion with a fast path for ASCII.
#include "core/utf8.h"

#include <algorithm>
#include <cstring>  // memmove
#if defined(__SSE2__)
#include <emmintrin.h>  // the ASCII test, 16 bytes at a time
#endif

#include "core/simd_level.h"
#include "core/utf8_validation.h"
#include "core/windows1252.h"

namespace nuvik {
namespace {

// The length of the run of ASCII bytes at the start of `s`.
std::size_t AsciiPrefix(std::string_view s)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= s.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        if (const int high = _mm_movemask_epi8(chunk))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
#endif
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

}  // namespace

std::optional<std::uint64_t> Utf8Decoder::Decode(std::string_view piece, std::string& out)
{
    // The decoded text is never longer than the UTF-8 it came from; a
    // separator begun in the last piece may end in this one with one byte
    // and write two.
    const std::size_t start = out.size();
    out.resize(start + piece.size() + 1);
    char* end = out.data() + start;
    const auto bad = Run<true>(piece, end);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return bad;
}

std::optional<std::uint64_t> Utf8Decoder::DecodeInPlace(std::string& text)
{
    // Every character is written no later than where its bytes were read.
    char* end = text.data();
    const auto bad = Run<true>(text, end);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return bad;
}

std::optional<std::uint64_t> Utf8Decoder::Validate(std::string_view piece)
{
    char* none = nullptr;
    const SimdLevel level = ActiveSimdLevel();
    if (level == SimdLevel::Scalar)
        return Run<false>(piece, none);
    // The rest of a character begun in the last piece, byte by byte.
    const std::size_t head = std::min<std::size_t>(static_cast<std::size_t>(pending_), piece.size());
    if (const auto bad = Run<false>(piece.substr(0, head), none))
        return bad;
    // Up to the start of a character that the piece cuts off, in blocks;
    // if a block is wrong, byte by byte again to find the place.
    std::size_t end = piece.size();
    for (std::size_t back = 1; back <= 3 && back <= piece.size() - head; ++back) {
        const auto b = static_cast<unsigned char>(piece[piece.size() - back]);
        if (b < 0x80)
            break;
        if (b >= 0xC0) {
            if (back < (b >= 0xF0 ? 4u : b >= 0xE0 ? 3u : 2u))
                end = piece.size() - back;
            break;
        }
    }
    const std::string_view whole = piece.substr(head, end - head);
    if (IsCompleteUtf8(whole, level))
        offset_ += whole.size();
    else if (const auto bad = Run<false>(whole, none))
        return bad;
    return Run<false>(piece.substr(end), none);
}

template <bool Write>
std::optional<std::uint64_t> Utf8Decoder::Run(std::string_view piece, char*& out)
{
    std::size_t i = 0;
    while (i < piece.size()) {
        if (pending_ == 0) {
            const std::size_t ascii = AsciiPrefix(piece.substr(i));
            if constexpr (Write) {
                std::memmove(out, piece.data() + i, ascii);  // may decode in place
                out += ascii;
            }
            i += ascii;
            if (i == piece.size())
                break;
        }
        const auto b = static_cast<unsigned char>(piece[i]);
        // The common case of German text, a two-byte character, without the state machine.
        if (pending_ == 0 && b >= 0xC2 && b <= 0xDF && i + 1 < piece.size() &&
            (static_cast<unsigned char>(piece[i + 1]) & 0xC0) == 0x80) {
            if constexpr (Write)
                *out++ = Cp1252OfUnicode(static_cast<char32_t>(((b & 0x1F) << 6) | (piece[i + 1] & 0x3F)));
            i += 2;
            continue;
        }
        const std::uint64_t at = offset_ + i;
        ++i;
        if (pending_ == 0) {
            sequenceStart_ = at;
            if (b >= 0xC2 && b <= 0xDF) {
                codePoint_ = b & 0x1F, pending_ = 1, minimum_ = 0x80;
            } else if (b >= 0xE0 && b <= 0xEF) {
                codePoint_ = b & 0x0F, pending_ = 2, minimum_ = 0x800;
            } else if (b >= 0xF0 && b <= 0xF4) {
                codePoint_ = b & 0x07, pending_ = 3, minimum_ = 0x10000;
            } else {
                offset_ += i;
                return at;
            }
            continue;
        }
        if ((b & 0xC0) != 0x80) {
            offset_ += i;
            return sequenceStart_;
        }
        codePoint_ = (codePoint_ << 6) | (b & 0x3F);
        if (--pending_ == 0) {
            if (codePoint_ < minimum_ || codePoint_ > 0x10FFFF || (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF)) {
                offset_ += i;
                return sequenceStart_;
            }
            // A byte order mark at the very start is no part of the text. The
            // line and paragraph separators are line breaks of their own, CR LF,
            // so that a lone CR in front of one stays a break of its own too.
            if constexpr (Write) {
                if (codePoint_ == 0x2028 || codePoint_ == 0x2029) {
                    *out++ = '\r';
                    *out++ = '\n';
                } else if (codePoint_ != 0xFEFF || sequenceStart_ != 0) {
                    *out++ = Cp1252OfUnicode(codePoint_);
                }
            }
        }
    }
    offset_ += piece.size();
    return std::nullopt;
}

std::optional<std::uint64_t> Utf8Decoder::Finish() const
{
    if (pending_ != 0)
        return sequenceStart_;
    return std::nullopt;
}

void AppendUtf8(std::string_view cp1252, std::string& out)
{
    while (!cp1252.empty()) {
        const std::size_t ascii = AsciiPrefix(cp1252);
        out.append(cp1252.data(), ascii);
        cp1252.remove_prefix(ascii);
        if (cp1252.empty())
            break;
        const auto b = static_cast<unsigned char>(cp1252.front());
        cp1252.remove_prefix(1);
        const char32_t cp = UnicodeOfCp1252(b);
        if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
}

}  // namespace nuvik
