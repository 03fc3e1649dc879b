// A form in the page: its elements, the keyboard rules, and the list of changed views.
#pragma once

#include <string>

#include "components/form_host.h"
#include "components/key_press.h"

#include "components/web/web_views.h"

namespace components {
class TForm;
}

namespace components::web {

// The room a form's controls take in its client area: to the furthest right and bottom edge.
struct ClientSize {
    int width = 0;
    int height = 0;
};
ClientSize ClientSizeOf(const TForm& form);

class FormPage : public FormHost {
public:
    FormPage(TForm& form, const val& root);

    // Shows the form with the focus on its first control in tab order.
    void Show();
    void FocusFirstControl();
    void ShowNotice(std::string_view text, std::string_view caption, bool error) override;
    // The program has ended: the page says so, and a reload starts it again.
    void ShowEnded();

    // What the form does with a key pressed with the focus in view `focusId`
    // (-1: none): the id of the button that it clicks, or one of these.
    static constexpr int NotForTheForm = -1;  // the focused control or the browser takes it
    static constexpr int Swallowed = -2;      // nothing happens
    int KeyAction(const KeyPress& press, int focusId) const;

private:
    void SetTabChain();

    val root_;
    std::string iconProperty_;  // of the page's style sheet, holding the form's icon; empty for none
};

}  // namespace components::web
