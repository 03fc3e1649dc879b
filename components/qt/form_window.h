// The top-level window of a form: its widgets, the keyboard rules, and the list of changed views.
#pragma once

#include <QWidget>

#include <vector>

#include "components/controls.h"

class QKeyEvent;

namespace vcl {
class TForm;
class TBitBtn;
}  // namespace vcl

namespace vcl::qt {

class WidgetView;

class FormWindow : public QWidget, public ChangeSink {
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    TForm& Form() const { return form_; }

    // Brings every changed view up to date; while busy, a view may show
    // only what is in sight.
    void Flush(bool whileBusy = false);
    void ControlChanged(TControl& control) override;

    // While a handler runs, closing waits until it has returned.
    void SetHandlerRunning(bool running);

    // Gives the focus to the first control in tab order that can take it.
    void FocusFirstControl();

    // The widget that shows a control, for tests and screenshots.
    QWidget* WidgetOf(const TControl& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build(TWinControl& container, QWidget* parent);
    void SetTabChain();
    bool HandleKey(QKeyEvent* event);

    TForm& form_;
    std::vector<std::unique_ptr<WidgetView>> views_;
    std::vector<WidgetView*> changed_;
    std::vector<QWidget*> tabChain_;
    bool handlerRunning_ = false;
    bool closeRequested_ = false;
};

}  // namespace vcl::qt
