// A platform that shows forms through form hosts and paces a long run: it counts how deep the
// handlers are, and while one runs longer than busyIntervalMs it shows that it is busy and
// lets the toolkit repaint what is in sight, that often.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "components/form_host.h"
#include "components/platform.h"

namespace components {

class PacedPlatform : public Platform {
public:
    void FormCreated(TForm& form) override;
    // Both shown by the main form's host, modal over it, with the views up to date first, so
    // that the notice speaks of what the form shows.
    int MessageBox(std::string_view text, std::string_view caption, int flags) override;
    void ShowException(std::string_view message, std::string_view title) override;
    void HandlerStarted() override;
    void StepDone() override;
    void HandlerDone() override;
    void ShowBusy() override;

    // The host that shows a form, or nullptr.
    FormHost* HostOf(const TForm& form) const;
    // The main form's host, or nullptr.
    FormHost* MainHost() const;

    // While a run lasts longer than this, the forms show that the program is working and
    // repaint their boxes and counters this often.
    double busyIntervalMs = 200;

protected:
    virtual std::unique_ptr<FormHost> MakeHost(TForm& form) = 0;
    // Shows or ends the busy state (a cursor, say).
    virtual void ShowBusyState(bool busy) = 0;
    // Lets the toolkit paint what the views show now, taking no input: the handler goes on.
    virtual void Repaint() = 0;

    // Brings every form's views up to date.
    void FlushAll();
    // The toolkit's windows go before the toolkit itself, so a back end ends them first.
    void CloseHosts() { hosts_.clear(); }
    const std::vector<std::unique_ptr<FormHost>>& Hosts() const { return hosts_; }

private:
    using Clock = std::chrono::steady_clock;
    void SetBusy(bool busy);
    void RepaintNow();

    std::vector<std::unique_ptr<FormHost>> hosts_;
    int handlerDepth_ = 0;
    Clock::time_point lastRepaint_;
    bool busy_ = false;
    unsigned stepsUntilClockCheck_ = 0;
};

}  // namespace components
