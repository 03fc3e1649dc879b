// The window's worksheets: the boxes' context menus and Ctrl+P offer them once the whole code is
// written; the preview shows the chosen sheet, its PDF holds what the command line's holds, and
// neither printing nor saving changes the work.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/utf8.h"

#include "components/qt/text_box.h"

#include "ui/sample_text.h"

#include "tests/qt/window_fixture.h"
#include "tests/support/sheet_pdf.h"
#include "tests/support/temp_dir.h"

namespace nuvik::testing {
namespace {

using components::qt::TextBox;

// Steps that run one after another, each once the widget it waits for is up, for dialogs that
// open from dialogs. A step that opens the next one does so from the event loop (Later), so that
// each step returns at once.
class ModalSteps {
public:
    // The steps share this contract: `find` is asked again at each tick until it returns a widget,
    // and `act` gets exactly that widget. An act may therefore cast without checking, provided its
    // find has tested the class.
    struct Step {
        std::function<QWidget*()> find;
        std::function<void(QWidget*)> act;
    };

    explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps))
    {
        // The timer fires in whatever event loop is running, also the inner loop of a menu or
        // dialog. That lets the steps go on while the call that opened the dialog has not yet
        // returned. A tick runs one step at most.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (next_ < steps_.size())
                if (QWidget* widget = steps_[next_].find()) {
                    // The index moves on before the step acts, because an act may itself take
                    // events while it waits. From then on the step counts as taken, so it is not
                    // looked for a second time.
                    ++next_;
                    steps_[next_ - 1].act(widget);
                }
        });
        // Polling starts here, so the object has to exist before the key or click that opens the
        // first dialog.
        poll_.start(10);
    }
    // Takes events until the last step has run: a key's shortcut opens its dialog only once
    // the key's event is over.
    ~ModalSteps()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return next_ == steps_.size(); }, 20000))
            << "a step's widget never came up";
    }

    // Opened straight from an act, a dialog would hold up the poll's slot until it closed, while
    // the step meant to close it waits for that same poll.
    static void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

private:
    std::vector<Step> steps_;
    // Index of the step waited for; equal to steps_.size() once the last one has been taken.
    std::size_t next_ = 0;
    QTimer poll_;
};

// As the user types a file's path into the file dialog's name field.
void TypeFileName(QFileDialog& dialog, const std::string& path)
{
    // This is the object name inside Qt's own file dialog; a native one has no such child. The
    // assertion leaves just this helper, so the calling step still goes on to accept the dialog.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
}

// Makes a finder for the active modal widget if it is a W. File dialogs and message boxes are
// QDialogs too, so a search for a plain QDialog needs the name to tell them apart. The finder
// keeps the pointer, not a copy, so the name must outlive it, as a literal does.
template <class W>
std::function<QWidget*()> Modal(const char* name = nullptr)
{
    return [name]() -> QWidget* {
        auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
        return widget != nullptr && (name == nullptr || widget->objectName() == name) ? widget : nullptr;
    };
}

// The file dialog, given `path` and accepted.
ModalSteps::Step SaveAs(const std::string& path)
{
    return {Modal<QFileDialog>(), [path](QWidget* widget) {
                auto* files = static_cast<QFileDialog*>(widget);
                TypeFileName(*files, path);
                // QFileDialog declares accept() protected and QDialog declares it public. The call
                // is virtual, so the file dialog's own version still runs.
                ModalSteps::Later([files] { static_cast<QDialog*>(files)->accept(); });
            }};
}

// The context menu's "Als PDF speichern…", chosen by the keyboard as the menu takes it.
ModalSteps::Step SaveItem()
{
    // An open menu is a popup and not a modal widget, so Modal() would not find it.
    return {[]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [](QWidget* widget) {
                auto* menu = static_cast<QMenu*>(widget);
                for (QAction* action : menu->actions())
                    if (action->text() == "Als &PDF speichern…")
                        menu->setActiveAction(action);
                // Return triggers the active action, hence the choice above comes first. The key
                // is sent later because the file dialog opens from it.
                ModalSteps::Later([menu] { QTest::keyClick(menu, Qt::Key_Return); });
            }};
}

