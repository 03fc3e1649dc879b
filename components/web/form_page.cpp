// Building a form's elements from its components, and the form's keyboard.
#include "components/web/form_page.h"

#include <algorithm>
#include <emscripten.h>
#include <string_view>

#include "components/application.h"
#include "components/bit_button.h"
#include "components/form.h"
#include "components/form_keys.h"
#include "components/status_bar.h"

#include "components/web/style_pictures.h"
#include "components/web/web_text.h"

// The page's side of a notice: it waits for the user's OK while the program's stack stays as it is.
EM_ASYNC_JS(void, nuvik_show_notice, (const char* text, const char* caption, int error),
            { await Module.nuvik.notice(UTF8ToString(text), UTF8ToString(caption), error != 0); });

namespace components::web {

ClientSize ClientSizeOf(const TForm& form)
{
    ClientSize size;
    for (const auto& child : form.Controls()) {
        const TRect& r = child->Bounds();
        size.width = std::max(size.width, r.Left + r.Width);
        size.height = std::max(size.height, r.Top + r.Height);
    }
    return size;
}

// The window is the page's main part, its title the page's heading.
FormPage::FormPage(TForm& form, const val& root) : FormHost(form), root_(MakeElement("main", root, "form"))
{
    root_.set("id", form.Name());
    root_.call<void>("setAttribute", std::string("aria-label"), Utf8OfCp1252(form.Caption()));
    SetStyle(root_, "font", CssFont(form.Font()));
    if (const std::string colour = CssColour(form.Color); !colour.empty())
        SetStyle(root_, "background-color", colour);

    val title = MakeElement("div", root_, "title-bar");
    if (form.Icon != nullptr) {
        iconProperty_ = PictureProperty(DecodeXpm(form.Icon));
        val icon = MakeElement("span", title, "icon");
        SetStyle(icon, "background-image", "var(" + iconProperty_ + ")");
    }
    MakeElement("h1", title, "caption").set("textContent", Utf8OfCp1252(form.Caption()));
    // The client area holds the controls at their designed places; the status
    // bar lies along its bottom edge, across the whole width.
    const ClientSize size = ClientSizeOf(form);
    // A screen narrower than the design lays the controls out in one column.
    Bridge().call<void>("layout", root_, size.width);
    val client = MakeElement("div", root_, "client");
    SetStyle(client, "width", Px(size.width));
    SetStyle(client, "height", Px(size.height));
    // In reading order: the order in which screen readers go through the page and a narrow screen
    // lays the controls out.
    Build(
        [client](TControl& control, ControlView* container) {
            return PageViews().MakeView(control, container ? static_cast<ElementView*>(container)->Element() : client);
        },
        ViewOrder::Reading);
    SetTabChain();
    // The main form names the page and gives it its icon.
    if (Application && &form == Application->MainForm())
        Bridge().call<void>("titled", Utf8OfCp1252(form.Caption()), iconProperty_);
}

void FormPage::SetTabChain()
{
    // The form's own order, which the page's Tab follows (passing over disabled controls); every
    // control of it is reached by Tab in the browser's own way too (no tab index above zero).
    int order = 1;
    for (TControl* c : TabChain(Form()))
        if (auto* view = static_cast<ElementView*>(c->View()); view && view->TakesFocus()) {
            view->FocusElement().set("tabIndex", 0);
            view->FocusElement()["dataset"].set("tabOrder", order++);
        }
}

void FormPage::Show()
{
    Flush();
    // From now on, a program's write into a box is told to screen readers.
    for (const auto& [id, box] : ViewsOfClass<MemoView>())
        if (FormOf(box->Control()) == &Form())
            box->announce = true;
    for (TStatusBar* bar : ControlsOfClass<TStatusBar>(Form()))
        static_cast<StatusBarView*>(bar->View())->announce = true;
    SetStyle(root_, "visibility", "visible");
    FocusFirstControl();
}

void FormPage::FocusFirstControl()
{
    for (TControl* c : TabChain(Form()))
        if (auto* view = static_cast<ElementView*>(c->View()); view && view->TakesFocus() && c->Enabled()) {
            view->FocusElement().call<void>("focus");
            return;
        }
}

void FormPage::ShowNotice(std::string_view text, std::string_view caption, bool error)
{
    nuvik_show_notice(Utf8OfCp1252(text).c_str(), Utf8OfCp1252(caption).c_str(), error ? 1 : 0);
}

void FormPage::ShowEnded() { Bridge().call<void>("ended", root_, Utf8OfCp1252(Form().Caption())); }

int FormPage::KeyAction(const KeyPress& press, int focusId) const
{
    const ElementView* focus = ViewWithId(focusId);
    const FormKeyAction action = ActionOfKey(Form(), press, focus ? &focus->Control() : nullptr);
    switch (action.kind) {
    case FormKeyAction::Kind::Click: return static_cast<ElementView*>(action.button->View())->Id();
    case FormKeyAction::Kind::ShortCut: Form().PostEvent(*action.handler, &Form()); return Swallowed;
    case FormKeyAction::Kind::Swallowed: return Swallowed;
    case FormKeyAction::Kind::NotForTheForm: break;
    }
    return NotForTheForm;
}

}  // namespace components::web
