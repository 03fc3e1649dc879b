// Times the real window on Qt's offscreen platform, every step notified, against laying the
// final texts out once in the same widgets (one write of each box an action changes, shown).
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/five_groups.h"
#include "core/symbol_alphabet.h"

#include "bench/bench_texts.h"
#include "bench/offscreen_window.h"
#include "bench/timing.h"

namespace {

using namespace nuvikcode_unit;
components::qt::FormWindow* Window = nullptr;

// Until Qt has also handled whatever the widgets left for the event loop.
template <class F>
double Milliseconds(F&& f)
{
    return nuvik::bench::Milliseconds([&] {
        f();
        QApplication::processEvents();
    });
}

// One write of the whole text by the program, and the box brought up to date and painted.
double LayOutOnce(components::TMemo* memo, const std::string& text)
{
    return Milliseconds([&] {
        memo->SetText(text);
        Window->Flush();
        Window->WidgetOf(*memo)->repaint();
    });
}

struct Row {
    double action[4];
    double baseline[4];
};

Row Measure(const std::string& input)
{
    if (Form1->BitBtn6->Enabled())
        Form1->BitBtn6->Click();
    Form1->Memo1->SetText(input);
    Window->Flush();
    QApplication::processEvents();
    Row row{};
    row.action[0] = Milliseconds([] { Form1->BitBtn4->Click(); });
    row.action[1] = Milliseconds([] { Form1->BitBtn2->Click(); });
    row.action[2] = Milliseconds([] { Form1->BitBtn5->Click(); });
    row.action[3] = Milliseconds([] { Form1->BitBtn5->Click(); });
    const std::string cleaned = Form1->Memo1->Text();
    row.baseline[0] = LayOutOnce(Form1->Memo1, cleaned) + LayOutOnce(Form1->Memo2, "");
    row.baseline[1] = LayOutOnce(Form1->Memo2, CodeText);
    row.baseline[2] = LayOutOnce(Form1->Memo2, nuvik::GroupInFives(CodeText));
    row.baseline[3] = LayOutOnce(Form1->Memo2, CodeText);
    return row;
}

// The user types into the code box as the last input left it, in the middle of its text.
void TypingInTheCodeBox()
{
    QWidget* box = Window->WidgetOf(*Form1->Memo2);
    const std::size_t length = Form1->Memo2->TextLength();
    if (length == 0)
        return;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(box, Qt::Key_PageDown);  // somewhere inside, not at an end
    constexpr int Keys = 200;
    const double ms = Milliseconds([&] {
        for (int i = 0; i < Keys; ++i) {
            QTest::keyClick(box, i % 4 == 3 ? Qt::Key_Backspace : Qt::Key_1);
            QApplication::processEvents();  // each key painted
        }
    });
    std::printf("typing into the code box of %zu characters: %.3f ms per key\n", length, ms / Keys);
    // The first key after the caret jumped to the start, then to the end, and again: the gap's move.
    std::printf("the first key after a jump to its start / end:");
    for (int round = 0; round < 2; ++round)
        for (const Qt::Key to : {Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(box, to, Qt::ControlModifier);
            QApplication::processEvents();
            std::printf(" %.2f", Milliseconds([&] {
                            QTest::keyClick(box, Qt::Key_1);
                            QApplication::processEvents();
                        }));
        }
    std::printf(" ms\n");
}

// The same in the five-group view, at the start and in the middle: a key that moves a group on to
// the next line moves one on in every line behind it, so the slowest key is told too.
void TypingInTheFiveGroupView()
{
    QWidget* box = Window->WidgetOf(*Form1->Memo2);
    if (Form1->Memo2->TextLength() == 0)
        return;
    Form1->BitBtn5->Click();
    box->setFocus();
    for (const char* place : {"start", "middle"}) {
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; place[0] == 'm' && i < 50; ++i)
            QTest::keyClick(box, Qt::Key_PageDown);
        QApplication::processEvents();
        constexpr int Keys = 100;
        double all = 0;
        double slowest = 0;
        for (int i = 0; i < Keys; ++i) {
            const double ms = Milliseconds([&] {
                QTest::keyClick(box, i % 4 == 3 ? Qt::Key_Backspace : Qt::Key_1);
                QApplication::processEvents();
            });
            all += ms;
            slowest = std::max(slowest, ms);
        }
        std::printf("typing into the five-group view of %zu characters at its %s: %.3f ms per key, the slowest %.2f\n",
                    Form1->Memo2->TextLength(), place, all / Keys, slowest);
    }
    Form1->BitBtn5->Click();
}

// The link in the last input, cleaned and encoded again: all of the cleaned text selected, which
// marks all of its code and every row it has, and F3 from one occurrence of a symbol to the next.
void LinkIn(const std::string& input)
{
    QWidget* text = Window->WidgetOf(*Form1->Memo1);
    QWidget* code = Window->WidgetOf(*Form1->Memo2);
    Form1->BitBtn6->Click();
    Form1->Memo1->SetText(input);
    Form1->BitBtn4->Click();
    Form1->BitBtn2->Click();
    QApplication::processEvents();
    const std::size_t bits = CodeText.size();
    if (bits == 0 || !Form1->Link->Holds())
        return;
    text->setFocus();
    double all = 1e9;
    for (int run = 0; run < 3; ++run) {
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        all = std::min(all, Milliseconds([&] {
                           QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                           QApplication::processEvents();  // the link's event
                           code->repaint();
                       }));
    }
    Form1->StringGrid1->SelectCell(1, nuvik::RowOfSlot(nuvik::SlotOfChar('E')));
    QApplication::processEvents();
    constexpr int Keys = 50;
    const double f3 = Milliseconds([&] {
        for (int i = 0; i < Keys; ++i) {
            QTest::keyClick(text, Qt::Key_F3);
            QApplication::processEvents();
            code->repaint();
        }
    });
    std::printf("marking all of a code of %zu bits: %.3f ms; F3 in it: %.3f ms per key\n", bits, all, f3 / Keys);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    const nuvik::bench::OffscreenWindow shown(argv[0]);
    Window = shown.window;

    constexpr std::size_t MB = 1000 * 1000;
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"German, 65 534", nuvik::bench::GermanText(65534)},
        {"all deleted, 65 534", std::string(65534, '!')},
        {"all digits, 10 922 (cleans to 65 532)", std::string(10922, '7')},
        {"German, 1 MB", nuvik::bench::GermanText(MB)},
        {"German, 4 MB", nuvik::bench::GermanText(4 * MB)},
        {"all deleted, 1 MB", std::string(MB, '!')},
        {"all deleted, 4 MB", std::string(4 * MB, '!')},
        {"all digits, 250 KB (cleans to 1.5 MB)", std::string(MB / 4, '7')},
        {"all digits, 1 MB (cleans to 6 MB)", std::string(MB, '7')},
    };
    std::printf("ms, best of three: action (laying the final text out once)\n");
    std::printf("%-40s %18s %18s %18s %18s\n", "input", "clean", "generate", "toggle", "toggle back");
    const std::string only = argc > 1 ? argv[1] : "";  // run only the inputs whose name holds this
    for (const auto& c : cases) {
        if (std::string(c.name).find(only) == std::string::npos)
            continue;
        Measure(c.input);  // a first run warms the widgets and the memory up
        Row r = Measure(c.input);
        for (int run = 0; run < 2; ++run) {  // the best of three, against the machine's noise
            const Row again = Measure(c.input);
            for (int i = 0; i < 4; ++i) {
                r.action[i] = std::min(r.action[i], again.action[i]);
                r.baseline[i] = std::min(r.baseline[i], again.baseline[i]);
            }
        }
        std::printf("%-40s", c.name);
        for (int i = 0; i < 4; ++i)
            std::printf(" %8.1f (%7.1f)", r.action[i], r.baseline[i]);
        std::printf("\n");
        std::fflush(stdout);
    }
    if (only.empty() || std::string(std::end(cases)[-1].name).find(only) != std::string::npos)
        LinkIn(std::end(cases)[-1].input);
    TypingInTheCodeBox();
    TypingInTheFiveGroupView();
}
