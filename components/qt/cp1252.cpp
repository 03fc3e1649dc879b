// Text conversion at the widgets' boundary.
#include "components/qt/cp1252.h"

#include "core/text_import.h"
#include "core/windows1252.h"

#include "components/text_box_control.h"

namespace components::qt {
namespace {

// Converts between Windows-1252 bytes and Qt's UTF-16 strings with the core's mapping of single
// characters. BoxTextToCp1252 instead hands the text as UTF-8 to the core's import, which applies
// the rules for incoming text. Cp1252ToBoxText settles the line breaks before it decodes.
char16_t Decode(unsigned char b) { return nuvik::UnicodeOfCp1252(b); }
char Encode(char16_t c) { return nuvik::Cp1252OfUnicode(c); }

}  // namespace

QString FromCp1252(std::string_view bytes)
{
    // Can stay uninitialized because the loop writes exactly one character for each byte.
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
        // c keeps the high surrogate after the skip, so an emoji between two letters, four UTF-16
        // units, gives three bytes.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the code page, one '?'
        bytes += Encode(c.unicode());
    }
    return bytes;
}

std::string BoxTextToCp1252(const QString& raw)
{
    const QByteArray utf8 = raw.toUtf8();
    return nuvik::ImportUtf8Text(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString Cp1252ToBoxText(std::string_view bytes) { return FromCp1252(WithLfLineBreaks(bytes)); }

}  // namespace components::qt
