// Forms: their events, closing, and the order of Tab.
#include "components/form.h"

namespace components {

// A form passes events and its closing to its runner; without one, handlers run at once, an empty
// one being skipped, and closing only sets the flag.
TForm::TForm(std::string name, TRect bounds, std::string caption)
    : TWinControl(std::move(name), nullptr, bounds), caption_(std::move(caption))
{
    Color = TColor::ButtonFace;  // a form's face, unless its design says otherwise
}

void TForm::RunEvent(const TNotifyEvent& handler, TObject* sender)
{
    if (runner_ != nullptr)
        runner_->RunEvent(*this, handler, sender);
    else if (handler)
        handler(sender);
}

void TForm::PostEvent(TNotifyEvent handler, TObject* sender)
{
    if (runner_ != nullptr)
        runner_->PostEvent(*this, std::move(handler), sender);
    else if (handler)
        handler(sender);
}

void TForm::Close()
{
    if (closed_)
        return;
    // Set before the runner is told, so a Close called from FormClosed returns at once.
    closed_ = true;
    if (runner_ != nullptr)
        runner_->FormClosed(*this);
}

std::vector<TControl*> TabChain(const TControl& container)
{
    std::vector<TControl*> chain;
    ForEachControl(
        container,
        [&chain](TControl& c) {
            // A container without controls counts as a leaf too and enters the chain.
            if (c.Controls().empty())
                chain.push_back(&c);
        },
        ChildOrder::Tab);
    return chain;
}

}  // namespace components
