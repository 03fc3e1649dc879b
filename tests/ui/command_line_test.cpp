// The window program's arguments.
#include <gtest/gtest.h>

#include "ui/command_line.h"

namespace nuvikcode_unit {
namespace {

// Feeds argument lists to ParseCommandLine and compares the kind of start, the file and the
// message that come back.
TEST(CommandLine, HelpVersionOneFileAndErrors)
{
    using Kind = StartRequest::Kind;
    struct Case {
        std::vector<std::string_view> args;
        Kind kind;
        std::optional<std::string> file;
        std::string message;
    };
    // A help option wins even after a file name or an unknown option, but behind "--" it is a
    // plain file name, and a lone "-" is a file name too. The last message is split in two because
    // the letters f after \xB6 would otherwise be read as more hex digits.
    const Case cases[] = {
        {{}, Kind::Window, std::nullopt, ""},
        {{"text.txt"}, Kind::Window, "text.txt", ""},
        {{"--", "-text.txt"}, Kind::Window, "-text.txt", ""},
        {{"-"}, Kind::Window, "-", ""},
        {{"a.txt", "--help"}, Kind::Help, std::nullopt, ""},
        {{"-x", "-h"}, Kind::Help, std::nullopt, ""},
        {{"--version"}, Kind::Version, std::nullopt, ""},
        {{"--", "--help"}, Kind::Window, "--help", ""},
        {{"-x"}, Kind::Error, std::nullopt, "unbekannte Option -x"},
        {{"a.txt", "b.txt"},
         Kind::Error,
         std::nullopt,
         "nur eine Datei kann ge\xC3\xB6"
         "ffnet werden"},
    };
    for (const Case& c : cases) {
        const StartRequest r = ParseCommandLine(c.args);
        SCOPED_TRACE(c.args.empty() ? "(none)" : std::string(c.args.front()));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.file, c.file);
        EXPECT_EQ(r.message, c.message);
    }
}

}  // namespace
}  // namespace nuvikcode_unit