class WindowWorksheets : public WindowTest {
protected:
    void Generate()
    {
        // The clean has to come first: it enables BitBtn2, which writes the code.
        Click("BitBtn4");
        Click("BitBtn2");
    }

    // As the menu key opens it; returns once the menu is closed.
    void OpenContextMenu(const char* box)
    {
        QWidget* widget = Widget(box);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(widget, &event);
    }

    // The enabled flags of the context menu's worksheet items of a box: "Drucken…", "Als PDF speichern…".
    std::string MenuFlags(const char* box)
    {
        // One digit per item in menu order, so "10" would mean print enabled and save disabled. A
        // missing item shortens the string and fails the comparison as well.
        std::string flags;
        ModalSteps steps({{[]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                           [&](QWidget* menu) {
                               for (QAction* action : menu->actions())
                                   if (action->text() == "&Drucken…" || action->text() == "Als &PDF speichern…")
                                       flags += action->isEnabled() ? '1' : '0';
                               static_cast<QMenu*>(menu)->close();
                           }}});
        // The steps are in place before this call blocks, and their closing of the menu lets it
        // return. By then the flags are filled, as they must be, since the result is made before
        // the steps are destroyed.
        OpenContextMenu(box);
        return flags;
    }

    // The work as the window holds it, and what the user sees of it.
    std::string State() const
    {
        // Only the first WorkLen characters of WorkText are the current work, so the rest is cut
        // off. The last field is the count in the table's first row, the one for SPACE.
        return nuvikcode_unit::WorkText.substr(0, nuvikcode_unit::WorkLen) + '|' + nuvikcode_unit::CodeText + '|' +
               form->Memo1->Text() + '|' + form->Memo2->Text() + '|' +
               std::to_string(Widget<TextBox>("Memo2")->SelectionStart()) + '-' +
               std::to_string(Widget<TextBox>("Memo2")->SelectionEnd()) + '|' + form->Edit1->Text() + '|' +
               form->Edit2->Text() + '|' + form->StringGrid1->Cells(2, 1);
    }

    // Writes the sheet of the sample text, so its result can be compared only in a test that has
    // left the sample in Memo1.
    std::string CliPdf(const TempDir& dir, bool solution)
    {
        std::string utf8;
        AppendUtf8(nuvikcode_unit::SampleText, utf8);
        const std::string input = dir.Write("beispiel.txt", utf8);
        const std::string pdf = (dir.Path() / (solution ? "cli-loesung.pdf" : "cli-blatt.pdf")).string();
        // NUVIK_CLI must be a string literal, since it is joined with its neighbours at compile
        // time. The quotes keep a path with spaces together as one argument.
        Output("'" NUVIK_CLI "' sheet '" + input + "' -o '" + pdf + "' --paper=a4" + (solution ? " --solution" : ""));
        return pdf;
    }
};

TEST_F(WindowWorksheets, TheContextMenusOfferThemOnlyWhileTheWholeCodeIsWritten)
{
    const auto both = [this] { return MenuFlags("Memo1") + ' ' + MenuFlags("Memo2"); };
    EXPECT_EQ(both(), "00 00") << "at start";
    Click("BitBtn4");
    EXPECT_EQ(both(), "00 00") << "after the clean";
    Click("BitBtn2");
    EXPECT_EQ(both(), "11 11") << "after the generate";
    Click("BitBtn5");
    EXPECT_EQ(both(), "11 11") << "in five-groups";
    Click("BitBtn6");
    EXPECT_EQ(both(), "00 00") << "after the reset";
    // The reset has emptied Memo1, and cleaning an empty box brings up a message box that nobody
    // here would close.
    form->Memo1->SetText("Neu");
    Click("BitBtn4");
    EXPECT_EQ(both(), "00 00") << "after the next clean";
    Click("BitBtn2");
    EXPECT_EQ(both(), "11 11") << "after its generate";
}

