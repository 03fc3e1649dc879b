// Inputs shared by the benchmarks: mixed German text and the worst cases.
#pragma once

#include <string>

#include "core/utf8.h"

namespace nuvik::bench {

// `paragraph` again and again, cut at `length` bytes.
inline std::string RepeatedTo(const std::string& paragraph, std::size_t length)
{
    std::string text;
    text.reserve(length + paragraph.size());
    while (text.size() < length)
        text += paragraph;
    text.resize(length);
    return text;
}

// A paragraph of German prose in Windows-1252 with CR LF line breaks, digits and umlauts.
inline const std::string& GermanParagraph()
{
    static const std::string paragraph = "Am 17. M\xE4rz 2024 fuhren wir um 8 Uhr mit dem Zug \xFC"
                                         "ber 120 Kilometer nach Norden.\r\n"
                                         "Die Stra\xDF"
                                         "e war nass, die Felder gr\xFCn, und \xFC"
                                         "berall bl\xFC"
                                         "hten Blumen: rot, gelb.\r\n"
                                         "Gro\xDF"
                                         "e und kleine Buchstaben, Zahlen wie 9 oder 40 - alles wird gez\xE4hlt.\r\n";
    return paragraph;
}

// Mixed German prose in Windows-1252 with CR LF line breaks, digits and umlauts.
inline std::string GermanText(std::size_t length) { return RepeatedTo(GermanParagraph(), length); }

// The same prose in UTF-8 with LF line breaks, as a file would hold it.
inline std::string GermanUtf8Text(std::size_t length)
{
    static const std::string paragraph = [] {
        std::string utf8;
        AppendUtf8(GermanParagraph(), utf8);
        std::erase(utf8, '\r');  // each CR LF becomes LF: the paragraph has no other CR
        return utf8;
    }();
    return RepeatedTo(paragraph, length);
}

}  // namespace nuvik::bench
