#include "components/web/warm_up.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/bit_encoder.h"
#include "core/five_groups.h"
#include "core/input_cleaning.h"
#include "core/symbol_tally.h"

#include "components/caret_page.h"
#include "components/status_bar.h"
#include "components/text_box_control.h"
#include "components/text_controls.h"

#include "components/web/web_text.h"

namespace components::web {

namespace {

// A paragraph with every kind of character a clean meets: small and capital letters, umlauts and
// sharp s, digits, punctuation and CR LF (Windows-1252 bytes).
constexpr char Paragraph[] = "Am 17. M\344rz fuhren wir um 8 Uhr mit dem Zug \374ber 120 Kilometer nach Norden.\r\n"
                             "Die Stra\337e war nass, \304pfel und \326l im Korb, die Felder gr\374n: rot, gelb!\r\n"
                             "\334berall 9 oder 40 - alles wird gez\344hlt; (Fragen?) \"Ja\".\r\n";

// What a box's view asks of its box once a write is over: the text laid out in lines, the rows in
// sight, and the field's page of lines around the caret, each as the page takes it.
[[clang::minsize]] void Shown(TMemo& memo)
{
    static std::string handedOver;  // kept, so that no conversion is left out as unused
    TextBoxControl& box = memo.Box();
    box.SyncText(false);
    for (const BoxRow& row : box.RowsInSight())
        handedOver = Utf8OfCp1252(row.text);
    CaretPage page;
    page.Follow(box.Editor(), true);
    handedOver = Utf8OfCp1252(page.Text());
}

// Small rather than fast: it runs a few times, and what it calls is what it warms up.
[[clang::minsize]] void Round(int length)
{
    const std::string paragraph = Paragraph;
    std::string text;
    while (text.size() < static_cast<std::size_t>(std::max(length, 1)))
        text += paragraph;
    // The controls as a paste and a long run write them: each step's edit and count, then the code
    // grouped whole.
    TMemo input("WarmUpInput", nullptr, {});
    TMemo code("WarmUpCode", nullptr, {});
    TEdit count("WarmUpCount", nullptr, {});
    TStatusBar bar("WarmUpBar", nullptr, {}, {{}});
    for (TMemo* memo : {&input, &code}) {
        memo->Box().SetFont(8.0 * TextBoxControl::CellSample.size(), 16);  // the design's boxes, about
        memo->Box().SetViewSize(672, 128);
    }
    // The counts change their width as they grow, as the window's do.
    const auto counted = [&count, &bar](std::size_t n) {
        const std::string_view digits = std::string_view("12345678901234567890").substr(0, 1 + n % 20);
        count.SetText(digits);
        bar.SetPanelText(0, digits);
    };
    // The text comes in as a paste does, from the page's UTF-8.
    input.Box().Paste(Cp1252OfBoxText(Utf8OfCp1252(text)));
    Shown(input);
    input.ReadText(text);
    nuvik::CleanText(text, [&](const nuvik::CleanStep& step) {
        input.SetText(step.text, step.edit);
        counted(step.text.size());
    });
    Shown(input);
    nuvik::SymbolCounters counts{};
    nuvik::CountSymbols(text, text.size(), counts);
    std::string codeText;
    nuvik::EncodeText(text, text.size(), codeText, [&](const nuvik::EncodeStep& step) {
        code.SetText(nuvik::TextView{step.code, {}}, step.edit);
        counted(step.code.size());
    });
    Shown(code);
    code.TakeText(nuvik::GroupInFives(codeText));
    Shown(code);
    code.SetText(codeText);
    Shown(code);
}

}  // namespace

[[clang::minsize]] bool WarmUp(int length)
{
    try {
        Round(length);
        return true;
    } catch (...) {
        return false;  // no memory for it: the user's own runs need what is left more
    }
}

}  // namespace components::web
