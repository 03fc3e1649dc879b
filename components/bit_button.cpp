// Buttons of the stock kinds.
#include "components/bit_button.h"

#include "components/form.h"

namespace components {

// Maps a kind to its caption and roles, and a click to closing the form or running OnClick. The
// roles are looked up from the kind at each use, while the caption is copied once and can then be
// changed. A click on a bkClose button never reaches OnClick.
KindTraits TraitsOf(TBitBtnKind kind)
{
    switch (kind) {
    case bkOK: return {"OK", true, false, false};
    case bkCancel: return {"Abbrechen", false, true, false};
    case bkIgnore: return {"&Ignorieren", false, false, false};
    case bkRetry: return {"&Wiederholen", false, false, false};
    case bkClose:
        // The literal is split because the hex escape would otherwise take the "e" as another
        // digit.
        return {"S&chlie\xDF"
                "en",
                false, false, true};
    }
    return {};
}

TBitBtn::TBitBtn(std::string name, TWinControl* parent, TRect bounds, TBitBtnKind kind, std::string caption)
    : TControl(std::move(name), parent, bounds), kind_(kind),
      caption_(caption.empty() ? std::string(TraitsOf(kind).caption) : std::move(caption))
{
}

void TBitBtn::SetCaption(std::string_view caption)
{
    if (caption_ == caption)
        return;
    caption_.assign(caption);
    Changed();
}

char TBitBtn::AccessKey() const
{
    // "&&" is an ampersand shown as such, not a mark.
    for (std::size_t i = 0; i + 1 < caption_.size(); ++i)
        if (caption_[i] == '&') {
            if (caption_[i + 1] != '&')
                return caption_[i + 1];
            // Skips the pair's second ampersand: "A&&B&C" gives 'C', not 'B'.
            ++i;
        }
    return '\0';
}

void TBitBtn::Click()
{
    if (!Enabled())
        return;
    TForm* form = FormOf(*this);
    if (form == nullptr)
        return;
    if (TraitsOf(kind_).closesForm)
        form->Close();
    else
        form->RunEvent(OnClick, this);
}

}  // namespace components
