// The application's platform in a web browser: the page's forms, notices, and handing
// control back to the browser during a long run so that the page repaints.
#pragma once

#include <functional>
#include <vector>

#include "core/worksheet.h"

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
    // The page's print (Ctrl+P, the bar's Drucken): the worksheet of the kind the page has chosen,
    // drawn into the print's sheet, then the browser's print dialog. A text too long for a sheet
    // gets the notice with the form's reason, and nothing is printed.
    void PrintWorksheet(TForm& form) override;
    // Tells the page after every handler whether the main form has a worksheet to print.
    void HandlerDone() override;

    // For the browser's own print: the main form's worksheet drawn into `sheetElement` (see
    // DrawWorksheet) and true; or the form's reason why not (UTF-8), or false while it has none.
    val SheetForPrint(const val& sheetElement, const val& paperStyle, bool solution);
    // The bar's Drucken: the main form's print, as a handler of the form.
    void PrintMainForm();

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
    // The paper of the browser's language (navigator.language), as a locale names it.
    static nuvik::Paper PagePaper();

    bool running_ = false;  // the page is shown and takes events
    val root_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace components::web
