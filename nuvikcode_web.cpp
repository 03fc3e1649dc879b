// The program's entry in a web browser: the same application object and window, on the page.
#include <emscripten/val.h>

#include <memory>

#include "components/web/web_platform.h"
#include "ui/nuvikcode_unit.h"

int main()
{
    // The application lives as long as the page: after main returns, the page's
    // events run its handlers, so it is never destroyed.
    auto* application = new vcl::TApplication(
        std::make_unique<vcl::web::WebPlatform>(emscripten::val::global("document")["body"]), "nuvikcode_project");
    application->Initialize();
    application->CreateForm(nuvikcode_unit::Form1);
    return application->Run();
}