TEST_F(WindowWorksheets, CtrlPBeforeTheGenerateOpensNothing)
{
    Click("BitBtn4");
    Widget("Memo1")->setFocus();
    const std::string before = State();
    QTimer watch;
    bool opened = false;
    // ModalSteps would fail here, as it insists that its widget comes up. This timer closes
    // whatever does, so that a wrongly opened dialog fails the test and does not block it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    watch.start(10);
    Key(Qt::Key_P, Qt::ControlModifier);
    // A shortcut may open its dialog after the key event is over, so the test leaves time for
    // about ten ticks of the watch.
    QTest::qWait(100);
    EXPECT_FALSE(opened);
    EXPECT_EQ(State(), before);
}

TEST_F(WindowWorksheets, ThePreviewShowsTheChosenSheetAndSavesItsPdfLeavingTheWorkAsItWas)
{
    Generate();
    const std::string symbols = nuvikcode_unit::WorkText.substr(0, nuvikcode_unit::WorkLen);
    const Worksheet exercise = form->MakeWorksheet(SheetKind::Exercise, Paper::A4);
    const Worksheet solution = form->MakeWorksheet(SheetKind::Solution, Paper::A4);
    auto* code = Widget<TextBox>("Memo2");
    // Gives the run something to disturb: State() records where the selection starts and ends, and
    // the focus is checked at the end.
    code->setFocus();
    code->SetCursorPosition(5);
    code->SetCursorPosition(40, true);
    const std::string before = State();

    TempDir dir;
    const std::string saved = (dir.Path() / "loesung.pdf").string();
    int pagesOfExercise = 0, pagesOfSolution = 0;
    bool zoomedIn = false, zoomedBack = false;
    QString filter, suggested;
    // The window is not told a paper size here, while the sheets it is compared with are A4. The
    // locale is fixed so that the machine's own setting has no say.
    qputenv("LC_PAPER", "de_DE.UTF-8");
    {
        ModalSteps steps({
            {Modal<QDialog>("WorksheetPreview"),
             [&](QWidget* dialog) {
                 auto* preview = dialog->findChild<QPrintPreviewWidget*>("Preview");
                 EXPECT_TRUE(QTest::qWaitFor([&] { return preview->pageCount() > 0; }));
                 pagesOfExercise = preview->pageCount();
                 // The viewer's zoom keys.
                 // Qt's offscreen platform does not hand a dialog the focus, as a window system does.
                 QApplication::setActiveWindow(dialog);
                 // The zoom at opening is the reference: Ctrl+Plus must exceed it and Ctrl+0 must
                 // return to exactly the same factor.
                 const qreal fitted = preview->zoomFactor();
                 QTest::keyClick(dialog, Qt::Key_Plus, Qt::ControlModifier);
                 zoomedIn = preview->zoomFactor() > fitted;
                 QTest::keyClick(dialog, Qt::Key_0, Qt::ControlModifier);
                 zoomedBack = preview->zoomFactor() == fitted;
                 dialog->findChild<QRadioButton*>("SolutionChoice")->click();
                 // Gives the preview time to lay out the other sheet; read at once, the count
                 // could still be that of the exercise.
                 QTest::qWait(50);
                 pagesOfSolution = preview->pageCount();
                 ModalSteps::Later([dialog] { dialog->findChild<QPushButton*>("SaveButton")->click(); });
             }},
            {Modal<QFileDialog>(),
             [&](QWidget* widget) {
                 auto* files = static_cast<QFileDialog*>(widget);
                 // The filter and the suggested name are read before the typed path replaces the
                 // suggestion.
                 filter = files->selectedNameFilter();
                 suggested = QFileInfo(files->selectedFiles().value(0)).fileName();
                 TypeFileName(*files, saved);
                 ModalSteps::Later([files] { static_cast<QDialog*>(files)->accept(); });
             }},
            {[&]() -> QWidget* {
                 // The preview can be the active dialog again before the PDF is there, so the step
                 // waits for both before it closes the preview.
                 QWidget* dialog = Modal<QDialog>("WorksheetPreview")();
                 return dialog != nullptr && std::filesystem::exists(saved) ? dialog : nullptr;
             },
             [](QWidget* dialog) { ModalSteps::Later([dialog] { static_cast<QDialog*>(dialog)->reject(); }); }},
        });
        // The steps' destructor at the end of this block waits for the last of them, so the values
        // they collect are complete when they are checked below.
        Key(Qt::Key_P, Qt::ControlModifier);
    }
    qunsetenv("LC_PAPER");
    EXPECT_EQ(pagesOfExercise, static_cast<int>(exercise.pages.size()));
    EXPECT_EQ(pagesOfSolution, static_cast<int>(solution.pages.size()));
    EXPECT_TRUE(zoomedIn);
    EXPECT_TRUE(zoomedBack);
    EXPECT_EQ(filter, "Lösung (*.pdf)");
    EXPECT_EQ(suggested, "Lösung.pdf");
    ExpectPdfShowsSheet(saved, solution, symbols);
    // The two files are compared by their words, so they need not be equal byte for byte.
    EXPECT_EQ(PdfWordTexts(saved), PdfWordTexts(CliPdf(dir, true)));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), code);
}

