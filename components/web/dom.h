// Small helpers over Emscripten's val for building the page's elements.
#pragma once

#include <emscripten/val.h>

#include <string>

#include "components/controls.h"

namespace vcl::web {

using emscripten::val;

// A new element of `tag` with a class, appended to `parent` unless that is undefined.
val MakeElement(const char* tag, const val& parent, const char* className = nullptr);
void SetStyle(const val& element, const char* property, const std::string& value);
std::string Px(int pixels);
std::string Px(double pixels);

// The CSS of a font of the design: its face mapped to the Liberation face of the
// same metrics that the page ships, its height in CSS pixels, bold and italic.
std::string CssFont(const TFont& font);
// The CSS colour of a design colour; empty for the default.
std::string CssColour(TColor colour);

// The page's bridge object (Module.nuvik), set up by the page's script.
val Bridge();

}  // namespace vcl::web
