// The page's pictures: their names, their PNG and their rules in the style sheet.
#include "components/web/style_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace components::web {

// Splits a button's glyph into its two pictures, and turns a picture into a CSS custom property
// that carries it as a PNG. The property's name is a hash of size and pixels, so equal pictures
// share one name. PictureDeclaration joins that name to the picture's bytes, which PngOf frames by
// hand with stored deflate blocks, checksums and chunks, and Base64 then makes into text. No state
// is kept between calls.
GlyphPictures GlyphPicturesOf(TXpmData glyph)
{
    const RgbaImage pair = DecodeXpm(glyph);
    // A 32 by 16 glyph is cut at column 16, while a 16 by 16 one serves for both states. The
    // height test keeps out an empty image, for which 0 >= 0 would hold.
    if (pair.height > 0 && pair.width >= 2 * pair.height)
        return {pair.Part(0, pair.height), pair.Part(pair.height, pair.height)};
    return {pair, pair};
}

std::string PictureProperty(const RgbaImage& image)
{
    // FNV-1a over the size and the pixels.
    std::uint64_t hash = 14695981039346656037u;
    const auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211u; };
    // The size is hashed too, since a 2 by 8 and a 4 by 4 picture can have the same pixel bytes.
    // Shifting gives the low byte first on every machine.
    for (const int side : {image.width, image.height})
        for (int shift = 0; shift < 32; shift += 8)
            add(static_cast<std::uint8_t>(static_cast<unsigned>(side) >> shift));
    for (const std::uint8_t byte : image.pixels)
        add(byte);
    std::string name = "--picture-0123456789abcdef";
    // Overwrites the 16 sample digits from the last to the first, indexes 25 down to 10, so
    // leading zeros stay and the name's length is fixed.
    for (std::size_t i = name.size(); i-- > name.size() - 16; hash >>= 4)
        name[i] = "0123456789abcdef"[hash & 0xF];
    return name;
}

namespace {

// High byte first, as PNG's numbers and zlib's checksum need it: 258 becomes 0, 0, 1, 2.
void Append32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the body alone, but the checksum covers the kind as well.
void AppendChunk(std::string& png, std::string_view kind, const std::string& body)
{
    Append32(png, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(kind) + body;
    png += typed;
    Append32(png, Crc32(typed));
}

std::string Base64(std::string_view bytes)
{
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes count as zero and their digits become '=': the single byte 77 gives
        // "TQ==". The casts to unsigned keep bytes above 127 from spilling ones into the higher
        // bits.
        const std::uint32_t n =
            std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16 |
            (i + 1 < bytes.size() ? std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8 : 0) |
            (i + 2 < bytes.size() ? std::uint32_t{static_cast<std::uint8_t>(bytes[i + 2])} : 0);
        out += Digits[n >> 18];
        out += Digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? Digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Digits[n & 63] : '=';
    }
    return out;
}

}  // namespace

std::string PngOf(const RgbaImage& image)
{
    // The rows, each after its filter byte (none), in stored deflate blocks: a picture of a few
    // hundred pixels needs no compression, and the page's own compression takes what is left.
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw += '\0';
        const auto* row = &image.pixels[4 * static_cast<std::size_t>(y * image.width)];
        raw.append(reinterpret_cast<const char*>(row), 4 * static_cast<std::size_t>(image.width));
    }
    std::string zlib = "\x78\x01";
    // A stored block's length has 16 bits, so 70000 bytes go out as 65535 and 4465. The test for 0
    // gives an empty picture its one, final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        zlib += at + n >= raw.size() ? '\x01' : '\x00';  // the last block, or one more after it
        // Deflate wants the length low byte first, then its complement, unlike the numbers around
        // it.
        zlib += static_cast<char>(n & 0xFF);
        zlib += static_cast<char>(n >> 8);
        zlib += static_cast<char>(~n & 0xFF);
        zlib += static_cast<char>((~n >> 8) & 0xFF);
        zlib.append(raw, at, n);
        if (raw.empty())
            break;
    }
    // Adler-32, taken over the rows before they were framed into blocks.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    Append32(zlib, b << 16 | a);
    std::string header;
    Append32(header, static_cast<std::uint32_t>(image.width));
    Append32(header, static_cast<std::uint32_t>(image.height));
    header += "\x08\x06";  // eight bits a channel, red, green, blue and alpha
    // Compression, filter and interlace methods, where zero for the last means not interlaced.
    header += std::string(3, '\0');
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", "");
    return png;
}

std::string PictureDeclaration(const RgbaImage& image)
{
    return PictureProperty(image) + ": url(\"data:image/png;base64," + Base64(PngOf(image)) + "\");";
}

}  // namespace components::web
