// The base control: enabled state, font, and change reporting.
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

void TControl::SetFont(TFont font)
{
    font_ = std::move(font);
    parentFont_ = false;
}

const TFont& TControl::Font() const
{
    static const TFont platformFont;
    for (const TControl* c = this; c != nullptr; c = c->parent_)
        if (!c->parentFont_)
            return c->font_;
    return platformFont;
}

void TControl::NotifyView()
{
    const TWinControl* top = parent_ ? parent_ : dynamic_cast<TWinControl*>(this);
    if (ChangeSink* sink = top ? top->Sink() : nullptr)
        sink->ControlChanged(*this);
    else
        view_->Sync();
}

ControlView::ControlView(TControl& control) : control_(control) { control.AttachView(this); }

ControlView::~ControlView()
{
    if (control_.View() == this)
        control_.AttachView(nullptr);
}

void ControlView::Sync()
{
    queued = false;
    const int enabled = control_.Enabled() ? 1 : 0;
    if (enabled != shownEnabled_) {
        shownEnabled_ = enabled;
        SyncEnabled(enabled != 0);
    }
    SyncContent();
}

ChangeSink* TWinControl::Sink() const { return Parent() ? Parent()->Sink() : nullptr; }

}  // namespace vcl
