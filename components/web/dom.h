// Small helpers over Emscripten's val for building the page's elements.
#pragma once

#include <emscripten/val.h>

#include <string>

#include "components/controls.h"

#include "components/web/css_values.h"

namespace components::web {

using emscripten::val;

// A new element of `tag` with a class, appended to `parent` unless that is undefined.
val MakeElement(const char* tag, const val& parent, const char* className = nullptr);
void SetStyle(const val& element, const char* property, const std::string& value);

// The page's bridge object (Module.nuvik), set up by the page's script.
val Bridge();

}  // namespace components::web
