// Reading a code: the dispatch to the scalar, SSE2 and AVX2 paths, and the exact reading for messages.
#include "cli/code_reading.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdio>

#include "core/utf8.h"
#include "core/windows1252.h"

#include "cli/code_kernels.h"

namespace nuvik::cli {

#if defined(NUVIK_HAVE_AVX2_KERNELS)
// Declared here by hand and called only from the switches below, behind the same macro, so a build
// that leaves it undefined refers to neither function.
bool CheckCodeBytesAvx2(const char* p, std::size_t n, std::uint64_t& bits);
char* WriteCodeAvx2(const char* p, std::size_t n, CodeState& state, CodeOutput output, char* out);
#endif

namespace {

// The UTF-8 byte order mark, which may open a code.
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

#if defined(__SSE2__)
// The lane set that CheckFast and WriteFast take as a template parameter; all they ask of it is
// Classify.
struct Sse2Lanes {
    static __m128i Eq(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
    // Moves the 16 result bits of vector k to their place in the 64-bit mask: byte 3 of vector 2
    // becomes bit 35. The value is widened before the shift because k = 2 and 3 shift by 32 and
    // 48.
    static std::uint64_t Bits(__m128i v, int k)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(v))) << (16 * k);
    }

    // Reads exactly 64 bytes from p, which needs no alignment; the callers make sure that many are
    // left.
    static Masks64 Classify(const char* p)
    {
        Masks64 m{0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i one = Eq(v, '1');
            m.digit |= Bits(_mm_or_si128(Eq(v, '0'), one), k);
            m.one |= Bits(one, k);
            m.blank |= Bits(Eq(v, ' '), k);
            m.space |= Bits(_mm_or_si128(_mm_or_si128(Eq(v, '\t'), Eq(v, '\r')), Eq(v, '\n')), k);
        }
        return m;
    }
};
#endif

}  // namespace

// A level whose kernels are not compiled in falls to the scalar default. `bits` is added to, not
// reset, so it can run over several pieces; after a false result it may hold a partial count.
bool CheckCodeBytes(std::string_view bytes, std::uint64_t& bits, SimdLevel level)
{
    switch (level) {
#if defined(NUVIK_HAVE_AVX2_KERNELS)
    case SimdLevel::Avx2: return CheckCodeBytesAvx2(bytes.data(), bytes.size(), bits);
#endif
#if defined(__SSE2__)
    case SimdLevel::Sse2: return CheckFast<Sse2Lanes>(bytes.data(), bytes.size(), bits);
#endif
    default: return CheckScalar(bytes.data(), bytes.size(), bits);
    }
}

// The bytes must have passed CheckCodeBytes: the writing takes everything but 0 and 1 for a
// separator and reports no error. `state` carries a symbol split between two pieces, so the same
// object must go with each piece in order.
char* WriteCode(std::string_view bytes, CodeState& state, CodeOutput output, char* out, SimdLevel level)
{
    switch (level) {
#if defined(NUVIK_HAVE_AVX2_KERNELS)
    case SimdLevel::Avx2: return WriteCodeAvx2(bytes.data(), bytes.size(), state, output, out);
#endif
#if defined(__SSE2__)
    case SimdLevel::Sse2: return WriteWith<Sse2Lanes>(bytes.data(), bytes.size(), state, output, out);
#endif
    default:
        return output == CodeOutput::Decode ? WriteScalar<CodeOutput::Decode>(bytes.data(), bytes.size(), state, out)
                                            : WriteScalar<CodeOutput::Group>(bytes.data(), bytes.size(), state, out);
    }
}

char* FinishCode(const CodeState& state, CodeOutput output, char* out)
{
    if (output != CodeOutput::Group || state.pendingCount == 0)
        return out;
    // Groups are written with the blank in front, so the rest needs one only after a whole group.
    // With symbols = 2, pending = 1 and pendingCount = 2 this appends " 10", the lowest bit first.
    if (state.symbols > 0)
        *out++ = ' ';
    for (unsigned j = 0; j < state.pendingCount; ++j)
        *out++ = static_cast<char>('0' + ((state.pending >> j) & 1));
    return out;
}

// `matched_` counts the mark's bytes across calls. A mismatch at the first byte means there is no
// mark, and the piece stays whole; a later one means Broken, as bytes already removed cannot be
// given back. Both end states stop the loop in later calls, so Broken keeps returning false.
bool BomSkipper::Skip(std::string_view& piece)
{
    while (matched_ < Done && !piece.empty()) {
        if (piece.front() != ByteOrderMark[matched_]) {
            matched_ = matched_ == 0 ? Done : Broken;
            break;
        }
        ++matched_;
        piece.remove_prefix(1);
    }
    return matched_ != Broken;
}

