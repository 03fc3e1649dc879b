// A form's views and its list of changes.
#include "components/form_host.h"

#include <limits>
#include <vector>

#include "components/form.h"
#include "components/reading_order.h"

namespace components {

FormHost::FormHost(TForm& form) : form_(form) {}

FormHost::~FormHost()
{
    if (form_.Sink() == this)
        form_.SetSink(nullptr);
    views_.clear();  // each view detaches itself from its control
}

void FormHost::Build(const ViewMaker& make, ViewOrder order)
{
    BuildSome(make, order, std::numeric_limits<std::size_t>::max());
}

bool FormHost::BuildSome(const ViewMaker& make, ViewOrder order, std::size_t count)
{
    std::vector<TControl*> controls;
    const auto add = [&controls](TControl& control) { controls.push_back(&control); };
    if (order == ViewOrder::Reading)
        ForEachControlInReadingOrder(form_, add);
    else
        ForEachControl(form_, add);
    // Each container's view comes before those it holds: the views made so far are the first ones.
    for (std::size_t i = views_.size(); i < controls.size() && count > 0; ++i, --count) {
        TControl& control = *controls[i];
        ControlView* container = control.Parent() != &form_ ? ViewOf(*control.Parent()) : nullptr;
        views_.push_back(make(control, container));
        views_.back()->Sync();
    }
    if (views_.size() < controls.size())
        return true;
    form_.SetSink(this);
    return false;
}

ControlView* FormHost::ViewOf(const TControl& control) const
{
    ControlView* view = control.View();
    return view != nullptr && &view->Control() == &control ? view : nullptr;
}

void FormHost::ControlChanged(TControl& control)
{
    ControlView* view = control.View();
    if (view == nullptr || view->queued)
        return;
    view->queued = true;
    changed_.push_back(view);
}

void FormHost::Flush(bool whileBusy)
{
    std::vector<ControlView*> changed;
    changed.swap(changed_);
    for (ControlView* view : changed) {
        if (!whileBusy)
            view->Sync();
        else if (view->SyncWhileBusy())
            ControlChanged(view->Control());  // the rest comes with the next full flush
    }
}

}  // namespace components
