// The program's entry in a web browser: the same application object and window, on the page.
#include <emscripten/val.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "components/web/web_platform.h"

#include "ui/nuvikcode_unit.h"

int main()
{
    // The application lives as long as the page: after main returns, the page's
    // events run its handlers, so it is never destroyed.
    auto platform = std::make_unique<components::web::WebPlatform>(emscripten::val::global("document")["body"]);
    // "?repaint=MS" sets how often a long run shows its progress (tests watch every step with 0).
    const emscripten::val query =
        emscripten::val::global("URLSearchParams").new_(emscripten::val::global("location")["search"]);
    if (const emscripten::val repaint = query.call<emscripten::val>("get", std::string("repaint")); repaint.isString())
        platform->busyIntervalMs = std::max(0.0, std::atof(repaint.as<std::string>().c_str()));
    auto* application = new components::TApplication(std::move(platform), "nuvikcode_project");
    application->Initialize();
    application->CreateForm(nuvikcode_unit::Form1);
    return application->Run();
}
