// Building a form's elements from its components, and the form's keyboard.
#include "components/web/form_page.h"

#include <algorithm>
#include <string_view>

#include "components/bit_button.h"
#include "components/form.h"
#include "components/form_keys.h"

#include "components/web/style_pictures.h"
#include "components/web/web_text.h"

namespace vcl::web {

FormPage::FormPage(TForm& form, const val& root) : form_(form), root_(MakeElement("div", root, "form"))
{
    root_.set("id", form.Name());
    root_.call<void>("setAttribute", std::string("role"), std::string("application"));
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
    MakeElement("span", title, "caption").set("textContent", Utf8OfCp1252(form.Caption()));
    val client = MakeElement("div", root_, "client");
    Build(form, client);

    // The client area holds the controls at their designed places; the status
    // bar lies along its bottom edge, across the whole width.
    int right = 0;
    int bottom = 0;
    for (const auto& child : form.Controls()) {
        const TRect& r = child->Bounds();
        right = std::max(right, r.Left + r.Width);
        bottom = std::max(bottom, r.Top + r.Height);
    }
    SetStyle(client, "width", Px(right));
    SetStyle(client, "height", Px(bottom));
    SetTabChain();
    form.SetSink(this);
}

FormPage::~FormPage()
{
    form_.SetSink(nullptr);
    for (const auto& view : views_)
        view->Control().AttachView(nullptr);
}

void FormPage::Build(TWinControl& container, const val& parent)
{
    for (const auto& child : container.Controls()) {
        std::unique_ptr<ElementView> view = MakeView(*child, parent);
        if (!view)
            continue;
        const val element = view->Element();
        views_.push_back(std::move(view));
        if (auto* inner = dynamic_cast<TWinControl*>(child.get()))
            Build(*inner, element);
    }
}

void FormPage::SetTabChain()
{
    // The page's Tab passes over disabled controls itself.
    int index = 1;
    for (TControl* c : TabChain(form_))
        if (auto* view = static_cast<ElementView*>(c->View()); view && view->TakesFocus())
            view->FocusElement().set("tabIndex", index++);
}

void FormPage::Show()
{
    Flush();
    SetStyle(root_, "visibility", "visible");
    FocusFirstControl();
}

void FormPage::FocusFirstControl()
{
    ElementView* first = nullptr;
    for (const auto& view : views_) {
        const int index = view->FocusElement()["tabIndex"].as<int>();
        if (index > 0 && view->Control().Enabled() &&
            (first == nullptr || index < first->FocusElement()["tabIndex"].as<int>()))
            first = view.get();
    }
    if (first != nullptr)
        first->FocusElement().call<void>("focus");
}

void FormPage::ShowEnded() { Bridge().call<void>("ended", root_, Utf8OfCp1252(form_.Caption())); }

void FormPage::ControlChanged(TControl& control)
{
    auto* view = static_cast<ElementView*>(control.View());
    if (view == nullptr || view->queued)
        return;
    view->queued = true;
    changed_.push_back(view);
}

void FormPage::Flush(bool whileBusy)
{
    std::vector<ElementView*> changed;
    changed.swap(changed_);
    for (ElementView* view : changed) {
        if (whileBusy) {
            if (view->SyncWhileBusy())
                ControlChanged(view->Control());  // the rest comes with the next full flush
        } else {
            view->Sync();
        }
    }
}

int FormPage::KeyAction(const std::string& key, char letter, bool ctrl, bool alt, bool shift, bool meta,
                        int focusId) const
{
    FormKeyPress press{FormKeyPress::Key::Other, letter, shift, ctrl, alt, meta};
    if (key == "Enter")
        press.key = FormKeyPress::Key::Enter;
    else if (key == "Escape")
        press.key = FormKeyPress::Key::Escape;
    else if (letter >= 'A' && letter <= 'Z')
        press.key = FormKeyPress::Key::Letter;
    const ElementView* focus = ViewWithId(focusId);
    const FormKeyAction action = ActionOfKey(form_, press, focus ? &focus->Control() : nullptr);
    switch (action.kind) {
    case FormKeyAction::Kind::Click: return static_cast<ElementView*>(action.button->View())->Id();
    case FormKeyAction::Kind::Swallowed: return Swallowed;
    case FormKeyAction::Kind::NotForTheForm: break;
    }
    return NotForTheForm;
}

}  // namespace vcl::web
