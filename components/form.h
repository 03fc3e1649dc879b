// The form: a top-level window holding the controls, created from its design and closed once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/worksheet.h"

#include "components/control_visitor.h"
#include "components/controls.h"
#include "components/key_press.h"

namespace components {

class TForm;

// What runs a form's event handlers and hears that it closed: the application that adopted it.
class FormRunner {
public:
    virtual ~FormRunner() = default;
    virtual void RunEvent(TForm& form, const TNotifyEvent& handler, TObject* sender) = 0;
    // The same once the toolkit's current event is over, as a queued message is.
    virtual void PostEvent(TForm& form, TNotifyEvent handler, TObject* sender) = 0;
    virtual void FormClosed(TForm& form) = 0;
};

class TForm : public TWinControl {
public:
    TForm(std::string name, TRect bounds, std::string caption);
    static constexpr ComponentClass Class{"TForm", &TWinControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    TForm* OwningForm() const override { return const_cast<TForm*>(this); }

    const std::string& Caption() const { return caption_; }

    TNotifyEvent OnCreate;
    TXpmData Icon = nullptr;  // also the application's, for the main form

    // Keys that the form takes wherever the focus is (an editor's F3 for the next match, say),
    // each with the exact modifiers; its handler runs once the key's event is over.
    struct ShortCut {
        KeyPress press;
        TNotifyEvent handler;
    };
    std::vector<ShortCut> ShortCuts;
    bool Sizeable = true;
    bool AutoScroll = true;

    // The worksheets of the form's work, which the toolkit prints and saves (Platform::PrintWorksheet).
    // A form that has none leaves `ready` empty.
    struct WorksheetSource {
        std::function<bool()> ready;  // a worksheet can be made of the work as it is now
        // Throws nuvik::WorksheetRefused, with the message for the user, for work too long for a sheet.
        std::function<nuvik::Worksheet(nuvik::SheetKind, nuvik::Paper)> make;
    };
    WorksheetSource Worksheets;
    bool HasWorksheet() const { return Worksheets.ready && Worksheets.ready(); }

    // Runs an event of one of the form's controls, `sender`, by its runner (the application),
    // or at once while it has none.
    void RunEvent(const TNotifyEvent& handler, TObject* sender);
    // Runs it so once the toolkit's current event is over (at once while the form has no runner):
    // for what the user did in a control, whose handler must not run in the middle of it.
    void PostEvent(TNotifyEvent handler, TObject* sender);
    void SetRunner(FormRunner* runner) { runner_ = runner; }

    // Closing is never refused. The application ends when its main form closes.
    void Close();
    bool Closed() const { return closed_; }

    void SetSink(ChangeSink* sink) { sink_ = sink; }
    ChangeSink* Sink() const override { return sink_; }

private:
    std::string caption_;
    bool closed_ = false;
    FormRunner* runner_ = nullptr;
    ChangeSink* sink_ = nullptr;
};

// The form that holds a control, or nullptr.
inline TForm* FormOf(const TControl& control) { return control.OwningForm(); }

// The controls inside `container` that hold none themselves, in the order Tab visits them:
// container by container, each in its own tab order. A toolkit keeps those that its views let
// take the focus.
std::vector<TControl*> TabChain(const TControl& container);

}  // namespace components
