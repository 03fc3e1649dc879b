// The user's edits in a text box, for undo and redo.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace components {

// One edit: at `pos`, the characters `removed` were replaced by `inserted`.
struct RecordedEdit {
    std::size_t pos = 0;
    std::string removed;
    std::string inserted;
};

class EditHistory {
public:
    // Records an edit that was just made. A typed character right behind
    // the characters typed before joins their edit, so that one undo takes
    // back a typed word, not a letter.
    void Record(RecordedEdit edit, bool typed);
    // Ends the current run of typing: the next typed character starts a new edit.
    void Seal() { typing_ = false; }
    // The edit to take back, or to make again; nullptr when there is none.
    const RecordedEdit* Undo();
    const RecordedEdit* Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < edits_.size(); }
    void Clear();

private:
    static constexpr std::size_t Depth = 1000;  // the oldest edits are forgotten

    std::vector<RecordedEdit> edits_;
    std::size_t done_ = 0;  // edits_[0, done_) are in the text
    bool typing_ = false;
};

}  // namespace components
