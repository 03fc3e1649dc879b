// What nuvik --help and nuvik BEFEHL --help print.
#include "cli/help_texts.h"

namespace nuvik::cli {

// Holds the German help texts as UTF-8 raw string literals and picks one by command name.
// CommandHelp compares the name with each command in turn and returns at the first match; when
// none matches it falls through to GeneralHelp, so a caller always gets a printable text. Nothing
// is built at run time and no state is kept: the returned pointers refer to string literals, which
// live as long as the program and must not be freed. The texts restate formats, limits and exit
// codes that other code carries out, so a change there has to be repeated here by hand.
const char* GeneralHelp()
{
    // The text starts right behind the parenthesis, so no blank line is printed first, and its
    // last line break is part of the literal. In a raw literal, a closing parenthesis directly
    // followed by a double quote would end the text early. The exit code 1 listed for bad input is
    // the one the input code puts into its CommandErrors.
    return R"(nuvik - NUVIK-Codierung vereinfacht auf der Kommandozeile

Aufruf: nuvik BEFEHL [OPTIONEN] [DATEI]

Befehle:
  clean    den Text auf die 32 Zeichen bereinigen (--steps: jeden Schritt zeigen)
  count    die Codetabelle mit den Anzahlen der Zeichen (--csv, --json)
  encode   den bereinigten Text als 5-Bit-Code (--groups: in Fünfer-Gruppen,
           --steps: nach jeder Position)
  group    einen Code in Fünfer-Gruppen setzen, wie die Umschaltung im Fenster
  decode   einen Code zurück in Text verwandeln
  map      zu jedem Zeichen des bereinigten Textes, woher es kommt (--json)
  sheet    ein Arbeitsblatt für eine Klasse als PDF-Datei (-o DATEI;
           --solution: die Lösung)
  stats    Zeichen, Bits, Entropie, mittlere Huffman-Codelänge, Redundanz (--json)
  table    die Codetabelle der 32 Zeichen (--csv, --json)

Das Alphabet: Leerzeichen, A bis Z und . , : - #. Beim Bereinigen werden
a bis z groß geschrieben, Ziffern zu Zahlwörtern (0 NULL ... 9 NEUN), Ä Ö Ü
(auch klein) zu AE OE UE und ß zu SZ; alle anderen Zeichen, auch
Zeilenumbrüche, fallen weg. Jedes Zeichen hat einen 5-Bit-Code: das
Leerzeichen 00000, A 00001 ... Z 11010, . 11011, , 11100, : 11101,
- 11110, # 11111.

Eingabe: DATEI, oder die Standardeingabe ohne DATEI oder mit -.
  --encoding=utf-8   (Vorgabe) die Eingabe ist UTF-8; ein Zeichen außerhalb
                     von Windows-1252 wird zu einem Zeichen, das die
                     Bereinigung entfernt. Ungültiges UTF-8 ist ein Fehler,
                     der seine Byte-Position nennt.
  --encoding=cp1252  die Eingabe sind Windows-1252-Bytes; die Ausgabe von
                     clean --steps ist dann ebenfalls Windows-1252.
Eine UTF-8-Byte-Order-Mark am Anfang der Eingabe wird übergangen.
Ein Zeilenumbruch LF (oder CR) ohne sein Gegenstück wird als CR LF gelesen,
so wie das Eingabefeld des Fensters den Text hält: Schrittfolgen und Anzahlen
einer Datei sind die desselben Textes im Fenster.

Ausgabe: auf die Standardausgabe; jede Ausgabe endet mit einem
Zeilenumbruch (LF), auch eine leere. sheet schreibt in die Datei von -o.
Meldungen gehen auf die Standardfehlerausgabe und beginnen mit "nuvik:".
Bei einem Fehler in der Eingabe wird nichts ausgegeben: die Eingabe wird
vorher ganz geprüft.

Größe: clean, count, encode, group, decode, stats und sheet lesen in Stücken
und brauchen wenig Speicher, gleich wie groß die Eingabe ist. Mit --steps wird
der ganze Text gehalten, und die Ausgabe wächst mit dem Quadrat seiner Länge.

Rückgabewerte: 0 Erfolg, 1 fehlerhafte Eingabe (ungültiges UTF-8, ein
falscher Code, eine fehlende Datei, ein Text, der kein Arbeitsblatt ergibt)
oder eine Datei, die nicht geschrieben werden kann, 2 falscher Aufruf.

nuvik BEFEHL --help zeigt die Hilfe eines Befehls.
)";
}

