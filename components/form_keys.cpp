// The form's keyboard rules.
#include "components/form_keys.h"

#include <cctype>
#include <vector>

#include "components/bit_button.h"
#include "components/control_visitor.h"
#include "components/form.h"

namespace components {

// Decides what a key press means to the form and returns that as an action, without carrying it
// out. Shortcuts are tried first, then Enter and Esc, and a letter leaves the switch to be matched
// against the buttons' access keys. The handler in the result points into form.ShortCuts, so it
// holds only while that list is unchanged.
FormKeyAction ActionOfKey(const TForm& form, const KeyPress& press, const TControl* focus)
{
    using Kind = FormKeyAction::Kind;
    using Key = KeyPress::Key;
    // Modifiers must match exactly: a shortcut on F5 does not answer Ctrl+F5. The first match
    // wins.
    for (const TForm::ShortCut& shortCut : form.ShortCuts) {
        const KeyPress& k = shortCut.press;
        if (k.key == press.key && k.number == press.number && k.letter == press.letter && k.shift == press.shift &&
            k.ctrl == press.ctrl && k.alt == press.alt && k.meta == press.meta)
            return {Kind::ShortCut, nullptr, &shortCut.handler};
    }
    const std::vector<TBitBtn*> buttons = ControlsOfClass<TBitBtn>(form);  // in creation order
    const bool inBox = focus != nullptr && focus->TakesTyping();
    const bool noModifiers = !press.shift && !press.ctrl && !press.alt && !press.meta;
    const auto click = [](TBitBtn* b) { return FormKeyAction{Kind::Click, b}; };
    switch (press.key) {
    case Key::Enter:
        if (!noModifiers || inBox)
            return {};  // a new line in a text box
        // The focused button goes before the default one; focus on another kind of control matches
        // nothing here.
        for (TBitBtn* b : buttons)
            if (b == focus)
                return click(b);
        for (TBitBtn* b : buttons)
            if (b->Default() && b->Enabled())
                return click(b);
        return {Kind::Swallowed};
    case Key::Escape:
        if (!noModifiers)
            return {};
        if (!inBox)
            for (TBitBtn* b : buttons)
                if (b->Cancel() && b->Enabled())
                    return click(b);
        return {Kind::Swallowed};  // never closes the form
    case Key::Letter: break;
    default: return {};
    }
    // Ctrl+Alt+letter leaves here too, although Alt is held.
    if (press.ctrl || press.meta || (!press.alt && inBox))
        return {};
    for (TBitBtn* b : buttons) {
        const char access = b->AccessKey();
        // The cast matters because toupper is undefined for negative values, which a plain char
        // above 127 may have.
        if (access != '\0' && b->Enabled() && std::toupper(static_cast<unsigned char>(access)) == press.letter)
            return click(b);
    }
    // An unmatched Alt+letter stops here, while a plain letter outside the boxes passes on.
    return {press.alt ? Kind::Swallowed : Kind::NotForTheForm};
}

}  // namespace components
