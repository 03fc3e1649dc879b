// The pacing of a long run, the same for every toolkit.
#include "components/paced_platform.h"

#include "components/application.h"
#include "components/form.h"

namespace components {

// Gives each created form a host and paces the repainting of those hosts while handlers run.
// HandlerStarted and HandlerDone must come in pairs, since handlerDepth_ lets only the outermost
// pair start and end the run. In between, StepDone repaints once busyIntervalMs has passed since
// lastRepaint_.
void PacedPlatform::FormCreated(TForm& form) { hosts_.push_back(MakeHost(form)); }

FormHost* PacedPlatform::HostOf(const TForm& form) const
{
    for (const auto& host : hosts_)
        if (&host->Form() == &form)
            return host.get();
    return nullptr;
}

FormHost* PacedPlatform::MainHost() const
{
    return Application && Application->MainForm() ? HostOf(*Application->MainForm()) : nullptr;
}

int PacedPlatform::MessageBox(std::string_view text, std::string_view caption, int /*flags: MB_OK*/)
{
    FlushAll();
    if (FormHost* host = MainHost())
        host->ShowNotice(text, caption, false);
    return IDOK;
}

void PacedPlatform::ShowException(std::string_view message, std::string_view title)
{
    FlushAll();
    if (FormHost* host = MainHost())
        host->ShowNotice(message, title, true);
}

void PacedPlatform::FlushAll()
{
    for (const auto& host : hosts_)
        host->Flush();
}

void PacedPlatform::HandlerStarted()
{
    if (handlerDepth_++ != 0)
        return;
    lastRepaint_ = Clock::now();
    // Zero makes the run's first StepDone read the clock.
    stepsUntilClockCheck_ = 0;
    for (const auto& host : hosts_)
        host->SetHandlerRunning(true);
}

void PacedPlatform::StepDone()
{
    // Reading the clock at every step would cost more than the step itself.
    if (stepsUntilClockCheck_-- != 0)
        return;
    stepsUntilClockCheck_ = 1024;
    // Only a handler's run is paced: one that no handler runs (the page's warm-up) has no busy
    // state to show and may not wait for a repaint.
    if (handlerDepth_ == 0)
        return;
    if (std::chrono::duration<double, std::milli>(Clock::now() - lastRepaint_).count() < busyIntervalMs)
        return;
    SetBusy(true);
    for (const auto& host : hosts_)
        host->Flush(true);
    RepaintNow();
}

void PacedPlatform::HandlerDone()
{
    if (--handlerDepth_ != 0)
        return;
    FlushAll();
    SetBusy(false);
    for (const auto& host : hosts_)
        host->SetHandlerRunning(false);
}

void PacedPlatform::ShowBusy()
{
    SetBusy(true);
    RepaintNow();  // the busy state shows before the work
}

void PacedPlatform::SetBusy(bool busy)
{
    // Busy is refused outside a handler, where no HandlerDone would end it. Ending it is allowed
    // at depth 0, which HandlerDone has already reached when it calls this.
    if (busy == busy_ || (busy && handlerDepth_ == 0))
        return;
    busy_ = busy;
    ShowBusyState(busy);
}

void PacedPlatform::RepaintNow()
{
    Repaint();
    // Taken after the repaint, so that a slow one does not eat into the next interval.
    lastRepaint_ = Clock::now();
}

}  // namespace components
