// Text conversion at the widgets' boundary.
#include "components/qt/cp1252.h"

#include "core/text_import.h"
#include "core/windows1252.h"

namespace vcl::qt {
namespace {

char16_t Decode(unsigned char b) { return nuvik::UnicodeOfCp1252(b); }
char Encode(char16_t c) { return nuvik::Cp1252OfUnicode(c); }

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
    const QByteArray utf8 = raw.toUtf8();
    return nuvik::ImportUtf8Text(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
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
