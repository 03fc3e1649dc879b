// The window program's own arguments, after the toolkit has taken its options out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvikcode_unit {

struct StartRequest {
    enum class Kind { Window, Help, Version, Error } kind = Kind::Window;
    std::optional<std::string> file;  // for Window: the file to open instead of showing the sample text
    std::string message;              // for Error
};

// "--help", "--version", at most one file, and "--" before a file whose name starts with '-'.
StartRequest ParseCommandLine(const std::vector<std::string_view>& args);

// The help text (UTF-8), as `nuvikcode_project --help` prints it and the manual page shows it.
const char* ProgramHelp();

// The line that `--version` prints.
std::string ProgramVersion();

}  // namespace nuvikcode_unit
