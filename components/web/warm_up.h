// The page's first long runs as fast as its later ones. Browsers compile the program's code and
// the page's script better once they have run a while: the page runs the program's own work a few
// times at idle after its start, in a copy of its window that no one sees, so that the user's first
// clean or generate finds both compiled.
#pragma once

#include <functional>
#include <string_view>

#include "components/form_host.h"

#include "components/web/dom.h"

namespace components::web {

// A form shown by the page's own views where no one sees it: laid out as the window is, but
// hidden, inert and out of the accessibility tree, with ids of its own.
class HiddenFormPage final : public FormHost {
public:
    explicit HiddenFormPage(TForm& form);
    ~HiddenFormPage() override;
    void ShowNotice(std::string_view, std::string_view, bool) override {}  // none is seen

private:
    val root_ = val::undefined();
};

// The program's warm-up: `round` runs its work once on a text of about `length` characters, in
// controls of its own; `over` ends the warm-up, and those controls go.
void SetWarmUp(std::function<void(int length)> round, std::function<void()> over);
// One round. False where none can run (none set, or the memory left holds none): the warm-up is
// then over.
bool WarmUp(int length);
void EndWarmUp();

}  // namespace components::web
