// What a screen reader's queries cost on the code box holding the code of a 1 MB input of
// digits (about 30 million characters), on Qt's offscreen platform: each query, at the start,
// the middle and the end of the text, as the median of many calls.
#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/bit_encoder.h"
#include "core/input_cleaning.h"

#include "ui/nuvikcode_unit.h"

#include "bench/offscreen_window.h"
#include "bench/timing.h"

namespace {

template <class F>
double MedianMicroseconds(F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        const auto start = nuvik::bench::Clock::now();
        f();
        times.push_back(1000 * nuvik::bench::MillisecondsSince(start));
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

}  // namespace

int main()
{
    char name[] = "accessibility_bench";
    const nuvik::bench::OffscreenWindow shown(name);
    components::qt::FormWindow* window = shown.window;

    const std::string digits(1 << 20, '7');  // SIEBEN: 30 bits a digit
    std::string cleaned;
    nuvik::AppendCleaned(digits, cleaned);
    std::string code;
    nuvik::AppendCodes(cleaned, code);
    nuvikcode_unit::Form1->Memo2->SetText(code);
    window->Flush();
    QApplication::processEvents();

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window->WidgetOf(*nuvikcode_unit::Form1->Memo2));
    QAccessibleTextInterface* text = box->textInterface();
    const int count = text->characterCount();
    std::printf("code box: %d characters\n", count);
    std::printf("%-34s %10s %10s %10s\n", "query (median, microseconds)", "start", "middle", "end");
    const int at[] = {0, count / 2, count - 1};
    const auto row = [&](const char* what, auto&& query) {
        std::printf("%-34s", what);
        for (int offset : at)
            std::printf(" %10.1f", MedianMicroseconds([&] { query(offset); }));
        std::printf("\n");
    };
    int s = 0, e = 0;
    row("textAtOffset, line", [&](int o) { (void)text->textAtOffset(o, QAccessible::LineBoundary, &s, &e); });
    row("textAtOffset, character", [&](int o) { (void)text->textAtOffset(o, QAccessible::CharBoundary, &s, &e); });
    row("textBeforeOffset, line", [&](int o) { (void)text->textBeforeOffset(o, QAccessible::LineBoundary, &s, &e); });
    row("characterRect", [&](int o) { (void)text->characterRect(o); });
    row("text(offset, offset + 80)", [&](int o) { (void)text->text(o, o + 80); });
    row("setCursorPosition and back", [&](int o) {
        text->setCursorPosition(o);
        (void)text->cursorPosition();
    });
    row("characterCount", [&](int) { (void)text->characterCount(); });
    return 0;
}
