// Controls that show text: the text boxes, the one-line edit fields, static texts, and containers with captions.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "components/control_visitor.h"
#include "components/controls.h"
#include "components/text_box_control.h"
#include "components/text_document.h"
#include "components/text_editor.h"

namespace components {

// A text box of several lines. Its text is a document of its own, Windows-1252 bytes with CR LF
// line breaks, so that the program can write it at every step of a long run without touching the
// widget: the view shows the text when it is next brought up to date. The box's behaviour (the
// editor with caret, selection and undo, and the control that a toolkit's view maps its events
// onto) works on that document, which the user's typing edits directly, so reading the text never
// asks the widget.
class TMemo : public TControl {
public:
    TMemo(std::string name, TWinControl* parent, TRect bounds);
    ~TMemo() override;
    TMemo(const TMemo&) = delete;
    TMemo& operator=(const TMemo&) = delete;
    static constexpr ComponentClass Class{"TMemo", &TControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    bool CanFocus() const override { return Enabled(); }
    bool TakesTyping() const override { return true; }

    std::string Text() const { return document_.Str(); }
    std::size_t TextLength() const { return document_.Size(); }
    // Reads the text into `into`, reusing its buffer.
    void ReadText(std::string& into) const;
    void SetText(std::string_view text)
    {
        document_.Assign(text);
        Changed();
    }
    // As SetText, taking over the string's storage: a large text is not copied. Its first
    // `room` bytes are no part of it, but room for the first edit in front of it, which then
    // moves none of the text (EditRoom is enough).
    static constexpr std::size_t EditRoom = GapText::EditRoom;
    void TakeText(std::string&& text, std::size_t room = 0)
    {
        document_.Take(std::move(text), room);
        Changed();
    }
    void Clear() { SetText({}); }

    // Writes the whole text `text`, which `edit` made from the text before.
    // While the box holds that earlier text, the edit alone is applied;
    // otherwise (the user typed in between) the whole text is copied.
    void SetText(const nuvik::TextView& text, const nuvik::TextEdit& edit)
    {
        if (document_.Write(text, edit))
            Changed();
    }

    // The text as the box holds it now, for its view to draw.
    nuvik::TextView Contents() const { return document_.Contents(); }

    // The user's doing, as events of the form, run as its handlers are once the user's action is
    // over: OnChange after the user changed the text, OnSelectionChange after the caret or the
    // selection moved (an edit moves them too). Changes in a row before they run raise each once;
    // the program's writes raise neither.
    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;

    bool WordWrap = true;
    bool WantReturns = true;  // Enter starts a new line
    bool WantTabs = false;    // Tab leaves the box
    bool VerticalScrollBar = true;

    TextDocument& Document() { return document_; }
    const TextDocument& Document() const { return document_; }
    TextBoxControl& Box() { return box_; }
    const TextBoxControl& Box() const { return box_; }
    TextEditor& Editor() { return box_.Editor(); }
    const TextEditor& Editor() const { return box_.Editor(); }

private:
    void UserChanged(bool edited);
    void RaisePending();

    bool eventPending_ = false;
    bool changePending_ = false;

    // The memo's text, which answers the box's questions from the memo's properties.
    class OwnDocument final : public TextDocument {
    public:
        explicit OwnDocument(const TMemo& memo) : memo_(memo) {}
        bool TakesInput() const override { return memo_.Enabled(); }
        bool TakesReturns() const override { return memo_.WantReturns; }

    private:
        const TMemo& memo_;
    };

    OwnDocument document_{*this};
    TextBoxControl box_{document_};
};

// A one-line field.
class TEdit : public TControl {
public:
    using TControl::TControl;
    static constexpr ComponentClass Class{"TEdit", &TControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    bool CanFocus() const override { return Enabled(); }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

private:
    std::string text_;
};

// A control of class Base with a fixed caption, given when it is made.
template <class Base>
class Captioned : public Base {
public:
    Captioned(std::string name, TWinControl* parent, TRect bounds, std::string caption)
        : Base(std::move(name), parent, bounds), caption_(std::move(caption))
    {
    }
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

// A fixed label. It never takes the focus.
class TStaticText : public Captioned<TControl> {
public:
    using Captioned::Captioned;
    static constexpr ComponentClass Class{"TStaticText", &TControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
};

// A frame with a caption at its top left, holding other controls.
class TGroupBox : public Captioned<TWinControl> {
public:
    using Captioned::Captioned;
    static constexpr ComponentClass Class{"TGroupBox", &TWinControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
};

// A plain container with a raised bevel and no caption.
class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
    static constexpr ComponentClass Class{"TPanel", &TWinControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    int BevelWidth = 1;
};

}  // namespace components
