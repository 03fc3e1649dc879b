// The application object.
#include "components/application.h"

#include <exception>
#include <new>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>  // mallopt
#endif

#include "components/form.h"
#include "components/handler_rollback.h"

namespace components {

// Owns the forms and the platform and runs the forms' event handlers one at a time. Events come in
// through Adopt, RunEvent, Post and PostEvent and all pass through Dispatch, which queues those
// that arrive while a handler is running. RunHandler wraps each handler: it tells the platform of
// start and end, and turns an exception into a message for the user.
TApplication* Application = nullptr;

TApplication::TApplication(std::unique_ptr<Platform> platform, std::string title)
    : platform_(std::move(platform)), title_(std::move(title))
{
    Application = this;
}

TApplication::~TApplication()
{
    // The toolkit's windows follow the forms, so they go first.
    platform_.reset();
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
#if defined(__GLIBC__)
    // Large blocks then come from the heap instead of mappings of their own, and freed memory at
    // its top is not given back to the system.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    forms_.push_back(std::move(form));
    // The first form adopted becomes the main form; closing it sets terminated_.
    if (mainForm_ == nullptr)
        mainForm_ = &created;
    created.SetRunner(this);
    platform_->FormCreated(created);
    Dispatch({created.OnCreate, &created, &created});
}

int TApplication::Run()
{
    // The main form may already have been closed before this call, for instance by its own
    // OnCreate handler.
    if (mainForm_ == nullptr || terminated_)
        return 0;
    return platform_->Run(*mainForm_);
}

void TApplication::Post(std::function<void()> work)
{
    platform_->Post([this, work = std::move(work)] { Dispatch({[&work](TObject*) { work(); }, nullptr, nullptr}); });
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, int flags)
{
    return platform_->MessageBox(text, caption, flags);
}

void TApplication::RunEvent(TForm& form, const TNotifyEvent& handler, TObject* sender)
{
    Dispatch({handler, sender, &form});
}

void TApplication::PostEvent(TForm& form, TNotifyEvent handler, TObject* sender)
{
    platform_->Post([this, event = Event{std::move(handler), sender, &form}] { Dispatch(event); });
}

void TApplication::Dispatch(Event event)
{
    if (!event.handler)
        return;
    if (inHandler_) {
        waiting_.push_back(std::move(event));
        return;
    }
    RunHandler(event);
    while (!waiting_.empty()) {
        // Taken out of the queue before it runs, because its handler may add further events to the
        // same queue.
        const Event next = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        RunHandler(next);
    }
}

std::string MessageOfCurrentException()
{
    std::string message;
    try {
        // Rethrows the exception being handled to sort it by type, so this may only be called from
        // within a catch block.
        throw;
    } catch (const std::bad_alloc&) {
        message = "Nicht gen\xFCgend Arbeitsspeicher";  // what() would be the library's English
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    return message.empty() ? "Unbekannter Fehler" : message;
}

void TApplication::RunHandler(const Event& event)
{
    inHandler_ = true;
    platform_->HandlerStarted();
    std::string error;
    try {
        // A handler that runs out of memory leaves its form as it found it.
        std::optional<HandlerRollback> rollback;
        if (event.form != nullptr)
            rollback.emplace(*event.form);
        rollback_ = rollback ? &*rollback : nullptr;
        try {
            event.handler(event.sender);
        } catch (const std::bad_alloc&) {
            rollback_ = nullptr;
            if (rollback)
                rollback->Restore();
            // Passed on after the restore so that the outer catch still reports it. Other
            // exceptions skip the restore and leave the form as the handler left it.
            throw;
        }
        rollback_ = nullptr;
    } catch (...) {
        rollback_ = nullptr;
        error = MessageOfCurrentException();
    }
    try {
        platform_->HandlerDone();  // brings the views up to date, which takes memory too
    } catch (...) {
        // The handler's own error takes precedence over one from the update.
        if (error.empty())
            error = MessageOfCurrentException();
    }
    // Cleared only after HandlerDone, so events raised by the update still queue, but before the
    // message, so events during ShowException run directly.
    inHandler_ = false;
    if (!error.empty())
        platform_->ShowException(error, title_);
}

void TApplication::FormClosed(TForm& form)
{
    if (&form == mainForm_)
        terminated_ = true;
    platform_->FormClosed(form);
}

}  // namespace components