namespace {

// Characters that would not show between quotes: invisible, spacing or
// joining ones, and those of no fixed picture.
bool Showable(char32_t c)
{
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    // The masked comparison catches the last two code points of every plane, such as U+1FFFE.
    return !(c < 0x20 || in(0x7F, 0xA0) || c == 0xAD || in(0x300, 0x36F) || c == 0x1680 || in(0x2000, 0x200F) ||
             in(0x2028, 0x202F) || in(0x205F, 0x206F) || c == 0x3000 || in(0xD800, 0xF8FF) || in(0xFDD0, 0xFDEF) ||
             in(0xFE00, 0xFE0F) || c == 0xFEFF || in(0xFFF0, 0xFFFF) || (c & 0xFFFE) == 0xFFFE ||
             in(0xE0000, 0x10FFFF));
}

std::string CodePoint(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The character of a complete UTF-8 sequence.
char32_t DecodeUtf8(std::string_view bytes)
{
    // Needs two to four bytes; a single ASCII byte would get the wrong mask. C3 A4 gives (3 << 6)
    // | 0x24 = U+00E4.
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    char32_t c = bytes.size() == 2 ? (b0 & 0x1F) : bytes.size() == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t i = 1; i < bytes.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return c;
}

// Meant for bytes from 0x80 up; ReadByte has dealt with ASCII before it asks.
std::size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

}  // namespace

std::string CodePlaces::Place(std::uint64_t offset, std::uint64_t line, std::uint64_t column)
{
    return "Offset " + std::to_string(offset) + " (Zeile " + std::to_string(line) + ", Spalte " +
           std::to_string(column) + ")";
}

void CodePlaces::Fail(const std::string& shown) const
{
    // Uses the place saved when the bad character began, since its later bytes may have come in
    // another piece.
    throw CommandError{"ungültiges Zeichen im Code: " + shown + " bei " + Place(badOffset_, badLine_, badColumn_) +
                           "; erlaubt sind 0, 1, Leerzeichen und Zeilenumbrüche",
                       1};
}

void CodePlaces::Read(std::string_view piece)
{
    for (char c : piece) {
        if (markBytes_ < MarkDone) {
            if (c == ByteOrderMark[markBytes_]) {
                if (++markBytes_ == MarkDone)
                    offset_ = MarkDone;  // a whole mark takes bytes but no column
                continue;
            }
            // The held bytes must be replayed before `c` is read, to keep the input's order.
            EndMark();
        }
        ReadByte(c);
    }
}

// The input began like a byte order mark and broke off: the bytes held back
// are the start of an ordinary character, read from offset 0.
void CodePlaces::EndMark()
{
    // The first held byte, EF, opens a three-byte character in ReadByte, and the bytes after it
    // complete that one. EF BB BE is thus reported as the single character U+FEFE at offset 0.
    // With nothing held, this only ends the search for a mark.
    const std::size_t held = markBytes_;
    markBytes_ = MarkDone;
    for (std::size_t i = 0; i < held; ++i)
        ReadByte(ByteOrderMark[i]);
}

void CodePlaces::ReadByte(char c)
{
    // Once a bad character has begun, reading can only end in Fail, here or in Finish, so the
    // counters need not move on.
    if (badLength_ > 0) {  // the rest of a bad character's UTF-8 bytes
        badBytes_ += c;
        if (badBytes_.size() == badLength_) {
            const char32_t cp = DecodeUtf8(badBytes_);
            Fail(Showable(cp) ? "'" + badBytes_ + "'" : CodePoint(cp));
        }
        return;
    }
    const auto b = static_cast<unsigned char>(c);
    if (c == '0' || c == '1') {
        // This digit opens a new group; its place is kept for the message in Finish.
        if (bits_ % 5 == 0)
            groupStart_ = offset_, groupLine_ = line_, groupColumn_ = column_;
        ++bits_;
    } else if (c == '\n') {
        // The LF of a CR LF pair adds no second line, because the CR has already counted it.
        if (!lastWasCr_)
            ++line_;
        // The increment at the end of the function makes this column 1 for the next character.
        column_ = 0;
    } else if (c == '\r') {
        ++line_;
        column_ = 0;
    } else if (c != ' ' && c != '\t') {
        badOffset_ = offset_, badLine_ = line_, badColumn_ = column_;
        if (b < 0x20 || b == 0x7F)
            Fail("Steuerzeichen");
        if (b < 0x80)
            Fail(std::string("'") + c + "'");
        // One byte is a whole character in this encoding, so it can be reported at once, converted
        // to UTF-8 for the message.
        if (encoding_ == Encoding::Cp1252) {
            const char32_t cp = UnicodeOfCp1252(b);
            std::string shown;
            AppendUtf8(std::string_view(&c, 1), shown);
            Fail(Showable(cp) ? "'" + shown + "'" : CodePoint(cp));
        }
        // In UTF-8 the message waits until the remaining bytes are there, possibly from the next
        // piece.
        badBytes_.assign(1, c);
        badLength_ = Utf8Length(b);
        return;
    }
    lastWasCr_ = c == '\r';
    ++offset_;
    ++column_;
}

void CodePlaces::Finish(bool whole)
{
    // An input that ends inside the mark has its held bytes read as a character, which the next
    // test then finds unfinished.
    if (markBytes_ < MarkDone)
        EndMark();
    if (badLength_ > 0)  // cut off at the end: not valid UTF-8, so not reached after the check
        Fail(CodePoint(0xFFFD));
    // With 12 bits, 12 % 5 = 2 are left over, and the place named is that of the 11th digit.
    if (whole && bits_ % 5 != 0)
        throw CommandError{"die Anzahl der Bits (" + std::to_string(bits_) +
                               ") ist kein Vielfaches von 5; die unvollständige Gruppe beginnt bei " +
                               Place(groupStart_, groupLine_, groupColumn_),
                           1};
}

}  // namespace nuvik::cli
