// The page's first long runs as fast as its later ones. Browsers compile the program's code and
// the page's script better once they have run a while: the page runs the program's own work a few
// times at idle after its start, in a copy of its window that no one sees, so that the user's first
// clean or generate finds both compiled.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "components/form_host.h"

#include "components/web/dom.h"

namespace components::web {

// A form shown by the page's own views where no one sees it: laid out as the window is, but
// hidden, inert and out of the accessibility tree, with ids of its own.
// Its views are made a few at a time, so that none of the page's moments of idle runs long.
class HiddenFormPage final : public FormHost {
public:
    explicit HiddenFormPage(TForm& form);
    ~HiddenFormPage() override;
    void ShowNotice(std::string_view, std::string_view, bool) override {}  // none is seen

    // Makes the views of the next `count` controls; returns whether any are left.
    bool BuildSome(std::size_t count);

private:
    val root_ = val::undefined();
    val client_ = val::undefined();
    bool built_ = false;  // every view made
};

// The program's warm-up: a round of `steps` on a text of about `length` characters, in controls of
// its own, each step short enough for a moment of idle (one that returns false has more to do and
// runs again); `over` ends the warm-up, and those controls go.
using WarmUpStep = std::function<bool(int length)>;
void SetWarmUp(std::vector<WarmUpStep> steps, std::function<void()> over);
int WarmUpSteps();
// Runs step `step` of a round, and returns the step to run next: WarmUpSteps() once the round is
// over, -1 where none can run (none set, or the memory left holds none), and the warm-up is over.
int WarmUp(int length, int step);
void EndWarmUp();

}  // namespace components::web
