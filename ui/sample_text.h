// The sample text of the input box.
#pragma once

#include <string_view>

namespace nuvikcode_unit {

extern const std::string_view SampleText;

}  // namespace nuvikcode_unit
