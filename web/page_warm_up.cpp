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

// The window's working state, set aside while a round runs in the copy, so that the window's
// runs find theirs as they left it; the copy's goes with the round.
class WorkingStateSetAside {
public:
    WorkingStateSetAside() { Swap(); }
    ~WorkingStateSetAside() { Swap(); }
    WorkingStateSetAside(const WorkingStateSetAside&) = delete;
    WorkingStateSetAside& operator=(const WorkingStateSetAside&) = delete;

private:
    void Swap()
    {
        using std::swap;
        swap(WorkText, workText_);
        swap(CodeText, codeText_);
        swap(WorkLen, workLen_);
        swap(SymbolCounts, symbolCounts_);
        swap(WorkOrigin, workOrigin_);
        swap(WorkOriginLost, workOriginLost_);
    }

    std::string workText_;
    std::string codeText_;
    std::size_t workLen_ = 0;
    nuvik::SymbolCounters symbolCounts_{};
    nuvik::SymbolOrigin workOrigin_;
    bool workOriginLost_ = false;
};

// The window, made anew, and shown where no one sees it.
struct WindowCopy {
    WindowCopy() { window.FormCreate(&window); }
    TForm1 window;
    components::web::HiddenFormPage page{window};
};

std::unique_ptr<WindowCopy>& Copy()
{
    static std::unique_ptr<WindowCopy> copy;
    return copy;
}

// What a user does first, by the window's own handlers: a new text, a paste, the clean, the
// code, and the groups and back, each shown once it is done. Small rather than fast: it runs a
// few times, and what it calls is what it warms up.
[[clang::minsize]] void Round(int length)
{
    const std::string paragraph = Paragraph;
    std::string text;
    while (text.size() < static_cast<std::size_t>(std::max(length, 1)))
        text += paragraph;
    if (!Copy())
        Copy() = std::make_unique<WindowCopy>();
    TForm1& window = Copy()->window;
    components::FormHost& page = Copy()->page;
    const WorkingStateSetAside aside;
    window.BitBtn6Click(&window);
    page.Flush();
    // A paste, as the browser hands it to the box's field.
    const auto* input = static_cast<components::web::MemoView*>(window.Memo1->View());
    components::web::Bridge().call<void>("paste", input->FocusElement(), components::web::Utf8OfCp1252(text));
    page.Flush();
    if (window.Memo1->TextLength() == 0)
        return;  // the clean would give its notice, which waits for the user
    for (components::TBitBtn* button : {window.BitBtn4, window.BitBtn2, window.BitBtn5, window.BitBtn5}) {
        button->OnClick(&window);
        page.Flush();
    }
}

}  // namespace

void SetUpWarmUp()
{
    components::web::SetWarmUp(Round, [] { Copy().reset(); });
}

}  // namespace nuvikcode_web
