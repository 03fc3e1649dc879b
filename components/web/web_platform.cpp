// The browser as the application's platform.
#include "components/web/web_platform.h"

#include <emscripten.h>
#include <string>

#include "components/application.h"
#include "components/form.h"

#include "components/web/form_page.h"
#include "components/web/web_text.h"
#include "components/web/web_views.h"

// The page's side of a pause: it waits for the browser's next frame while the program's stack
// stays as it is.
EM_ASYNC_JS(void, nuvik_after_paint, (), { await Module.nuvik.afterPaint(); });

namespace components::web {
namespace {
WebPlatform* current = nullptr;
}

WebPlatform* WebPlatform::Current() { return current; }

WebPlatform::WebPlatform(val root) : root_(std::move(root)) { current = this; }

WebPlatform::~WebPlatform()
{
    CloseHosts();
    if (current == this)
        current = nullptr;
}

std::unique_ptr<FormHost> WebPlatform::MakeHost(TForm& form) { return std::make_unique<FormPage>(form, root_); }

FormPage* WebPlatform::PageOf(const TForm& form) const { return static_cast<FormPage*>(HostOf(form)); }

FormPage* WebPlatform::MainPage() const { return static_cast<FormPage*>(MainHost()); }

int WebPlatform::Run(TForm& mainForm)
{
    FormPage* page = PageOf(mainForm);
    if (page == nullptr)
        return 0;
    page->Show();
    running_ = true;
    RunPosted();
    return 0;
}

void WebPlatform::RunPosted()
{
    while (!posted_.empty()) {
        const std::function<void()> task = std::move(posted_.front());
        posted_.erase(posted_.begin());
        task();
    }
}

void WebPlatform::FormClosed(TForm& form)
{
    FormPage* page = PageOf(form);
    if (page != nullptr && components::Application && &form == components::Application->MainForm())
        page->ShowEnded();
}

void WebPlatform::ShowBusyState(bool busy) { Bridge().call<void>("busy", busy); }

void WebPlatform::Repaint() { nuvik_after_paint(); }

void WebPlatform::Post(std::function<void()> task)
{
    posted_.push_back(std::move(task));
    if (running_)
        Bridge().call<void>("post");  // runs them once the page's current event is done
}

}  // namespace components::web
