// Reading the window program's arguments.
#include "ui/command_line.h"

namespace nuvikcode_unit {

// Two passes over the arguments: the first looks only for help and version, the second for the
// file and for errors. So "a b --help" gives the help, though "a b" alone is an error.
StartRequest ParseCommandLine(const std::vector<std::string_view>& args)
{
    // Help and version win wherever they stand before "--".
    for (std::string_view arg : args) {
        // What follows "--" is a file name, so "-- --help" asks for a file called "--help".
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h")
            return {StartRequest::Kind::Help, {}, {}};
        if (arg == "--version")
            return {StartRequest::Kind::Version, {}, {}};
    }
    StartRequest request;
    bool optionsEnded = false;
    for (std::string_view arg : args) {
        // Only the first "--" is dropped; a second one becomes the file name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            // A lone "-" is too short for this branch and counts as a file.
            return {StartRequest::Kind::Error, {}, "unbekannte Option " + std::string(arg)};
        } else if (request.file) {
            // The literal is split because "f" is a hex digit and would otherwise be read into the
            // escape before it.
            return {StartRequest::Kind::Error,
                    {},
                    "nur eine Datei kann ge\xC3\xB6"
                    "ffnet werden"};
        } else {
            request.file = std::string(arg);
        }
    }
    // Without arguments this is a Window request with no file, which keeps the sample text.
    return request;
}

const char* ProgramHelp()
{
    return "Aufruf: nuvikcode_project [Qt-Optionen] [DATEI]\n"
           "NUVIK-Codierung vereinfacht: bereinigt einen Text auf 32 Zeichen, z\xC3\xA4hlt sie und\n"
           "schreibt ihn als 5-Bit-Code aus 0 und 1, auf Wunsch in F\xC3\xBCnfer-Gruppen.\n"
           "\n"
           "Mit DATEI steht deren Text statt des Beispieltextes im Eingabefeld. UTF-8 wird\n"
           "gelesen, alles andere als Windows-1252; Zeilenumbr\xC3\xBC"
           "che werden CR LF.\n"
           "\n"
           "  -h, --help     diese Hilfe zeigen\n"
           "      --version  die Version zeigen\n"
           "  --             was folgt, ist eine Datei, auch wenn es mit - beginnt\n"
           "\n"
           "Qt-Optionen wie -platform offscreen, -style Fusion oder -reverse gelten wie in\n"
           "jedem Qt-Programm. Der Befehl nuvik bietet dieselbe Codierung auf der Kommandozeile.\n";
}

// The parts are joined as adjacent literals, so NUVIK_VERSION must itself be a string literal.
std::string ProgramVersion() { return "nuvikcode_project (NUVIK-Codierung vereinfacht) " NUVIK_VERSION; }

}  // namespace nuvikcode_unit
