// A push button with a glyph, of one of the stock kinds.
#pragma once

#include <string>
#include <string_view>

#include "components/control_visitor.h"
#include "components/controls.h"

namespace components {

// The stock kinds: each brings a caption, and perhaps the role of default
// button (Enter), cancel button (Esc) or of closing the form.
enum class TBitBtnKind { bkOK, bkCancel, bkIgnore, bkRetry, bkClose };
using enum TBitBtnKind;

struct KindTraits {
    std::string_view caption;  // the caption the kind brings
    bool isDefault;
    bool isCancel;
    bool closesForm;
};

KindTraits TraitsOf(TBitBtnKind kind);

class TBitBtn : public TControl {
public:
    // An empty caption takes the caption that the kind brings.
    TBitBtn(std::string name, TWinControl* parent, TRect bounds, TBitBtnKind kind, std::string caption = {});
    static constexpr ComponentClass Class{"TBitBtn", &TControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    bool CanFocus() const override { return Enabled(); }

    TBitBtnKind Kind() const { return kind_; }
    bool Default() const { return TraitsOf(kind_).isDefault; }
    bool Cancel() const { return TraitsOf(kind_).isCancel; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // The letter after '&' in the caption, or 0.
    char AccessKey() const;

    // The picture beside the caption: a pair side by side, square each, the
    // first for the enabled button and the second for the disabled one.
    TXpmData Glyph = nullptr;

    TNotifyEvent OnClick;

    // Activates the button as a click, Space, Enter or its access key does:
    // nothing while it is disabled; a bkClose button closes its form.
    void Click();

private:
    TBitBtnKind kind_;
    std::string caption_;
};

}  // namespace components
