// The help texts of nuvik (UTF-8).
#pragma once

#include <string_view>

namespace nuvik::cli {

const char* GeneralHelp();
// The help of one command; the general help for an unknown one.
const char* CommandHelp(std::string_view command);

}  // namespace nuvik::cli
