// Building elements and styles.
#include "components/web/dom.h"

namespace components::web {

val MakeElement(const char* tag, const val& parent, const char* className)
{
    // Embind turns a std::string into a JavaScript string but does not accept a raw char pointer,
    // hence the wrapping.
    val element = val::global("document").call<val>("createElement", std::string(tag));
    if (className != nullptr)
        element.set("className", std::string(className));
    if (!parent.isUndefined())
        parent.call<void>("appendChild", element);
    return element;
}

void SetStyle(const val& element, const char* property, const std::string& value)
{
    // setProperty takes the hyphenated CSS name, such as background-color; an empty value removes
    // the property.
    element["style"].call<void>("setProperty", std::string(property), value);
}

// Read afresh on each call, so no stale handle is kept.
val Bridge() { return val::module_property("nuvik"); }

}  // namespace components::web
