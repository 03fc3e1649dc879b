// The application object: creates the main form, runs it, shows notices and reports errors.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/controls.h"
#include "components/form.h"
#include "components/platform.h"

namespace components {

class HandlerRollback;

class TApplication : public FormRunner {
public:
    // `title` names the application in error boxes and the task bar.
    TApplication(std::unique_ptr<Platform> platform, std::string title);
    ~TApplication() override;

    // Prepares the process: memory freed by one run of a long text is kept
    // for the next instead of being handed back and faulted in again.
    void Initialize();

    // Creates a form of class F, stores it in `ref`, and runs its creation
    // event. The first form created becomes the main form.
    template <class F>
    void CreateForm(F*& ref)
    {
        auto form = std::make_unique<F>();
        ref = form.get();
        Adopt(std::move(form));
    }

    // Runs until the main form closes; returns the exit code.
    int Run();

    // The application's modal message box (flags MB_OK).
    int MessageBox(std::string_view text, std::string_view caption, int flags);

    // Runs an event handler of a control of `form`; an error that escapes it is shown in the
    // error box and the application goes on, and one that runs out of memory leaves the form as
    // it found it (see HandlerRollback). A handler asked for while another runs (a repaint
    // during a long run can deliver a timed click) waits until that one has returned, as a
    // queued message would.
    void RunEvent(TForm& form, const TNotifyEvent& handler, TObject* sender) override;
    void PostEvent(TForm& form, TNotifyEvent handler, TObject* sender) override;
    // The rollback of the handler running for a form, for what else it changes; else nullptr.
    HandlerRollback* Rollback() const { return rollback_; }

    // Called by a handler after each step of a long run.
    void StepDone() { platform_->StepDone(); }
    // Called by a handler that will take a while in one piece.
    void ShowBusy() { platform_->ShowBusy(); }

    // Runs `work` as a handler once the main form is shown: an error that
    // escapes it is shown in the error box.
    void Post(std::function<void()> work);

    void FormClosed(TForm& form) override;

    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }
    Platform& Backend() { return *platform_; }
    bool Terminated() const { return terminated_; }

private:
    struct Event {
        TNotifyEvent handler;
        TObject* sender;
        TForm* form;  // whose state a failure puts back; nullptr for none
    };
    void Adopt(std::unique_ptr<TForm> form);
    void Dispatch(Event event);
    void RunHandler(const Event& event);

    std::unique_ptr<Platform> platform_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool inHandler_ = false;
    HandlerRollback* rollback_ = nullptr;
    std::vector<Event> waiting_;
};

// In a catch block: the message of the exception being handled, for the
// error box; a German one for running out of memory, "Unbekannter Fehler"
// for one that has none.
std::string MessageOfCurrentException();

// The one application object, set while it exists.
extern TApplication* Application;

}  // namespace components
