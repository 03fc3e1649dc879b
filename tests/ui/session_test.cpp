// Random sessions of 10 000 actions through the headless form: the user's keys go the way a
// toolkit sends them, first to the form's own keys, then to the focused box's key table.
#include <string>
#include <vector>

#include "core/text_import.h"
#include "core/utf8.h"

#include "components/form.h"
#include "components/form_keys.h"

#include "tests/support/random_session.h"
#include "tests/ui/workflow_fixture.h"

namespace nuvik::testing {
namespace {

// Plays the user of a random session without a display: it keeps the focus and the clipboard
// itself and turns each action into calls on the form, its buttons and its boxes. Keys and typing
// first go through Sync, so that they never start from a disabled control or from a box that lags
// behind the program's writes. Key then asks the form, and passes on to the focused box only what
// the form does not claim. The form and the platform are held by reference and must outlive the
// user.
class HeadlessUser : public SessionUser {
public:
    // With no toolkit to measure a font or lay out a view, both are set by hand: 8 units of width
    // for each character of the cell sample, and a view 8 smaller than the control each way.
    HeadlessUser(nuvikcode_unit::TForm1& form, components::HeadlessPlatform& platform)
        : form_(form), platform_(platform)
    {
        for (components::TMemo* memo : {form.Memo1, form.Memo2}) {
            memo->Box().SetFont(8.0 * static_cast<double>(components::TextBoxControl::CellSample.size()), 16);
            memo->Box().SetViewSize(memo->Bounds().Width - 8, memo->Bounds().Height - 8);
        }
        focus_ = Chain().front();
    }

    void Click(components::TBitBtn& button) override
    {
        // The focus moves before the handler runs; if the handler disables the button, the next
        // Sync moves the focus on.
        focus_ = &button;
        button.Click();
    }

    void ClickInto(components::TMemo& box, double x, double y) override
    {
        Sync();
        focus_ = &box;
        // x and y are shares of the box's size, so 0.5 and 0.5 hit its middle.
        const components::BoxPoint point{x * box.Bounds().Width, y * box.Bounds().Height};
        box.Box().Press(point, false);
        box.Box().Release(point);
    }

    void Type(const std::string& utf8) override
    {
        Sync();
        if (components::TMemo* box = FocusedBox()) {
            box->Box().Type(ImportUtf8Text(utf8));
            return;
        }
        // Outside the boxes, a letter is an access key and a blank clicks the focused button.
        for (char c : utf8) {
            components::KeyPress press;
            // Both cases give the same capital letter as key; only a capital in the text counts as
            // typed with Shift.
            if (c >= 'a' && c <= 'z')
                press.key = components::KeyPress::Key::Letter, press.letter = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                press.key = components::KeyPress::Key::Letter, press.letter = c, press.shift = true;
            if (press.key == components::KeyPress::Key::Letter)
                Key(press);
            else if (c == ' ')
                if (auto* button = dynamic_cast<components::TBitBtn*>(focus_))
                    button->Click();
        }
    }

    void Paste(const std::string& utf8) override
    {
        // The text only reaches a box by way of Ctrl+V, so with a button focused it stays on the
        // clipboard.
        clipboard_ = utf8;
        components::KeyPress press;
        press.key = components::KeyPress::Key::Letter;
        press.letter = 'V';
        press.ctrl = true;
        Key(press);
    }

    void Key(const components::KeyPress& press) override
    {
        Sync();
        const components::FormKeyAction action = components::ActionOfKey(form_, press, focus_);
        if (action.kind == components::FormKeyAction::Kind::Click) {
            action.button->Click();
            return;
        }
        components::TMemo* box = FocusedBox();
        // What the form claims but does not answer with a click ends here too and never reaches a
        // box.
        if (action.kind != components::FormKeyAction::Kind::NotForTheForm || !box)
            return;
        using Kind = components::BoxKeyAction::Kind;
        switch (box->Box().Key(press).kind) {
        case Kind::Copy: clipboard_ = Utf8Of(box->Box().ClipboardText()); break;
        case Kind::Cut:
            // The text is fetched first, while the selection that is about to be deleted still
            // exists.
            clipboard_ = Utf8Of(box->Box().ClipboardText());
            box->Box().DeleteSelection();
            break;
        case Kind::Paste: box->Box().Paste(ImportUtf8Text(clipboard_)); break;
        default: break;
        }
    }

    void Tab(bool backwards) override
    {
        const std::vector<components::TControl*> chain = Chain();
        auto at = std::find(chain.begin(), chain.end(), focus_);
        // A focus that has dropped out of the chain counts as its first entry.
        if (at == chain.end())
            at = chain.begin();
        const std::size_t i = static_cast<std::size_t>(at - chain.begin());
        // Going back adds size - 1 because the index is unsigned: with four controls, entry 0 goes
        // to (0 + 3) % 4 = 3. The chain must hold at least one control.
        focus_ = chain[(i + (backwards ? chain.size() - 1 : 1)) % chain.size()];
    }

    components::TControl* Focused() const override { return focus_; }

    std::vector<std::string> Boxes() const override
    {
        std::vector<std::string> boxes;
        // All notices come before all errors, whatever order they were shown in.
        for (const auto& box : platform_.notices)
            boxes.push_back(box.text);
        for (const auto& box : platform_.errors)
            boxes.push_back(box.text);
        return boxes;
    }

private:
    // The controls that Tab reaches now: the enabled ones that take the focus.
    std::vector<components::TControl*> Chain() const
    {
        std::vector<components::TControl*> chain;
        for (components::TControl* c : components::TabChain(form_))
            if (c->CanFocus())
                chain.push_back(c);
        return chain;
    }

    components::TMemo* FocusedBox() const { return dynamic_cast<components::TMemo*>(focus_); }

    // A disabled button gives up the focus, as a toolkit moves it on; and the boxes come up to
    // the program's writes, as a back end brings its views up to date before the next event.
    void Sync()
    {
        if (focus_ && !focus_->CanFocus())
            Tab(false);
        for (components::TMemo* memo : {form_.Memo1, form_.Memo2})
            memo->Box().SyncText(false);
    }

    static std::string Utf8Of(const std::string& cp1252)
    {
        std::string utf8;
        AppendUtf8(cp1252, utf8);
        return utf8;
    }

    nuvikcode_unit::TForm1& form_;
    components::HeadlessPlatform& platform_;
    components::TControl* focus_ = nullptr;
    std::string clipboard_;
};

class HeadlessSession : public WorkflowTest {};

TEST_F(HeadlessSession, TenThousandRandomActionsKeepTheWorkflowsInvariants)
{
    // The platform is looked up when a user is made for a started form, not when the lambda is.
    PlayAtEverySeed(*this, [this](nuvikcode_unit::TForm1& started) { return HeadlessUser(started, *headless); });
}

}  // namespace
}  // namespace nuvik::testing
