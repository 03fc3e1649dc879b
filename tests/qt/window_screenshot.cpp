// Renders the main window after a clean and a generate of the sample text, or of a text
// file opened as at start, to a PNG file; with --link, with "MAI 2024" of the cleaned sample
// text selected in the input box, as the link marks it in the code box and the table.
// With --sheets, writes the worksheets of the sample text instead, as the window saves them, to
// DIR/window-exercise.pdf and DIR/window-solution.pdf, and the sample text to DIR/sample.txt
// (UTF-8), for the command line's and the page's sheets of the same text.
// Usage: window_screenshot FILE.png [--link] [TEXT-FILE]   (on Qt's offscreen platform unless told otherwise)
//        window_screenshot --sheets DIR
#include <QFile>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "core/worksheet.h"

#include "components/qt/form_window.h"
#include "components/qt/qt_platform.h"
#include "components/qt/sheet_painter.h"

#include "ui/nuvikcode_unit.h"
#include "ui/sample_text.h"

namespace {

bool WriteSheets(const std::string& dir)
{
    for (const auto& [kind, name] : {std::pair{nuvik::SheetKind::Exercise, "/window-exercise.pdf"},
                                     std::pair{nuvik::SheetKind::Solution, "/window-solution.pdf"}}) {
        QFile file(QString::fromStdString(dir + name));
        if (!file.open(QIODevice::WriteOnly) ||
            !components::qt::WriteWorksheetPdf(nuvikcode_unit::Form1->MakeWorksheet(kind, nuvik::Paper::A4), file))
            return false;
    }
    std::string utf8;
    nuvik::AppendUtf8(nuvikcode_unit::SampleText, utf8);
    std::ofstream sample(dir + "/sample.txt", std::ios::binary);
    sample << utf8;
    return static_cast<bool>(sample.flush());
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool sheets = argc == 3 && std::string_view(argv[1]) == "--sheets";
    const bool link = argc > 2 && std::string_view(argv[2]) == "--link";
    const char* textFile = !sheets && argc > (link ? 3 : 2) ? argv[link ? 3 : 2] : nullptr;
    if (!sheets && (argc < 2 || argc > (link ? 4 : 3))) {
        std::fprintf(stderr, "usage: %s FILE.png [--link] [TEXT-FILE]\n       %s --sheets DIR\n", argv[0], argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    auto platform = std::make_unique<components::qt::QtPlatform>(qtArgc, argv);
    components::qt::QtPlatform* qt = platform.get();
    components::TApplication application(std::move(platform), "nuvikcode_project");
    application.CreateForm(nuvikcode_unit::Form1);
    qt->Show(*nuvikcode_unit::Form1);
    components::qt::FormWindow* window = qt->WindowOf(*nuvikcode_unit::Form1);
    if (textFile != nullptr) {
        bool opened = false;
        application.Post([&] {
            nuvikcode_unit::Form1->OpenFile(textFile);
            opened = true;
        });
        (void)QTest::qWaitFor([&] { return opened; }, 60000);
    }
    QTest::mouseClick(window->WidgetOf(*nuvikcode_unit::Form1->BitBtn4), Qt::LeftButton);
    QTest::mouseClick(window->WidgetOf(*nuvikcode_unit::Form1->BitBtn2), Qt::LeftButton);
    if (sheets) {
        if (WriteSheets(argv[2]))
            return 0;
        std::fprintf(stderr, "%s: cannot write the sheets into %s\n", argv[0], argv[2]);
        return 1;
    }
    if (link) {
        // "MAI ZWEINULLZWEIVIER" of "Am Morgen des 12. Mai 2024", selected as a user selects it.
        components::TMemo* text = nuvikcode_unit::Form1->Memo1;
        text->Editor().Select(24, 44);
        window->WidgetOf(*text)->setFocus();
    }
    QTest::qWait(50);
    if (!window->grab().save(argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
