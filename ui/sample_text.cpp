// The German sample text that the input box holds at start, in Windows-1252 with CR LF line breaks.
#include "ui/sample_text.h"

namespace nuvikcode_unit {

// 29 lines of prose written for this program: every kind of character the
// cleaning meets, line breaks, lower-case letters, digits, umlauts, sharp s,
// blanks and signs.
const std::string_view SampleText = "Am Morgen des 12. Mai 2024 sa\xDF die Informatikklasse in Raum B7 \r\n"
                                    "und wartete ungeduldig auf den Beginn der Doppelstunde. \r\n"
                                    "Frau Berger hatte eine Aufgabe mitgebracht, die alle 17 Kinder \r\n"
                                    "neugierig machte: Jeder Beispielsatz sollte in eine Zeichenfolge \r\n"
                                    "aus Nullen und Einsen umgewandelt werden, wie im NUVIK-Code. \r\n"
                                    "Dazu braucht man ein ASCII-Alphabet mit zweiunddreissig \r\n"
                                    "Zeichen, n\xE4mlich Leerzeichen, Grossbuchstaben von A bis Z \r\n"
                                    "und f\xFCnf Satzzeichen wie Punkt, Komma, Doppelpunkt, Bindestrich \r\n"
                                    "und Raute. Jedes Zeichen bekommt eine Kennnummer, \r\n"
                                    "die mit f\xFCnf Bin\xE4rstellen im Zweiersystem aufgeschrieben wird. \r\n"
                                    "Weil zwei hoch f\xFCnf genau die Zeichenanzahl ergibt, \r\n"
                                    "reicht das vollkommen. Vorher wird jeder Eingabetext bereinigt. \r\n"
                                    "Kleinbuchstaben werden Grossbuchstaben, Ziffern werden \r\n"
                                    "Zahlw\xF6rter, und Umlaute schreibt man mit Doppelbuchstaben. \r\n"
                                    "Aus einer 8 wird ACHT, aus einer 4 wird VIER, \r\n"
                                    "und aus dem Wort Stra\xDF"
                                    "e entsteht ein Wort mit SZ. \r\n"
                                    "Alle restlichen Sonderzeichen entfallen ersatzlos. \r\n"
                                    "Anschliessend z\xE4hlten die Schulkinder, wievielmal jedes Zeichen \r\n"
                                    "vorkam, und trugen die Ergebnisse sorgf\xE4ltig in Listen ein. \r\n"
                                    "Ein Eingabetext mit 24 Zeichen ergibt Hundertzwanzig Bits, \r\n"
                                    "ein langer Schulaufsatz f\xFCllt 1200 Bits und mehr. \r\n"
                                    "Damit man den Bin\xE4rcode besser lesen kann, zerteilt man ihn \r\n"
                                    "in F\xFCnfergruppen, getrennt durch Leerzeichen.\r\n"
                                    "Jede F\xFCnfergruppe steht f\xFCr ein bestimmtes Schriftzeichen.\r\n"
                                    "Tom Schneider rechnete nach und bemerkte, dass 70 W\xF6rter\r\n"
                                    "schon 2000 Bits f\xFCllen, wenn Leerzeichen mitz\xE4hlen.\r\n"
                                    "Lena Wagner meinte, ihr Heimcomputer von 1984 schaffe das in 10\r\n"
                                    "Minuten. Nach 40 Minuten, gegen 9 Uhr, waren alle hochzufrieden\r\n"
                                    "und freuten sich aufs n\xE4"
                                    "chste Programmierprojekt am 28. Juli.\r\n";

}  // namespace nuvikcode_unit
