// The page's events, as its script hands them to the program.
#include <emscripten/bind.h>

#include <emscripten.h>
#include <string>

#include "components/application.h"
#include "components/bit_button.h"
#include "components/form.h"

#include "components/web/form_page.h"
#include "components/web/web_platform.h"
#include "components/web/web_text.h"
#include "components/web/web_text_box.h"

namespace vcl::web {
namespace {

TextBoxView* BoxWithId(int id)
{
    ElementView* view = ViewWithId(id);
    return view != nullptr && std::string_view(view->Control().ClassName()) == "TMemo" ? static_cast<TextBoxView*>(view)
                                                                                       : nullptr;
}

// Runs an event of a text box by its view's id; an id of another view does nothing.
template <class F>
auto WithBox(int id, F&& event)
{
    TextBoxView* box = BoxWithId(id);
    using R = decltype(event(*box));
    return box != nullptr ? event(*box) : R();
}

int FormKey(const std::string& key, const std::string& letter, bool ctrl, bool alt, bool shift, bool meta, int focusId)
{
    WebPlatform* platform = WebPlatform::Current();
    FormPage* page = platform ? platform->MainPage() : nullptr;
    if (page == nullptr || page->Form().Closed())
        return FormPage::Swallowed;
    const char l = letter.size() == 1 ? letter[0] : '\0';
    return page->KeyAction(key, l, ctrl, alt, shift, meta, focusId);
}

bool BoxKey(int id, const std::string& key, bool ctrl, bool shift, bool alt)
{
    return WithBox(id, [&](TextBoxView& box) { return box.Key(key, ctrl, shift, alt); });
}
void BoxTyped(int id, const std::string& text)
{
    WithBox(id, [&](TextBoxView& box) { box.Typed(text); });
}
void BoxPaste(int id, const std::string& text)
{
    WithBox(id, [&](TextBoxView& box) { box.Paste(text); });
}
std::string BoxCopy(int id, bool cut)
{
    return WithBox(id, [&](TextBoxView& box) { return box.Copy(cut); });
}
void BoxMouse(int id, int action, double x, double y, bool shift, int clicks)
{
    WithBox(id,
            [&](TextBoxView& box) { box.Mouse(static_cast<TextBoxView::MouseAction>(action), x, y, shift, clicks); });
}
void BoxDropText(int id, const std::string& text, double x, double y)
{
    WithBox(id, [&](TextBoxView& box) { box.DropText(text, x, y); });
}
void BoxDropFile(int id, const std::string& bytes, double x, double y)
{
    WithBox(id, [&](TextBoxView& box) { box.DropFile(bytes, x, y); });
}
void BoxScrolled(int id, double fraction)
{
    WithBox(id, [&](TextBoxView& box) { box.Scrolled(fraction); });
}
void BoxResized(int id)
{
    WithBox(id, [&](TextBoxView& box) { box.Resized(); });
}

// For the tests and the benchmark: a box's whole text, as the clipboard would take it.
std::string BoxText(int id)
{
    return WithBox(id, [&](TextBoxView& box) { return BoxTextOfCp1252(box.Editor().Text().str()); });
}

}  // namespace
}  // namespace vcl::web

// A click, a key that clicks, or posted work runs a handler, which may hand control back to
// the browser on the way; the page calls these as asynchronous exports.
extern "C" {

EMSCRIPTEN_KEEPALIVE void nuvik_click(int id)
{
    vcl::web::ElementView* view = vcl::web::ViewWithId(id);
    if (view != nullptr && std::string_view(view->Control().ClassName()) == "TBitBtn")
        static_cast<vcl::TBitBtn&>(view->Control()).Click();
}

EMSCRIPTEN_KEEPALIVE void nuvik_run_posted()
{
    if (vcl::web::WebPlatform* platform = vcl::web::WebPlatform::Current())
        platform->RunPosted();
}

}  // extern "C"

EMSCRIPTEN_BINDINGS(nuvik_page)
{
    using namespace emscripten;
    using namespace vcl::web;
    function("formKey", &FormKey);
    function("boxKey", &BoxKey);
    function("boxTyped", &BoxTyped);
    function("boxPaste", &BoxPaste);
    function("boxCopy", &BoxCopy);
    function("boxMouse", &BoxMouse);
    function("boxDropText", &BoxDropText);
    function("boxDropFile", &BoxDropFile);
    function("boxScrolled", &BoxScrolled);
    function("boxResized", &BoxResized);
    function("boxText", &BoxText);
}
