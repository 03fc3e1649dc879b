// Undo and redo of a text box's edits.
#include "components/edit_history.h"

namespace components {

void EditHistory::Record(RecordedEdit edit, bool typed)
{
    edits_.reserve(Depth);  // once: recording moves the edit in and takes no more memory
    edits_.resize(done_);
    if (typed && typing_ && !edits_.empty() && edit.removed.empty()) {
        RecordedEdit& last = edits_.back();
        if (edit.pos == last.pos + last.inserted.size()) {
            last.inserted += edit.inserted;
            return;
        }
    }
    if (edits_.size() == Depth)
        edits_.erase(edits_.begin());
    edits_.push_back(std::move(edit));
    done_ = edits_.size();
    typing_ = typed;
}

const RecordedEdit* EditHistory::Undo()
{
    typing_ = false;
    return done_ > 0 ? &edits_[--done_] : nullptr;
}

const RecordedEdit* EditHistory::Redo()
{
    typing_ = false;
    return done_ < edits_.size() ? &edits_[done_++] : nullptr;
}

void EditHistory::Clear()
{
    edits_.clear();
    done_ = 0;
    typing_ = false;
}

}  // namespace components
