// Windows-1252: Latin-1 but for 0x80 to 0x9F, which hold typographic signs.
#include "cp1252.h"

#include <array>

namespace vcl::qt {
namespace {

// 0x80 to 0x9F. The five bytes Windows leaves undefined map to the C1
// controls of the same value, as Windows itself converts them.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Decode(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? High[b - 0x80] : char16_t{b};
}

char Encode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString FromCp1252(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes)
        *out++ = QChar(Decode(static_cast<unsigned char>(b)));
    return text;
}

std::string ToCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the code page, one '?'
        bytes += Encode(c.unicode());
    }
    return bytes;
}

std::string BoxTextToCp1252(const QString& raw)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(raw.size()));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = raw[i].unicode();
        if (c == 0x2029 || c == 0x2028 || c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < raw.size() && raw[i + 1] == u'\n')
                ++i;
            bytes += "\r\n";
        } else if (raw[i].isHighSurrogate() && i + 1 < raw.size() && raw[i + 1].isLowSurrogate()) {
            ++i;
            bytes += '?';
        } else {
            bytes += Encode(c);
        }
    }
    return bytes;
}

QString Cp1252ToBoxText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            text += QChar(u'\n');
        } else {
            text += QChar(Decode(b));
        }
    }
    return text;
}

}  // namespace vcl::qt
