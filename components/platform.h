// What a window toolkit supplies to the application.
#pragma once

#include <functional>
#include <string_view>

namespace components {

class TForm;

inline constexpr int MB_OK = 0x0;
inline constexpr int IDOK = 1;

// The narrow seam between the components and a toolkit. Texts are
// Windows-1252 bytes; converting them is the toolkit's business.
class Platform {
public:
    virtual ~Platform() = default;
    // Builds the views of a newly created form.
    virtual void FormCreated(TForm& form) = 0;
    // Shows the main form and takes events until it closes; returns the exit code.
    virtual int Run(TForm& mainForm) = 0;
    virtual void FormClosed(TForm& form) = 0;
    // A modal message box with one OK button; returns when the user closed it.
    virtual int MessageBox(std::string_view text, std::string_view caption, int flags) = 0;
    // The error box for an error that escaped a handler.
    virtual void ShowException(std::string_view message, std::string_view title) = 0;
    // A handler is about to run, has written one step of a long run, or has returned.
    virtual void HandlerStarted() {}
    virtual void StepDone() {}
    virtual void HandlerDone() {}
    // Shows at once that the running handler is busy, until it returns.
    virtual void ShowBusy() {}
    // Runs `task` once the main form is shown and events are taken.
    virtual void Post(std::function<void()> task) = 0;
    // Prints a worksheet of the form's work (TForm::Worksheets), exercise or solution as the user
    // chooses; saves one as a PDF file that the user names. Neither changes the work. A toolkit
    // with no printer or files of its own leaves them out.
    virtual void PrintWorksheet(TForm& /*form*/) {}
    virtual void SaveWorksheet(TForm& /*form*/) {}
};

}  // namespace components
