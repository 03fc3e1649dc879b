// Controls that show text: the text boxes, the one-line edit fields, static texts, and containers with captions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "components/controls.h"
#include "components/gap_text.h"
#include "components/text_box_control.h"
#include "components/text_editor.h"

namespace vcl {

// A text box of several lines. It keeps its text itself, as Windows-1252
// bytes with CR LF line breaks, so that the program can write it at every
// step of a long run without touching the widget: the view shows the text
// when it is next brought up to date. The view edits this same text when
// the user types, so reading it never asks the widget. The memo holds its
// box's behaviour too: the editor (caret, selection, undo) and the control
// that a toolkit's view maps its events onto.
class TMemo : public TControl {
public:
    TMemo(std::string name, TWinControl* parent, TRect bounds);
    TMemo(const TMemo&) = delete;
    TMemo& operator=(const TMemo&) = delete;
    const char* ClassName() const override { return "TMemo"; }
    bool CanFocus() const override { return Enabled(); }

    std::string Text() const;
    std::size_t TextLength() const;
    // Reads the text into `into`, reusing its buffer.
    void ReadText(std::string& into) const;
    void SetText(std::string_view text);
    // As SetText, taking over the string's storage: a large text is not copied.
    void TakeText(std::string&& text);
    void Clear() { SetText({}); }

    // Writes the whole text `text`, which `edit` made from the text before.
    // While the box holds that earlier text, the edit alone is applied;
    // otherwise (the user typed in between) the whole text is copied.
    void SetText(const nuvik::TextView& text, const nuvik::TextEdit& edit);

    // The text as the box holds it now, for its view to draw.
    nuvik::TextView Contents() const;

    // The user's own edit in the widget, which works on this text directly; the edit just
    // made can be taken back, with no allocation, when what goes with it runs out of memory.
    void EditByUser(const nuvik::TextEdit& edit);
    void UndoUserEdit(const nuvik::TextEdit& edit);

    // While a handler runs, the text as it was before the program's first write, so that a
    // handler that runs out of memory can put it back, and the box its caret, selection, undo
    // steps and view: a text replaced whole is kept as it is, one edited in place stays in its
    // buffer while the edits go forward (see GapText::keepAt).
    void KeepText();
    void DropKeptText();
    void RestoreKeptText();
    // Whether the text kept is the one of that revision.
    bool KeepsTextOf(std::uint64_t revision) const { return (kept_ || text_.keepsText()) && keptRevision_ == revision; }
    // Counts the program's writes, so that a view can tell whether the text changed.
    std::uint64_t Revision() const { return revision_; }

    bool WordWrap = true;
    bool WantReturns = true;  // Enter starts a new line
    bool WantTabs = false;    // Tab leaves the box
    bool VerticalScrollBar = true;

    TextEditor& Editor() { return editor_; }
    const TextEditor& Editor() const { return editor_; }
    TextBoxControl& Box() { return box_; }
    const TextBoxControl& Box() const { return box_; }

private:
    // Whether the box holds the text that `edit` was made from, so that the edit alone can be applied.
    bool FollowsEdit(const nuvik::TextView& text, const nuvik::TextEdit& edit) const;
    // The rare writes, out of the steps' way: the whole text, or the first edit of a handler,
    // which keeps the text first.
    [[gnu::cold]] void WriteOnce(const nuvik::TextView& text, const nuvik::TextEdit& edit);
    // Before the whole text is replaced: the text kept, or the one to keep, moves aside whole.
    void BeforeWholeWrite();
    // Before the handler's first write, an edit at `pos`: the text stays in place, kept.
    void KeepAt(std::size_t pos);
    void NoteKept();  // what goes back with the text kept

    GapText text_;
    bool userEdited_ = false;      // the text is no longer the program's last write
    bool keepPending_ = false;     // a handler runs and has not written yet
    std::optional<GapText> kept_;  // the text kept, once a write replaced it whole
    bool keptUserEdited_ = false;
    std::uint64_t keptRevision_ = 0;
    std::uint64_t revision_ = 0;
    TextEditor editor_{*this};
    TextBoxControl box_{*this, editor_};
};

// A one-line field.
class TEdit : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TEdit"; }
    bool CanFocus() const override { return Enabled(); }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

private:
    std::string text_;
};

// A fixed label. It never takes the focus.
class TStaticText : public TControl {
public:
    TStaticText(std::string name, TWinControl* parent, TRect bounds, std::string caption)
        : TControl(std::move(name), parent, bounds), caption_(std::move(caption))
    {
    }
    const char* ClassName() const override { return "TStaticText"; }
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

// A frame with a caption at its top left, holding other controls.
class TGroupBox : public TWinControl {
public:
    TGroupBox(std::string name, TWinControl* parent, TRect bounds, std::string caption)
        : TWinControl(std::move(name), parent, bounds), caption_(std::move(caption))
    {
    }
    const char* ClassName() const override { return "TGroupBox"; }
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

// A plain container with a raised bevel and no caption.
class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TPanel"; }
    int BevelWidth = 1;
};

}  // namespace vcl
