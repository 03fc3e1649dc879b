// Inputs shared by the benchmarks: mixed German text and the worst cases.
#pragma once

#include <string>

namespace nuvik::bench {

// Mixed German prose in Windows-1252 with CR LF line breaks, digits and umlauts.
inline std::string GermanText(std::size_t length)
{
    static const std::string paragraph = "Am 17. M\xE4rz 2024 fuhren wir um 8 Uhr mit dem Zug \xFC"
                                         "ber 120 Kilometer nach Norden.\r\n"
                                         "Die Stra\xDF"
                                         "e war nass, die Felder gr\xFCn, und \xFC"
                                         "berall bl\xFC"
                                         "hten Blumen: rot, gelb.\r\n"
                                         "Gro\xDF"
                                         "e und kleine Buchstaben, Zahlen wie 9 oder 40 - alles wird gez\xE4hlt.\r\n";
    std::string text;
    text.reserve(length + paragraph.size());
    while (text.size() < length)
        text += paragraph;
    text.resize(length);
    return text;
}

// The same prose in UTF-8 with LF line breaks, as a file would hold it.
inline std::string GermanUtf8Text(std::size_t length)
{
    static const std::string paragraph = "Am 17. M\xC3\xA4rz 2024 fuhren wir um 8 Uhr mit dem Zug \xC3\xBC"
                                         "ber 120 Kilometer nach Norden.\n"
                                         "Die Stra\xC3\x9F"
                                         "e war nass, die Felder gr\xC3\xBCn, und \xC3\xBC"
                                         "berall bl\xC3\xBC"
                                         "hten Blumen: rot, gelb.\n"
                                         "Gro\xC3\x9F"
                                         "e und kleine Buchstaben, Zahlen wie 9 oder 40 - alles wird gez\xC3\xA4hlt.\n";
    std::string text;
    text.reserve(length + paragraph.size());
    while (text.size() < length)
        text += paragraph;
    text.resize(length);
    return text;
}

}  // namespace nuvik::bench
