#include "components/web/warm_up.h"

#include <cstddef>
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
    client_ = MakeElement("div", root_, "client");
    SetStyle(client_, "width", Px(size.width));
    SetStyle(client_, "height", Px(size.height));
}

bool HiddenFormPage::BuildSome(std::size_t count)
{
    if (built_)
        return false;
    const std::size_t made = Views().size();
    const bool left = FormHost::BuildSome(
        [this](TControl& control, ControlView* container) {
            return PageViews().MakeView(control, container ? static_cast<ElementView*>(container)->Element() : client_);
        },
        ViewOrder::Reading, count);
    // The window's controls have the same names: the page's ids stay the window's.
    for (std::size_t i = made; i < Views().size(); ++i)
        static_cast<ElementView&>(*Views()[i]).Element().set("id", "warm-up-" + Views()[i]->Control().Name());
    built_ = !left;
    return left;
}

HiddenFormPage::~HiddenFormPage() { root_.call<void>("remove"); }

namespace {

struct WarmUpRounds {
    std::vector<WarmUpStep> steps;
    std::function<void()> over;
};

WarmUpRounds& Rounds()
{
    static WarmUpRounds rounds;
    return rounds;
}

}  // namespace

void SetWarmUp(std::vector<WarmUpStep> steps, std::function<void()> over)
{
    Rounds() = {std::move(steps), std::move(over)};
}

int WarmUpSteps() { return static_cast<int>(Rounds().steps.size()); }

int WarmUp(int length, int step)
{
    if (step < 0 || step >= WarmUpSteps())
        return -1;
    try {
        return Rounds().steps[static_cast<std::size_t>(step)](length) ? step + 1 : step;
    } catch (...) {
        EndWarmUp();
        return -1;  // no memory for it: the user's own runs need what is left more
    }
}

void EndWarmUp()
{
    if (Rounds().over)
        Rounds().over();
}

}  // namespace components::web