// The comparison is by content, exact and case-sensitive: "clean" matches, while "Clean" or an
// empty name gets the general help.
const char* CommandHelp(std::string_view command)
{
    // Backslashes stay as typed in a raw literal, so the reader sees two of them for one in the
    // text; doubling them for C++ would print four. The line count of --steps refers to the text
    // with its breaks as CR LF: a, LF, b is held as four characters and gives four lines.
    if (command == "clean")
        return R"(nuvik clean [--steps] [--encoding=utf-8|cp1252] [DATEI]

Schreibt den bereinigten Text: nur Leerzeichen, A bis Z und . , : - #.
  --steps  statt dessen eine Zeile nach jedem Schritt der Bereinigung, mit
           dem Text, wie er nach diesem Schritt steht (so viele Zeilen, wie
           die Eingabe Zeichen hat; bei leerer Eingabe eine leere Zeile).
           Darin steht \\ für \, \r für CR und \n für LF.
)";
    // Index counts from 1 and is thus one more than the code's value: the comma has 11100, which
    // is 28, and stands in row 29. Its CSV field needs the quotes because the comma is also the
    // separator.
    if (command == "count")
        return R"(nuvik count [--csv | --json] [--encoding=utf-8|cp1252] [DATEI]

Die Codetabelle mit den Anzahlen der 32 Zeichen im bereinigten Text, wie die
Tabelle des Fensters sie zeigt: Index, Zeichen, Anzahl, Binär.
  --csv   mit der Kopfzeile Index,Zeichen,Anzahl,Binär und Anführungszeichen
          nach RFC 4180 (die Zeile des Kommas lautet 29,",",...)
  --json  eine Liste von Objekten mit index, symbol, label, count und code
)";
    // Each line of --steps repeats the whole code so far, so three symbols give lines of 5, 10 and
    // 15 digits, 30 in all. This is why the general help warns of output growing with the square
    // of the length.
    if (command == "encode")
        return R"(nuvik encode [--groups | --steps] [--encoding=utf-8|cp1252] [DATEI]

Schreibt den 5-Bit-Code des bereinigten Textes, aus den Zeichen 0 und 1.
  --groups  in Fünfer-Gruppen, durch je ein Leerzeichen getrennt
  --steps   eine Zeile nach jeder Position des bereinigten Textes mit dem
            ganzen Code bis dahin (eine leere Zeile, wenn der bereinigte
            Text leer ist)
)";
    // Unlike decode, this text names no error for a digit count that is not a multiple of 5. No
    // --encoding is offered, as the input consists of 0, 1 and white space.
    if (command == "group")
        return R"(nuvik group [DATEI]

Liest einen Code aus 0 und 1 und setzt ihn in Fünfer-Gruppen: nach je fünf
Zeichen ein Leerzeichen, wie die Taste "Fünfer-Gruppen schalten" des
Fensters. Leerzeichen, Tabulatoren und Zeilenumbrüche der Eingabe werden
übergangen; jedes andere Zeichen ist ein Fehler, der seine Stelle nennt
(wie bei decode).
)";
    // The two ways of counting differ: in 0100x the wrong character is at byte offset 4 but in
    // column 5. A UTF-8 byte order mark takes three bytes, so a wrong character right behind it is
    // at offset 3.
    if (command == "decode")
        return R"(nuvik decode [DATEI]

Verwandelt einen Code zurück in Text: je fünf Bits ein Zeichen. Leerzeichen,
Tabulatoren und Zeilenumbrüche werden übergangen, so dass auch die
Fünfer-Gruppen gelesen werden. Ein anderes Zeichen als 0, 1 oder
Zwischenraum, oder eine Zahl von Bits, die kein Vielfaches von 5 ist, ist ein
Fehler, der die Stelle nennt: den Offset in Bytes ab 0 (eine Byte-Order-Mark
mitgezählt), Zeile und Spalte in Zeichen ab 1. Dann wird kein Text
ausgegeben. Ein falsches Zeichen wird selbst gezeigt, ein unsichtbares als
Codepunkt (etwa U+00A0).
)";
    if (command == "map")
        return R"(nuvik map [--json] [--encoding=utf-8|cp1252] [DATEI]

Zu jedem Zeichen des bereinigten Textes eine Zeile, woher es im Text vor der
Bereinigung kommt, wie die Statuszeile des Fensters es zum Zeichen an der
Schreibmarke sagt: Tabulator-getrennte Spalten unter einer Kopfzeile,
  Zeichen             die Nummer des Zeichens im bereinigten Text, ab 1
  Position            wo das Zeichen herkommt: im Text, wie das Fenster ihn hält
                      (Windows-1252, Zeilenumbrüche als CR LF), ab 0
  Herkunft            das Zeichen, aus dem es wurde (aus 2 werden Z, W, E und I)
  Symbol              das Zeichen, wie die Codetabelle es nennt (SPACE)
  Zeile               seine Zeile in der Codetabelle
  Binär               seine fünf Bits
  Danach weggelassen  was die Bereinigung hinter dem Zeichen wegließ, beim
                      letzten Zeichen seines Wortes
