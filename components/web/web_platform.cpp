// The browser as the application's platform.
#include "components/web/web_platform.h"

#include <emscripten.h>
#include <string>

#include "core/worksheet.h"

#include "components/application.h"
#include "components/form.h"

#include "components/web/form_page.h"
#include "components/web/sheet_print.h"
#include "components/web/web_text.h"
#include "components/web/web_views.h"

// The page's side of a pause: it waits for the browser's next frame while the program's stack
// stays as it is.
EM_ASYNC_JS(void, nuvik_after_paint, (), { await Module.nuvik.afterPaint(); });
// The browser's print dialog over the drawn sheet, once the sheet's faces are there; returns when
// it is closed.
EM_ASYNC_JS(void, nuvik_print_sheet, (), { await Module.nuvik.printSheet(); });

namespace components::web {
namespace {
// Set by the constructor and cleared by the destructor, so it is null before the first platform
// exists and after the registered one is gone.
WebPlatform* current = nullptr;
}

WebPlatform* WebPlatform::Current() { return current; }

WebPlatform::WebPlatform(val root) : root_(std::move(root)) { current = this; }

WebPlatform::~WebPlatform()
{
    // Closed here and not in the base's destructor: the object is still a WebPlatform, so its
    // overrides still answer and root_ still exists.
    CloseHosts();
    // A platform built later has taken the place over, and the end of an older one must not clear
    // it.
    if (current == this)
        current = nullptr;
}

std::unique_ptr<FormHost> WebPlatform::MakeHost(TForm& form) { return std::make_unique<FormPage>(form, root_); }

// The unchecked cast holds because MakeHost makes nothing but FormPage; a null host stays null.
FormPage* WebPlatform::PageOf(const TForm& form) const { return static_cast<FormPage*>(HostOf(form)); }

FormPage* WebPlatform::MainPage() const { return static_cast<FormPage*>(MainHost()); }

int WebPlatform::Run(TForm& mainForm)
{
    FormPage* page = PageOf(mainForm);
    if (page == nullptr)
        return 0;
    page->Show();
    // Set before the queue is run, so that a task posted from now on also asks the page for a
    // call. Tasks posted earlier have only waited in posted_.
    running_ = true;
    RunPosted();
    return 0;
}

void WebPlatform::RunPosted()
{
    // Each task leaves the queue before it runs, because it may call Post, which can move the
    // vector's elements. The loop also takes what is added meanwhile: with A and B queued and A
    // posting C, the order is A, B, C. The call that C asked of the page then finds the queue
    // empty and does nothing.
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

nuvik::Paper WebPlatform::PagePaper()
{
    const val language = val::global("navigator")["language"];
    if (!language.isString())
        return nuvik::Paper::A4;
    std::string locale = language.as<std::string>();  // "en-US": the locale's en_US
    for (char& c : locale)
        if (c == '-')
            c = '_';
    return nuvik::PaperOfLocale(locale);
}

void WebPlatform::PrintWorksheet(TForm& form)
{
    if (!form.HasWorksheet())
        return;
    const auto kind = Bridge().call<bool>("sheetSolution") ? nuvik::SheetKind::Solution : nuvik::SheetKind::Exercise;
    nuvik::Worksheet sheet;
    try {
        sheet = form.Worksheets.make(kind, PagePaper());
    } catch (const nuvik::WorksheetRefused& refused) {
        MessageBox(refused.what(), "Drucken", MB_OK);
        return;
    }
    // The sheet must be drawn before the dialog opens; the next call holds this function until the
    // dialog is closed.
    DrawWorksheet(sheet, Bridge().call<val>("sheetElement"), Bridge().call<val>("paperStyle"));
    nuvik_print_sheet();
}

void WebPlatform::HandlerDone()
{
    PacedPlatform::HandlerDone();
    const TForm* form = Application ? Application->MainForm() : nullptr;
    Bridge().call<void>("sheetReady", form != nullptr && !form->Closed() && form->HasWorksheet());
}

val WebPlatform::SheetForPrint(const val& sheetElement, const val& paperStyle, bool solution)
{
    TForm* form = Application ? Application->MainForm() : nullptr;
    // False means nothing to print, while a failure below returns a string, so the caller can tell
    // the two apart by type.
    if (form == nullptr || form->Closed() || !form->HasWorksheet())
        return val(false);
    try {
        // Making and drawing share the try, so a failure in either becomes a text for the page.
        DrawWorksheet(
            form->Worksheets.make(solution ? nuvik::SheetKind::Solution : nuvik::SheetKind::Exercise, PagePaper()),
            sheetElement, paperStyle);
    } catch (...) {
        return val(Utf8OfCp1252(MessageOfCurrentException()));  // a text too long, or no memory for it
    }
    return val(true);
}

void WebPlatform::PrintMainForm()
{
    TForm* form = Application ? Application->MainForm() : nullptr;
    if (form != nullptr && !form->Closed() && form->HasWorksheet())
        Application->RunEvent(
            *form, [this, form](TObject*) { PrintWorksheet(*form); }, form);
}

}  // namespace components::web
