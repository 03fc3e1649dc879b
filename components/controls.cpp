// The base control: enabled state and change reporting.
#include "components/controls.h"

namespace vcl {

TControl::TControl(std::string name, TWinControl* parent, TRect bounds)
    : name_(std::move(name)), parent_(parent), bounds_(bounds)
{
}

TControl::~TControl() = default;

void TControl::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Changed();
}

void TControl::NotifyView()
{
    const TWinControl* top = parent_ ? parent_ : dynamic_cast<TWinControl*>(this);
    if (ChangeSink* sink = top ? top->Sink() : nullptr)
        sink->ControlChanged(*this);
    else
        view_->Sync();
}

ChangeSink* TWinControl::Sink() const
{
    return Parent() ? Parent()->Sink() : nullptr;
}

}  // namespace vcl
