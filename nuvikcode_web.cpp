// The program's entry in a web browser: the same application object and window, on the page.
#include <emscripten/val.h>

#include <charconv>
#include <memory>
#include <string>

#include "components/web/web_platform.h"

#include "ui/nuvikcode_unit.h"

#include "web/page_warm_up.h"

int main()
{
    // The application lives as long as the page: after main returns, the page's
    // events run its handlers, so it is never destroyed.
    auto platform = std::make_unique<components::web::WebPlatform>(emscripten::val::global("document")["body"]);
    // "?repaint=MS" sets how often a long run shows its progress, in whole milliseconds (tests watch
    // every step with 0).
    const emscripten::val query =
        emscripten::val::global("URLSearchParams").new_(emscripten::val::global("location")["search"]);
    if (const emscripten::val repaint = query.call<emscripten::val>("get", std::string("repaint"));
        repaint.isString()) {
        const std::string text = repaint.as<std::string>();
        unsigned ms = 0;
        if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms); error == std::errc())
            platform->busyIntervalMs = ms;
    }
    auto* application = new components::TApplication(std::move(platform), "nuvikcode_project");
    application->Initialize();
    application->CreateForm(nuvikcode_unit::Form1);
    nuvikcode_web::SetUpWarmUp();
    return application->Run();
}
