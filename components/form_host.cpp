// A form's views and its list of changes.
#include "components/form_host.h"

#include "components/form.h"

namespace vcl {

FormHost::FormHost(TForm& form) : form_(form) {}

FormHost::~FormHost()
{
    if (form_.Sink() == this)
        form_.SetSink(nullptr);
    views_.clear();  // each view detaches itself from its control
}

void FormHost::Build(const ViewMaker& make)
{
    BuildIn(form_, nullptr, make);
    form_.SetSink(this);
}

void FormHost::BuildIn(TWinControl& container, ControlView* containerView, const ViewMaker& make)
{
    for (const auto& child : container.Controls()) {
        std::unique_ptr<ControlView> view = make(*child, containerView);
        if (!view)
            continue;
        ControlView* made = view.get();
        views_.push_back(std::move(view));
        made->Sync();
        if (auto* inner = dynamic_cast<TWinControl*>(child.get()))
            BuildIn(*inner, made, make);
    }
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

}  // namespace vcl
