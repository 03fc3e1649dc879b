// The top-level window of a form: its widgets, the keyboard rules, and the list of changed views.
#pragma once

#include <QWidget>

#include <vector>

#include "components/form_host.h"

class QKeyEvent;

namespace components {
class TForm;
class TBitBtn;
}  // namespace components

namespace components::qt {

class WidgetView;

class FormWindow : public QWidget, public FormHost {
public:
    explicit FormWindow(TForm& form);

    // While a handler runs, closing waits until it has returned.
    void SetHandlerRunning(bool running) override;
    void ShowNotice(std::string_view text, std::string_view caption, bool error) override;

    // Gives the focus to the first control in tab order that can take it.
    void FocusFirstControl();

    // The widget that shows a control, for tests and screenshots.
    QWidget* WidgetOf(const TControl& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetTabChain();
    bool HandleKey(QKeyEvent* event);

    std::vector<QWidget*> tabChain_;
    bool handlerRunning_ = false;
    bool closeRequested_ = false;
};

}  // namespace components::qt