TEST_F(WindowWorksheets, TheContextMenuSavesTheExerciseAsTheCommandLineWritesIt)
{
    Generate();
    const std::string before = State();
    TempDir dir;
    const std::string saved = (dir.Path() / "blatt.pdf").string();
    qputenv("LC_PAPER", "de_DE.UTF-8");
    {
        ModalSteps steps({
            SaveItem(),
            SaveAs(saved),
        });
        OpenContextMenu("Memo1");
        // The menu closes before the file dialog has done its work, so the file has to be waited
        // for separately.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(saved); }));
    }
    qunsetenv("LC_PAPER");
    ExpectPdfShowsSheet(saved, form->MakeWorksheet(SheetKind::Exercise, Paper::A4),
                        nuvikcode_unit::WorkText.substr(0, nuvikcode_unit::WorkLen));
    EXPECT_EQ(PdfWordTexts(saved), PdfWordTexts(CliPdf(dir, false)));
    EXPECT_EQ(State(), before);
}

TEST_F(WindowWorksheets, AFileThatCannotBeWrittenIsSaidSoAndNothingIsLeft)
{
    Generate();
    TempDir dir;
    // The folder "fehlt" is never created, so the file cannot be created in it.
    const std::string saved = (dir.Path() / "fehlt" / "blatt.pdf").string();
    QString said, caption;
    {
        ModalSteps steps({
            SaveItem(),
            SaveAs(saved),
            {Modal<QMessageBox>(),
             [&](QWidget* box) {
                 said = static_cast<QMessageBox*>(box)->text();
                 caption = box->windowTitle();
                 ModalSteps::Later([box] { static_cast<QMessageBox*>(box)->accept(); });
             }},
        });
        OpenContextMenu("Memo2");
    }
    EXPECT_EQ(said, QString::fromStdString("Die Datei „" + saved +
                                           "“ kann nicht gespeichert werden: sie kann dort nicht "
                                           "angelegt werden."));
    EXPECT_EQ(caption, "Als PDF speichern");
    // Neither a partial file nor the folder "fehlt" may have been left behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(WindowWorksheets, ATextTooLongForASheetGetsTheLimitSaidAndNoPreview)
{
    // One character above the limit of 2000. The clean keeps each 'A', so the message must name
    // 2001.
    form->Memo1->SetText(std::string(2001, 'A'));
    Generate();
    const std::string before = State();
    QString said;
    {
        // A preview would not satisfy this step, which accepts just a message box.
        ModalSteps steps({{Modal<QMessageBox>(), [&](QWidget* box) {
                               said = static_cast<QMessageBox*>(box)->text();
                               ModalSteps::Later([box] { static_cast<QMessageBox*>(box)->accept(); });
                           }}});
        Key(Qt::Key_P, Qt::ControlModifier);
    }
    EXPECT_EQ(said, "Der Text ist zu lang für ein Arbeitsblatt: höchstens 2000 Zeichen (nach dem Bereinigen), "
                    "dieser hat 2001.");
    EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace nuvik::testing
