// What a handler changes, kept so that a handler that runs out of memory leaves its form, and what
// else it named, as it found them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/components_fwd.h"
#include "components/text_box_control.h"
#include "components/text_document.h"

namespace components {

// One per run of a handler, made and ended by the application around it, for the form whose
// control sent the event. Made, it copies the small state of every control of the form (enabled
// flags, captions, fields, the grid's cells, the status panels) and has every text box keep what
// it will need: its document keeps its text at the handler's first write, and the box what it
// showed (caret, selection, undo steps, view) at its first repaint of that write, both here.
// Then either Commit, when the handler has returned, or Restore, when it ran out of memory.
class HandlerRollback {
public:
    explicit HandlerRollback(TForm& form);
    HandlerRollback(const HandlerRollback&) = delete;
    HandlerRollback& operator=(const HandlerRollback&) = delete;
    ~HandlerRollback();  // commits, if neither was called

    void Commit();
    // Puts everything back as it was; takes no more memory than what it keeps.
    void Restore();

    // What else the handler changes that a failure must put back, such as its module's own
    // variables, each kept from the moment it is named: a value is copied; a string that the
    // handler replaces is moved aside (and left empty); one that it only appends to is cut back
    // to its length. Put back in the reverse order of naming.
    template <class T>
    void KeepValue(T& value)
    {
        restores_.push_back([&value, kept = value]() mutable { value = std::move(kept); });
    }
    template <class T>
    void SetAside(T& value)
    {
        auto kept = std::make_shared<T>();  // both may run out of memory: before anything changed
        restores_.push_back([&value, kept] { value = std::move(*kept); });
        std::swap(*kept, value);
    }
    void KeepLength(std::string& text);

private:
    class ControlStates;

    // A text box's keep: its document's text and the box's view of it.
    struct TextKeep {
        TMemo* memo;
        TextDocument::Kept text;
        TextBoxControl::Kept box;
    };

    std::vector<std::function<void()>> restores_;   // of the controls, then of what the handler named
    std::vector<std::unique_ptr<TextKeep>> texts_;  // each at a fixed place: its document and box write there
    bool done_ = false;
};

}  // namespace components
