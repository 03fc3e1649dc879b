// What shows a form, whatever the toolkit: its views, made by the back end, and the list of
// those whose control changed since they were last brought up to date.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "components/controls.h"

namespace components {

class TForm;

class FormHost : public ChangeSink {
public:
    explicit FormHost(TForm& form);
    ~FormHost() override;
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    TForm& Form() const { return form_; }

    // Brings every changed view up to date; while busy, a view may show only what is in sight.
    void Flush(bool whileBusy = false);
    void ControlChanged(TControl& control) override;

    // The view of a control, or nullptr.
    ControlView* ViewOf(const TControl& control) const;
    const std::vector<std::unique_ptr<ControlView>>& Views() const { return views_; }

    // While a handler runs; a window waits with closing until it has returned.
    virtual void SetHandlerRunning(bool) {}
    // A notice with one OK button, modal over the form, which returns when the user closed it:
    // a message, or the error box of an error that escaped a handler.
    virtual void ShowNotice(std::string_view text, std::string_view caption, bool error) = 0;

protected:
    // Makes a control's view inside the view of its container (nullptr: the form itself).
    using ViewMaker = std::function<std::unique_ptr<ControlView>(TControl& control, ControlView* container)>;
    // Makes the views of the form's controls, each container's before those it holds (in the order
    // of their creation or in reading order among themselves), each brought up to date once, and
    // reports the form's changes here from then on.
    enum class ViewOrder { Creation, Reading };
    void Build(const ViewMaker& make, ViewOrder order = ViewOrder::Creation);
    // As Build, `count` controls at a time, for a form built where no one waits for it: makes the
    // next views, and returns whether any are left. The form's changes are reported here once
    // all are made.
    bool BuildSome(const ViewMaker& make, ViewOrder order, std::size_t count);

private:
    TForm& form_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::vector<ControlView*> changed_;
};

}  // namespace components
