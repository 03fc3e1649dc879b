// The browser as the application's platform.
#include "components/web/web_platform.h"

#include <emscripten.h>
#include <string>

#include "components/application.h"
#include "components/form.h"

#include "components/web/form_page.h"
#include "components/web/web_text.h"
#include "components/web/web_views.h"

// The page's side of a notice and of a pause: both wait for the browser
// (the user's OK, the next frame) while the program's stack stays as it is.
EM_ASYNC_JS(void, nuvik_show_notice, (const char* text, const char* caption, int error),
            { await Module.nuvik.notice(UTF8ToString(text), UTF8ToString(caption), error != 0); });
EM_ASYNC_JS(void, nuvik_after_paint, (), { await Module.nuvik.afterPaint(); });

namespace vcl::web {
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

void WebPlatform::FormCreated(TForm& form)
{
    PacedPlatform::FormCreated(form);
    // The main form names the page and gives it its icon.
    if (vcl::Application && &form == vcl::Application->MainForm())
        Bridge().call<void>("titled", Utf8OfCp1252(form.Caption()), PageOf(form)->IconProperty());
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
    if (page != nullptr && vcl::Application && &form == vcl::Application->MainForm())
        page->ShowEnded();
}

int WebPlatform::MessageBox(std::string_view text, std::string_view caption, int /*flags: MB_OK*/)
{
    FlushAll();
    nuvik_show_notice(Utf8OfCp1252(text).c_str(), Utf8OfCp1252(caption).c_str(), 0);
    return IDOK;
}

void WebPlatform::ShowException(std::string_view message, std::string_view title)
{
    FlushAll();
    nuvik_show_notice(Utf8OfCp1252(message).c_str(), Utf8OfCp1252(title).c_str(), 1);
}

void WebPlatform::ShowBusyState(bool busy) { Bridge().call<void>("busy", busy); }

void WebPlatform::Repaint() { nuvik_after_paint(); }

void WebPlatform::Post(std::function<void()> task)
{
    posted_.push_back(std::move(task));
    if (running_)
        Bridge().call<void>("post");  // runs them once the page's current event is done
}

}  // namespace vcl::web
