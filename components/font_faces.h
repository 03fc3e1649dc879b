// Faces that a Windows design names, and the free faces of the same metrics
// that stand in for them where they are not installed, so texts keep their sizes.
#pragma once

#include <string_view>

namespace components {

struct FaceSubstitute {
    std::string_view designed;
    std::string_view standIn;
};

inline constexpr FaceSubstitute MetricCompatibleFaces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

}  // namespace components
