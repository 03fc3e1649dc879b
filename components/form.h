// The form: a top-level window holding the controls, created from its design and closed once.
#pragma once

#include <string>
#include <vector>

#include "components/controls.h"

namespace vcl {

class TForm : public TWinControl {
public:
    TForm(std::string name, TRect bounds, std::string caption);
    const char* ClassName() const override { return "TForm"; }

    const std::string& Caption() const { return caption_; }

    TNotifyEvent OnCreate;
    TXpmData Icon = nullptr;  // also the application's, for the main form
    bool Sizeable = true;
    bool AutoScroll = true;

    // Closing is never refused. The application ends when its main form closes.
    void Close();
    bool Closed() const { return closed_; }

    void SetSink(ChangeSink* sink) { sink_ = sink; }
    ChangeSink* Sink() const override { return sink_; }

private:
    std::string caption_;
    bool closed_ = false;
    ChangeSink* sink_ = nullptr;
};

// The form that holds a control, or nullptr.
TForm* FormOf(TControl& control);

// The controls inside `container` that are not containers themselves, in the order Tab
// visits them: container by container, each in its own tab order. A toolkit keeps those
// that its views let take the focus.
std::vector<TControl*> TabChain(const TWinControl& container);

}  // namespace vcl
