#include "components/web/warm_up.h"

#include <string>
#include <utility>

#include "components/form.h"

#include "components/web/form_page.h"
#include "components/web/web_views.h"

namespace components::web {

HiddenFormPage::HiddenFormPage(TForm& form) : FormHost(form)
{
    // The page's style sheet styles the controls of a client area; this one is not drawn, and not
    // reached by the keyboard, the pointer or a screen reader.
    const ClientSize size = ClientSizeOf(form);
    root_ = MakeElement("div", val::global("document")["body"], "warm-up");
    root_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    root_.set("inert", true);
    root_["style"].set("cssText", "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;z-index:-1;"
                                  "overflow:hidden;contain:strict;width:" +
                                      Px(size.width) + ";height:" + Px(size.height));
    val client = MakeElement("div", root_, "client");
    SetStyle(client, "width", Px(size.width));
    SetStyle(client, "height", Px(size.height));
    Build(
        [client](TControl& control, ControlView* container) {
            return PageViews().MakeView(control, container ? static_cast<ElementView*>(container)->Element() : client);
        },
        ViewOrder::Reading);
    // The window's controls have the same names: the page's ids stay the window's.
    for (const auto& view : Views())
        static_cast<ElementView&>(*view).Element().set("id", "warm-up-" + view->Control().Name());
}

HiddenFormPage::~HiddenFormPage() { root_.call<void>("remove"); }

namespace {

struct WarmUpRounds {
    std::function<void(int)> round;
    std::function<void()> over;
};

WarmUpRounds& Rounds()
{
    static WarmUpRounds rounds;
    return rounds;
}

}  // namespace

void SetWarmUp(std::function<void(int length)> round, std::function<void()> over)
{
    Rounds() = {std::move(round), std::move(over)};
}

bool WarmUp(int length)
{
    if (!Rounds().round)
        return false;
    try {
        Rounds().round(length);
        return true;
    } catch (...) {
        EndWarmUp();
        return false;  // no memory for it: the user's own runs need what is left more
    }
}

void EndWarmUp()
{
    if (Rounds().over)
        Rounds().over();
}

}  // namespace components::web
