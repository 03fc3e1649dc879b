// The base control: enabled state, font, change reporting, and the walk over a container's controls.
#include "components/controls.h"

namespace components {

// Controls form a tree through their parent pointers, and the font, the owning form and the change
// sink are found by climbing it. A state change goes from Changed to NotifyView, which hands the
// control to the sink or, without one, syncs the view at once. Sync clears the queued mark and
// refreshes the view.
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

TForm* TControl::OwningForm() const { return parent_ != nullptr ? parent_->OwningForm() : nullptr; }

ChangeSink* TControl::Sink() const { return parent_ != nullptr ? parent_->Sink() : nullptr; }

void TControl::NotifyView()
{
    if (ChangeSink* sink = Sink())
        sink->ControlChanged(*this);
    else
        view_->Sync();
}

void ForEachControl(const TControl& container, const std::function<void(TControl&)>& visit, ChildOrder order)
{
    const std::span<const std::unique_ptr<TControl>> children = container.Controls();
    std::vector<TControl*> ordered;
    ordered.reserve(children.size());
    for (const auto& child : children)
        ordered.push_back(child.get());
    if (order == ChildOrder::Tab)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    // The walk uses its own list of pointers, so a visit may add controls to this container, but
    // it must not destroy one still listed.
    for (TControl* child : ordered) {
        visit(*child);
        ForEachControl(*child, visit, order);
    }
}

ControlView::ControlView(TControl& control) : control_(control) { control.AttachView(this); }

ControlView::~ControlView()
{
    // Another view may have attached itself since; only the current one clears the pointer.
    if (control_.View() == this)
        control_.AttachView(nullptr);
}

void ControlView::Sync()
{
    // Cleared first, so that a change made during the calls below is reported again.
    queued = false;
    const int enabled = control_.Enabled() ? 1 : 0;
    if (enabled != shownEnabled_) {
        shownEnabled_ = enabled;
        SyncEnabled(enabled != 0);
    }
    SyncContent();
}

}  // namespace components
