// The application object.
#include "components/application.h"

#include <exception>
#include <new>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>  // mallopt
#endif

#include "components/form.h"
#include "components/form_changes.h"

namespace vcl {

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
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    forms_.push_back(std::move(form));
    if (mainForm_ == nullptr)
        mainForm_ = &created;
    platform_->FormCreated(created);
    Dispatch(created.OnCreate, &created);
}

int TApplication::Run()
{
    if (mainForm_ == nullptr || terminated_)
        return 0;
    return platform_->Run(*mainForm_);
}

void TApplication::Post(std::function<void()> work)
{
    platform_->Post([this, work = std::move(work)] { Dispatch([&work](TObject*) { work(); }, nullptr); });
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, int flags)
{
    return platform_->MessageBox(text, caption, flags);
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    if (inHandler_) {
        waiting_.emplace_back(handler, sender);
        return;
    }
    RunHandler(handler, sender);
    while (!waiting_.empty()) {
        const auto [next, nextSender] = waiting_.front();
        waiting_.erase(waiting_.begin());
        RunHandler(next, nextSender);
    }
}

std::string MessageOfCurrentException()
{
    std::string message;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        message = "Nicht gen\xFCgend Arbeitsspeicher";  // what() would be the library's English
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    return message.empty() ? "Unbekannter Fehler" : message;
}

void TApplication::RunHandler(const TNotifyEvent& handler, TObject* sender)
{
    inHandler_ = true;
    platform_->HandlerStarted();
    std::string error;
    try {
        // A handler that runs out of memory leaves its form as it found it.
        auto* control = dynamic_cast<TControl*>(sender);
        TForm* form = control ? FormOf(*control) : nullptr;
        std::optional<FormChanges> changes;
        if (form)
            changes.emplace(*form);
        try {
            handler(sender);
        } catch (const std::bad_alloc&) {
            if (changes)
                changes->Restore();
            throw;
        }
    } catch (...) {
        error = MessageOfCurrentException();
    }
    try {
        platform_->HandlerDone();  // brings the views up to date, which takes memory too
    } catch (...) {
        if (error.empty())
            error = MessageOfCurrentException();
    }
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

}  // namespace vcl
