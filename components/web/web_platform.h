// The application's platform in a web browser: the page's forms, notices, and handing
// control back to the browser during a long run so that the page repaints.
#pragma once

#include <functional>
#include <vector>

#include "components/paced_platform.h"

#include "components/web/dom.h"

namespace components::web {

class FormPage;

class WebPlatform : public PacedPlatform {
public:
    // The forms are built into the element `root` of the page.
    explicit WebPlatform(val root);
    ~WebPlatform() override;

    // Shows the main form and runs what was posted; the page then takes events
    // while the program lives on, so this returns at once.
    int Run(TForm& mainForm) override;
    void FormClosed(TForm& form) override;
    void Post(std::function<void()> task) override;

    // Runs the tasks posted since; called by the page once it takes events again.
    void RunPosted();
    FormPage* PageOf(const TForm& form) const;
    FormPage* MainPage() const;

    // The one platform of the page, for its events.
    static WebPlatform* Current();

protected:
    std::unique_ptr<FormHost> MakeHost(TForm& form) override;
    void ShowBusyState(bool busy) override;
    // Lets the browser draw the page and run its timers, then goes on.
    void Repaint() override;

private:
    bool running_ = false;  // the page is shown and takes events
    val root_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace components::web
