// A form in the page: its elements, the keyboard rules, and the list of changed views.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/web/web_views.h"

namespace vcl {
class TForm;
}

namespace vcl::web {

class FormPage : public ChangeSink {
public:
    FormPage(TForm& form, const val& root);
    ~FormPage() override;

    TForm& Form() const { return form_; }
    // The custom property of the page's style sheet that holds the form's icon; empty for none.
    const std::string& IconProperty() const { return iconProperty_; }

    // Brings every changed view up to date; while busy, a view may show only what is in sight.
    void Flush(bool whileBusy = false);
    void ControlChanged(TControl& control) override;

    // Shows the form with the focus on its first control in tab order.
    void Show();
    void FocusFirstControl();
    // The program has ended: the page says so, and a reload starts it again.
    void ShowEnded();

    // What the form does with a key pressed with the focus in view `focusId`
    // (-1: none): the id of the button that it clicks, or one of these.
    static constexpr int NotForTheForm = -1;  // the focused control or the browser takes it
    static constexpr int Swallowed = -2;      // nothing happens
    int KeyAction(const std::string& key, char letter, bool ctrl, bool alt, bool shift, bool meta, int focusId) const;

private:
    void Build(TWinControl& container, const val& parent);
    void SetTabChain();

    TForm& form_;
    val root_;
    std::string iconProperty_;
    std::vector<std::unique_ptr<ElementView>> views_;
    std::vector<ElementView*> changed_;
};

}  // namespace vcl::web