Darin steht \\ für \, \t für einen Tabulator, \r für CR und \n für LF.
  --json  eine Liste von Objekten mit symbol_index, position, from, symbol,
          label, row, code und dropped_after
Der Text wird dafür ganz gehalten.
)";
    // The limit counts symbols after cleaning, not typed characters: a 0 becomes NULL, so 500
    // zeros just fit and 501 are refused with 2004. The first locale variable in the given order
    // decides, so LC_ALL=de_DE.UTF-8 gives A4 even when LANG is en_US.UTF-8. The limit, page count
    // and regions are plain text here and do not follow a change in the code.
    if (command == "sheet")
        return R"(nuvik sheet -o PDF-DATEI [--solution] [--paper=a4|letter]
            [--encoding=utf-8|cp1252] [DATEI]

Macht aus dem Text ein Arbeitsblatt für eine Klasse, als PDF. Der Text wird
bereinigt und codiert wie im Fenster. Das Blatt zeigt oben eine Überschrift,
eine Zeile für Name und Datum, was zu tun ist, und die Codetabelle (Index,
Zeichen, Anzahl, Binär) mit einer leeren Spalte Anzahl; dann den Code in
Fünfer-Gruppen, unter jeder Gruppe ein leeres Kästchen für ihr Zeichen. Eine
Gruppe wird nie auf zwei Zeilen oder Seiten geteilt. Jede Seite trägt unten
ihre Nummer (Seite 1 von 5). Schwarz auf Weiß, zum Kopieren.
  -o PDF-DATEI, --output=PDF-DATEI
              wohin das Blatt geschrieben wird; nötig. Mit - geht es auf die
              Standardausgabe (nicht auf ein Terminal). Die Datei entsteht
              erst, wenn das PDF fertig ist: es wird daneben unter einem
              anderen Namen geschrieben und dann umbenannt. Bei einem Fehler
              bleibt nichts davon, und eine Datei, die dort stand, bleibt, wie
              sie war.
  --solution  die Lösung: dieselben Seiten mit den Zeichen in den Kästchen
              (unter 00000, SPACE, bleibt es leer) und den Anzahlen in der
              Tabelle
  --paper=a4|letter
              das Papierformat. Ohne die Option Letter, wo das Gebietsschema
              des Papiers es so hat (LC_ALL, sonst LC_PAPER, sonst LANG: die
              Gebiete US, CA, MX, PH, PR, BO, CL, CO, CR, GT, NI, PA, SV und
              VE, etwa en_US.UTF-8), sonst A4.
Ein Arbeitsblatt nimmt höchstens 2000 Zeichen (nach dem Bereinigen) und hat
dann höchstens 6 Seiten. Ein längerer Text wird abgelehnt, nie gekürzt; die
Meldung nennt, wie viele Zeichen er hat. Ein Text, der nach dem Bereinigen
kein Zeichen hat, ergibt ebenfalls kein Blatt. Die Schriften (Liberation
Serif, Sans und Mono aus dem Paket fonts-liberation2) werden in Teilen in das
PDF eingebettet.
)";
    // For AAB the entropy is about 0.918 bits and the Huffman length 1, so the redundancies are
    // about 4.082 bits (81.6 percent) and 4 bits (80 percent). The Huffman length is never below
    // the entropy; with a single distinct symbol they are 1 and 0.
    if (command == "stats")
        return R"(nuvik stats [--json] [--encoding=utf-8|cp1252] [DATEI]

Zahlen zum bereinigten Text: die Zeichen, die Bits (5 je Zeichen), die
Entropie in Bit je Zeichen, die mittlere Codelänge eines optimalen
Präfixcodes (Huffman) für diese Anzahlen, und die Redundanz des festen
5-Bit-Codes gegen beide (in Bit je Zeichen und in Prozent der 5 Bits).
Ein Text aus nur einem Zeichen hat die Entropie 0; sein Huffman-Code braucht
1 Bit je Zeichen.
  --json  dieselben Zahlen als Objekt: symbols, bits, entropy,
          huffman_length, redundancy_to_entropy, redundancy_to_huffman
)";
    // The table is fixed, so the usage line takes neither a file nor an encoding, and there is no
    // Anzahl column as in count.
    if (command == "table")
        return R"(nuvik table [--csv | --json]

Die Codetabelle der 32 Zeichen: Index, Zeichen, Binär.
)";
    // A new command without a branch above ends up here and shows the general help instead of
    // failing.
    return GeneralHelp();
}

}  // namespace nuvik::cli
