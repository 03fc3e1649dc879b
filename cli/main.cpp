// nuvik: the command line companion of NUVIK-Codierung vereinfacht.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/commands.h"
#include "cli/help_texts.h"
#include "cli/sheet_command.h"

namespace {

using namespace nuvik::cli;

// Looks up the first argument in a static table of commands, parses the remaining arguments into
// one Options and hands that to the command's function. The table's row decides which options and
// operands are accepted, so parsing is shared by all commands. Bad usage returns 2 before the
// command runs; a failure thrown by the command becomes its own exit code or 1. Rules that concern
// several arguments together are checked after the loop, once everything has been read.
struct Command {
    void (*run)(const Options&);
    // Compared whole with the argument. A flag listed here also needs its branch in main's
    // parsing, or it is accepted without effect.
    std::vector<std::string_view> flags;  // the options it takes, besides --encoding and --help
    bool takesFile = true;
    bool writesFile = false;  // -o FILE (--output=FILE) and --paper=a4|letter, the file is needed
};

// Built on the first call and kept until the program ends, so main may hold a reference into it.
const std::map<std::string_view, Command>& Commands()
{
    static const std::map<std::string_view, Command> commands = {
        {"clean", {RunClean, {"--steps"}}},
        {"count", {RunCount, {"--csv", "--json"}}},
        {"encode", {RunEncode, {"--groups", "--steps"}}},
        {"group", {RunGroup, {}}},
        {"decode", {RunDecode, {}}},
        {"map", {RunMap, {"--json"}}},
        {"sheet", {RunSheet, {"--solution"}, true, true}},
        {"stats", {RunStats, {"--json"}}},
        {"table", {RunTable, {"--csv", "--json"}, false}},
    };
    return commands;
}

// Returns the exit code so that a caller can end with `return Usage(...)`. The text goes to
// stderr, which keeps it out of redirected output.
int Usage(const std::string& message)
{
    std::fprintf(stderr, "nuvik: %s\nnuvik --help zeigt die Befehle.\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The system's error texts in the user's language and character set; numbers
    // (LC_NUMERIC) stay as the C locale writes them, for the figures of stats.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("kein Befehl angegeben");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // An unknown name after help is no error: it falls through to the general help.
        if (args.size() > 1 && Commands().count(args[1])) {
            std::fputs(CommandHelp(args[1]), stdout);
            return 0;
        }
        std::fputs(GeneralHelp(), stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::puts("nuvik " NUVIK_VERSION);
        return 0;
    }
    const auto found = Commands().find(args[0]);
    if (found == Commands().end())
        return Usage("unbekannter Befehl: " + std::string(args[0]));
    const Command& command = found->second;

    Options options;
    // options.format keeps just the last format given, so a clash shows only in this count.
    int formats = 0;  // --csv and --json
    bool fileGiven = false;
    // Set by "--": what follows is an operand even with a leading dash, so `count -- --json` reads
    // a file named --json. A second "--" is a file name too.
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (!optionsEnded && (a == "--help" || a == "-h")) {
            std::fputs(CommandHelp(args[0]), stdout);
            return 0;
        }
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.starts_with("--encoding")) {
            // Stays empty when the value is missing or the argument merely begins like the option,
            // as --encodings does; both end in the refusal below.
            std::string_view value;
            if (a.starts_with("--encoding="))
                value = a.substr(11);
            else if (a == "--encoding" && i + 1 < args.size())
                value = args[++i];
            if (value == "utf-8" || value == "utf8" || value == "UTF-8")
                options.encoding = Encoding::Utf8;
            else if (value == "cp1252" || value == "windows-1252")
                options.encoding = Encoding::Cp1252;
            else
                return Usage("unbekannte Kodierung: " + std::string(value) + " (utf-8 oder cp1252)");
        } else if (!optionsEnded && command.writesFile &&
                   (a.starts_with("-o") || a.starts_with("--output") || a.starts_with("--paper"))) {
            // -o FILE, -oFILE, --output=FILE, --output FILE; --paper=a4|letter, --paper a4.
            const std::string_view name = a.starts_with("--paper") ? "--paper"
                                          : a.starts_with("-o")    ? "-o"
                                                                   : "--output";
            // After a long name only '=' may follow, which refuses --papers. The short -o is
            // exempt, since its file name may follow directly.
            if (name != "-o" && a.size() > name.size() && a[name.size()] != '=')
                return Usage("unbekannte Option für " + std::string(args[0]) + ": " + std::string(a));
            std::string_view value;
            // "--paper=a4" is longer than the 7 characters of its name, so the value starts at 8:
            // "a4". "-ox.pdf" starts at 2: "x.pdf". A bare name takes the next argument unseen,
            // which is how "-o -" gets its dash.
            if (a.size() > name.size())
                value = a.substr(name == "-o" ? 2 : name.size() + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            // Catches both a name at the end of the line and an empty value as in "--output=".
            if (value.empty())
                return Usage(std::string(name) + (name == "--paper" ? " braucht ein Papierformat (a4 oder letter)"
                                                                    : " braucht einen Dateinamen"));
            if (name != "--paper")
                options.output = std::string(value);
            else if (value == "a4" || value == "A4")
                options.paper = nuvik::Paper::A4;
            else if (value == "letter" || value == "Letter")
                options.paper = nuvik::Paper::Letter;
            else
                return Usage("unbekanntes Papierformat: " + std::string(value) + " (a4 oder letter)");
        } else if (!optionsEnded && a.starts_with("-") && a != "-") {
            // The row's list is asked first, so --csv is refused for encode although the chain
            // below knows it.
            bool known = false;
            for (std::string_view flag : command.flags)
                known = known || flag == a;
            if (!known)
                return Usage("unbekannte Option für " + std::string(args[0]) + ": " + std::string(a));
            if (a == "--steps")
                options.steps = true;
            else if (a == "--groups")
                options.groups = true;
            else if (a == "--csv")
                options.format = TableFormat::Csv, ++formats;
            else if (a == "--json")
                options.json = true, options.format = TableFormat::Json, ++formats;
            else if (a == "--solution")
                options.solution = true;
        } else {
            // A lone "-" arrives here as well, as an operand and not as an option.
            if (!command.takesFile)
                return Usage(std::string(args[0]) + " liest keine Eingabe");
            // A flag of its own, because an empty argument also counts as the one file and leaves
            // options.file empty.
            if (fileGiven)
                return Usage("mehr als eine Eingabedatei");
            options.file = std::string(a);
            fileGiven = true;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (options.steps && options.groups)
        return Usage("--steps und --groups schließen einander aus");
    if (formats > 1)
        return Usage("--csv und --json schließen einander aus");
    if (command.writesFile && options.output.empty())
        return Usage(std::string(args[0]) +
                     " braucht -o DATEI: wohin das PDF geschrieben wird (- für die Standardausgabe)");
    // Only "-" is tested against the terminal; a pipe or a redirection passes.
    if (command.writesFile && options.output == "-" && ::isatty(STDOUT_FILENO))
        return Usage("ein PDF geht nicht auf das Terminal: -o DATEI oder eine Umleitung der Standardausgabe");

    try {
        // run returns nothing: a command reports failure by throwing, and coming back means exit
        // code 0.
        command.run(options);
    } catch (const std::exception& e) {
        // Every failure ends here: a command's own with its exit code, any other as bad input.
        const bool noMemory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
        std::fprintf(stderr, "nuvik: %s\n", noMemory ? "nicht genügend Speicher" : e.what());
        // The pointer form of the cast gives null for any other exception, which then exits with
        // 1.
        const auto* failure = dynamic_cast<const CommandError*>(&e);
        return failure ? failure->exitCode : 1;
    }
    return 0;
}
