// What a handler changes on a form, kept so that a handler that runs out of memory leaves the
// form as it found it.
#pragma once

#include <string>
#include <vector>

#include "components/components_fwd.h"

namespace vcl {

// Made before a handler runs: the small state of every control (enabled flags, captions, the
// fields, the grid's cells, the status panels) is copied at once; a text box keeps its text
// only when the handler first writes it (see TMemo::KeepText). Then either Drop, when the
// handler succeeded, or Restore.
class FormChanges {
public:
    explicit FormChanges(TForm& form);
    FormChanges(const FormChanges&) = delete;
    FormChanges& operator=(const FormChanges&) = delete;
    ~FormChanges();  // drops, if neither was called

    void Drop();
    // Puts every control back as it was; takes no more memory than the kept state.
    void Restore();

private:
    struct Kept {
        TControl* control;
        bool enabled;
        std::vector<std::string> texts;  // a field's text, a button's caption, cells, panels
    };
    std::vector<Kept> kept_;
    std::vector<TMemo*> memos_;
    bool done_ = false;
};

}  // namespace vcl
