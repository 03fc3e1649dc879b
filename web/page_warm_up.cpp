#include "web/page_warm_up.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "components/web/dom.h"
#include "components/web/warm_up.h"
#include "components/web/web_text.h"
#include "components/web/web_views.h"

#include "ui/nuvikcode_unit.h"

namespace nuvikcode_web {

namespace {

using namespace nuvikcode_unit;

// A paragraph with every kind of character a clean meets: small and capital letters, umlauts and
// sharp s, digits, punctuation and CR LF (Windows-1252 bytes).
constexpr char Paragraph[] = "Am 17. M\344rz fuhren wir um 8 Uhr mit dem Zug \374ber 120 Kilometer nach Norden.\r\n"
                             "Die Stra\337e war nass, \304pfel und \326l im Korb, die Felder gr\374n: rot, gelb!\r\n"
                             "\334berall 9 oder 40 - alles wird gez\344hlt; (Fragen?) \"Ja\".\r\n";

// The working state of the program's runs (the form module's), one for the window and one for
// its copy.
struct WorkingState {
    std::string workText;
    std::string codeText;
    std::size_t workLen = 0;
    nuvik::SymbolCounters symbolCounts{};
    nuvik::SymbolOrigin workOrigin;
    bool workOriginLost = false;
};

// The copy's working state in place of the window's for as long as it lives, so that the window's
// runs find theirs as they left it, between the copy's steps as after them.
class CopysWorkingState {
public:
    explicit CopysWorkingState(WorkingState& copy) : copy_(copy) { Swap(); }
    ~CopysWorkingState() { Swap(); }
    CopysWorkingState(const CopysWorkingState&) = delete;
    CopysWorkingState& operator=(const CopysWorkingState&) = delete;

private:
    void Swap()
    {
        using std::swap;
        swap(WorkText, copy_.workText);
        swap(CodeText, copy_.codeText);
        swap(WorkLen, copy_.workLen);
        swap(SymbolCounts, copy_.symbolCounts);
        swap(WorkOrigin, copy_.workOrigin);
        swap(WorkOriginLost, copy_.workOriginLost);
    }

    WorkingState& copy_;
};

// The window, made anew, and shown where no one sees it.
struct WindowCopy {
    WindowCopy() { window.FormCreate(&window); }
    TForm1 window;
    components::web::HiddenFormPage page{window};
    WorkingState state;
};

std::unique_ptr<WindowCopy>& Copy()
{
    static std::unique_ptr<WindowCopy> copy;
    return copy;
}

// The copy is made in steps of its own, a few controls at a time: its views are the most work.
[[clang::minsize]] bool MakeCopy(int)
{
    if (!Copy())
        Copy() = std::make_unique<WindowCopy>();
    return !Copy()->page.BuildSome(8);
}

// Runs `step` on the copy with its own working state; then the copy shows what it did.
template <class Step>
bool InTheCopy(Step&& step)
{
    while (!MakeCopy(0)) {
    }
    WindowCopy& copy = *Copy();
    {
        const CopysWorkingState state(copy.state);
        step(copy.window);
    }
    copy.page.Flush();
    return true;
}

void Click(components::TBitBtn& button, TForm1& window)
{
    // Never the clean's notice (an empty input box), which would wait for the user.
    if (button.Enabled() && (&button != window.BitBtn4 || window.Memo1->TextLength() > 0))
        button.OnClick(&window);
}

// What a user does first, by the window's own handlers, a step at a time: a new text, a paste, the
// clean, the code, and the groups and back. Small rather than fast: they run a few times, and
// what they call is what they warm up.
[[clang::minsize]] bool NewText(int)
{
    return InTheCopy([](TForm1& window) { window.BitBtn6Click(&window); });
}

[[clang::minsize]] bool Paste(int length)
{
    return InTheCopy([length](TForm1& window) {
        const std::string paragraph = Paragraph;
        std::string text;
        while (text.size() < static_cast<std::size_t>(std::max(length, 1)))
            text += paragraph;
        // As the browser hands a paste to the box's field.
        const auto* input = static_cast<components::web::MemoView*>(window.Memo1->View());
        components::web::Bridge().call<void>("paste", input->FocusElement(), components::web::Utf8OfCp1252(text));
    });
}

[[clang::minsize]] bool Clean(int)
{
    return InTheCopy([](TForm1& window) { Click(*window.BitBtn4, window); });
}
[[clang::minsize]] bool Generate(int)
{
    return InTheCopy([](TForm1& window) { Click(*window.BitBtn2, window); });
}
[[clang::minsize]] bool Toggle(int)
{
    return InTheCopy([](TForm1& window) { Click(*window.BitBtn5, window); });
}

}  // namespace

void SetUpWarmUp()
{
    components::web::SetWarmUp({MakeCopy, NewText, Paste, Clean, Generate, Toggle, Toggle}, [] { Copy().reset(); });
}

}  // namespace nuvikcode_web
