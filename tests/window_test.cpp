// The main window on Qt's offscreen platform: its design, the code table, the status bar,
// the keyboard, a full run with real clicks, and the boxes it shows.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <set>

#include "components/qt/cp1252.h"
#include "core/five_groups.h"
#include "components/qt/text_box.h"
#include "tests/window_fixture.h"

namespace nuvik::testing {
namespace {

using namespace nuvikcode_unit;
using vcl::qt::FromCp1252;
using vcl::qt::TextBox;

// One expected control. Left and top are compared with QWidget::geometry(), so they count from the
// parent widget and not from the window. The tab order starts again at 0 within each parent, and
// -1 stands for a control outside the tab order.
struct DesignedControl {
    const char* name;
    const char* className;
    const char* parent;
    int left, top, width, height;
    int tabOrder;
    bool enabled;
    const char* text;  // caption or text at start, Windows-1252; nullptr: not checked here
};

// The rows stand in the order CreationOrder yields, a container directly before its children,
// because the test pairs both lists by index. A control added to the form needs its row at the
// same place. Literals such as "\xDF" "en" are split because a hex escape would otherwise swallow
// the following e as another digit.
const DesignedControl Design[] = {
    {"Panel1", "TPanel", "Form1", 16, 16, 1097, 569, 0, true, nullptr},
    {"GroupBox1", "TGroupBox", "Panel1", 8, 56, 697, 369, 0, true, "Ein- und Ausgabe Parameter"},
    {"Memo1", "TMemo", "GroupBox1", 8, 48, 681, 137, 0, true, nullptr},
    {"Memo2", "TMemo", "GroupBox1", 8, 224, 673, 137, 1, true, ""},
    {"StaticText6", "TStaticText", "GroupBox1", 8, 16, 442, 20, 2, true,
     "... zugelassen sind ausschlie\xDF" "lich Zeichen aus dem ANSI-Codesaatz (ASCII 255)"},
    {"BitBtn3", "TBitBtn", "GroupBox1", 8, 192, 193, 25, 3, true, "Eingabetext l\xF6" "schen"},
    {"BitBtn4", "TBitBtn", "GroupBox1", 216, 192, 193, 25, 4, true, "Eingabetext bereigen"},
    {"StaticText7", "TStaticText", "GroupBox1", 424, 200, 254, 17, 5, true,
     "bereinigter Zeichensatz: A bis Z sowie  Space , . : - #"},
    {"Edit1", "TEdit", "GroupBox1", 608, 16, 81, 21, 6, false, ""},
    {"StaticText8", "TStaticText", "GroupBox1", 464, 16, 130, 20, 7, true, "bereinigte Zeichenzahl"},
    {"GroupBox2", "TGroupBox", "Panel1", 8, 432, 697, 129, 1, true, "Ablaufsteuerung"},
    {"BitBtn1", "TBitBtn", "GroupBox2", 8, 88, 193, 25, 0, true, "S&chlie\xDF" "en"},
    {"BitBtn2", "TBitBtn", "GroupBox2", 8, 24, 193, 25, 1, false, "Codesatz generieren-Tabelle"},
    {"BitBtn5", "TBitBtn", "GroupBox2", 8, 56, 193, 25, 2, false, "F\xFC" "nfer-Gruppen schalten"},
    {"Edit2", "TEdit", "GroupBox2", 608, 24, 73, 26, 3, false, ""},
    {"StaticText9", "TStaticText", "GroupBox2", 472, 24, 122, 17, 4, true, "Anzahl der Ausgabe-Bits:"},
    {"BitBtn6", "TBitBtn", "GroupBox2", 216, 24, 193, 25, 5, false, "&Wiederholen"},
    {"StaticText1", "TStaticText", "Panel1", 632, 24, 87, 20, 2, true, "Begonnen am: "},
    {"StaticText2", "TStaticText", "Panel1", 840, 24, 133, 20, 3, true, "Aktueller Arbeitsstand:"},
    {"StaticText3", "TStaticText", "Panel1", 720, 24, 55, 20, 4, true, "9.6.2026 "},
    {"StaticText4", "TStaticText", "Panel1", 984, 24, 62, 20, 5, true, "11.6.2026 "},
    {"StaticText5", "TStaticText", "Panel1", 8, 16, 549, 26, 6, true,
     "NUVIK-Codierung mit vereinfachtem ASCII-Zeichensatz und Bitmuster"},
    {"GroupBox3", "TGroupBox", "Panel1", 720, 56, 345, 505, 7, true, "Codierungstabelle berechnen"},
    {"StringGrid1", "TStringGrid", "GroupBox3", 8, 32, 321, 457, 0, true, nullptr},
    {"StatusBar1", "TStatusBar", "Form1", 0, 599, 1126, 19, -1, true, nullptr},
};

// Tries the control types one after another, since the classes are asked for their text under
// different names, Caption or Text. A type not listed gives an empty string, so such a row needs
// nullptr or "" in the table.
std::string TextOf(const vcl::TControl& c)
{
    if (auto* b = dynamic_cast<const vcl::TBitBtn*>(&c))
        return b->Caption();
    if (auto* s = dynamic_cast<const vcl::TStaticText*>(&c))
        return s->Caption();
    if (auto* g = dynamic_cast<const vcl::TGroupBox*>(&c))
        return g->Caption();
    if (auto* m = dynamic_cast<const vcl::TMemo*>(&c))
        return m->Text();
    if (auto* e = dynamic_cast<const vcl::TEdit*>(&c))
        return e->Text();
    return {};
}

// Every control in creation order, depth first.
std::vector<const vcl::TControl*> CreationOrder(const vcl::TWinControl& container)
{
    // The pointers are borrowed from the form and hold no longer than its controls do.
    std::vector<const vcl::TControl*> all;
    for (const auto& child : container.Controls()) {
        all.push_back(child.get());
        // Just the windowed controls can hold children. Their lists are appended right after the
        // container itself, which gives the depth-first order.
        if (auto* inner = dynamic_cast<const vcl::TWinControl*>(child.get()))
            for (const vcl::TControl* c : CreationOrder(*inner))
                all.push_back(c);
    }
    return all;
}

TEST_F(WindowTest, ControlsAsDesigned)
{
    EXPECT_EQ(window->windowTitle(), "NUVIK-Codierung vereinfacht");
    EXPECT_EQ(window->pos(), QPoint(254, 116));
    EXPECT_FALSE(window->windowIcon().isNull());
    const auto controls = CreationOrder(*form);
    // An assertion and not an expectation: with more controls than rows the loop below would read
    // past the end of Design.
    ASSERT_EQ(controls.size(), std::size(Design));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const vcl::TControl& c = *controls[i];
        const DesignedControl& d = Design[i];
        // Adds the control's name to each failure message of this round, as the checks themselves
        // show just the values.
        SCOPED_TRACE(d.name);
        EXPECT_EQ(c.Name(), d.name);
        EXPECT_STREQ(c.ClassName(), d.className);
        EXPECT_EQ(c.Parent()->Name(), d.parent);
        EXPECT_EQ(c.TabOrder, d.tabOrder);
        EXPECT_EQ(c.Enabled(), d.enabled);
        if (d.text) {
            EXPECT_EQ(TextOf(c), d.text);
        }
        QWidget* w = window->WidgetOf(c);
        // Stops the test here, because the next checks dereference the widget.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->isEnabled(), d.enabled);
        // For these two classes the sizes in the table are not compared. The status bar gets its
        // own check after the resize below.
        if (std::string_view(d.className) != "TStatusBar" && std::string_view(d.className) != "TStaticText") {
            EXPECT_EQ(w->geometry(), QRect(d.left, d.top, d.width, d.height));
        }
    }
    EXPECT_EQ(form->Memo1->Text().size(), 1724u);
    EXPECT_EQ(Widget<QPushButton>("BitBtn1")->text(), QString::fromUtf8("S&chließen"));
    EXPECT_EQ(Widget<QPushButton>("BitBtn5")->text(), QString::fromUtf8("Fünfer-Gruppen schalten"));
    // The status bar follows the bottom edge and the width.
    window->resize(700, 400);
    // QRect::bottom() is top + height - 1, so in a window 400 high the bar's last line is 399. The
    // check is repeated while events run, since the resize may take effect later.
    QTRY_COMPARE(Widget("StatusBar1")->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(Widget("StatusBar1")->width(), 700);
    EXPECT_EQ(Widget("Memo1")->geometry(), QRect(8, 48, 681, 137));
}

// Header row 0 and index column 0 of the grid become the headers of the Qt table. Cell (column,
// row) of the grid is therefore item(row - 1, column - 1) here, and the count of row 2 is item(1,
// 1).
TEST_F(WindowTest, CodeTableAfterCreation)
{
    auto* table = Widget<QTableWidget>("StringGrid1");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 32);  // rows 1 to 32 below the header: no row 33
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(form->StringGrid1->Cells(0, 0), "Index");
    const auto header = [&](int col) { return table->horizontalHeaderItem(col - 1)->text(); };
    EXPECT_EQ(header(1), "Zeichen");
    EXPECT_EQ(header(2), "Anzahl");
    EXPECT_EQ(header(3), QString::fromUtf8("Binär"));
    struct Row {
        int row;
        const char *index, *label, *code;
    };
    // The code is the row number less one, in five binary digits: row 27 gives 26 = 11010, and row
    // 32 gives 31 = 11111.
    for (const Row& r : {Row{1, "1", "SPACE", "00000"}, Row{2, "2", "A", "00001"}, Row{27, "27", "Z", "11010"},
                         Row{28, "28", ".", "11011"}, Row{32, "32", "#", "11111"}}) {
        EXPECT_EQ(table->verticalHeaderItem(r.row - 1)->text(), r.index);
        EXPECT_EQ(table->item(r.row - 1, 0)->text(), r.label);
        // The count column stays blank until a first clean has run, which is different from a
        // count of "0".
        EXPECT_EQ(table->item(r.row - 1, 1)->text(), "");
        EXPECT_EQ(table->item(r.row - 1, 2)->text(), r.code);
    }
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_FALSE(table->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(table->horizontalHeader()->sectionSize(0), 70);
    EXPECT_EQ(table->verticalHeader()->sectionSize(0), 25);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), 0);
}

TEST_F(WindowTest, StatusBarPanels)
{
    auto* bar = Widget<QStatusBar>("StatusBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isSizeGripEnabled());
    // Direct children only, so that labels nested deeper in the bar cannot shift the indices used
    // below.
    const auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 7);
    // Six widths for seven panels: the width of the last one is left unchecked.
    const int widths[] = {150, 50, 150, 50, 50, 50};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(labels[i]->width(), widths[i]) << i;
    EXPECT_EQ(labels[0]->text(), "Zeichenzahl bereinigt");
    EXPECT_EQ(labels[2]->text(), "Anzahl der Ausgabe-Bits:");
    for (int i : {1, 3, 4, 5, 6})
        EXPECT_EQ(labels[i]->text(), "") << i;
}

TEST_F(WindowTest, TabChainSkipsDisabledButtons)
{
    EXPECT_EQ(QApplication::focusWidget(), Widget("Memo1"));
    // Presses Tab until the focus is back on Memo1 and notes each stop. The limit of nine ends the
    // loop if the chain never returns there.
    const auto chain = [&] {
        std::vector<QString> names;
        for (int i = 0; i < 9; ++i) {
            Key(Qt::Key_Tab);
            names.push_back(QApplication::focusWidget()->objectName());
            if (names.back() == "Memo1")
                break;
        }
        return names;
    };
    // BitBtn1 comes before the buttons drawn above it because its tab order in GroupBox2 is 0.
    // Disabled buttons and edits are left out.
    EXPECT_EQ(chain(), (std::vector<QString>{"Memo2", "BitBtn3", "BitBtn4", "BitBtn1", "StringGrid1", "Memo1"}));
    Click("BitBtn4");  // clean: BitBtn2 and BitBtn6 on, BitBtn3 and BitBtn4 off
    // Each round has to start on Memo1, where chain() also stops, and the click may have moved the
    // focus.
    Widget("Memo1")->setFocus();
    EXPECT_EQ(chain(), (std::vector<QString>{"Memo2", "BitBtn1", "BitBtn2", "BitBtn6", "StringGrid1", "Memo1"}));
    // The round has just ended on Memo1, so one step back wraps to the last stop of the chain.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "StringGrid1");
}

TEST_F(WindowTest, EnterInABoxOnTheGridAndAfterAClean)
{
    // Puts the caret at the end first. The new line is stored as CR LF, so 1724 characters become
    // 1726.
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(form->Memo1->Text().size(), 1726u);  // a new line, no button
    EXPECT_TRUE(form->BitBtn4->Enabled());

    Widget("StringGrid1")->setFocus();
    Key(Qt::Key_Return);  // the first enabled default button: the clean action
    EXPECT_FALSE(form->BitBtn4->Enabled());
    EXPECT_EQ(form->Memo1->Text().substr(0, 9), "AM MORGEN");
    EXPECT_EQ(form->Edit1->Text(), std::to_string(form->Memo1->Text().size()));
}

TEST_F(WindowTest, EnterAfterAMouseClickRunsTheNextDefaultButton)
{
    // The button has the focus when its own click disables it. Qt then has to put the focus
    // elsewhere, and the next key must still find a default button.
    Widget("BitBtn4")->setFocus();
    Click("BitBtn4");
    EXPECT_FALSE(Widget("BitBtn4")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window);  // the focus is on the window itself
    // BitBtn4 is disabled now, so Enter falls to BitBtn2, which generates the code and by that
    // enables BitBtn5.
    Key(Qt::Key_Return);
    EXPECT_TRUE(form->BitBtn5->Enabled());
    EXPECT_FALSE(CodeText.empty());
    const std::string code = form->Memo2->Text();
    Key(Qt::Key_Return);  // neither default button is enabled
    EXPECT_EQ(form->Memo2->Text(), code);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, EscapeClearsTheInputOutsideTheBoxesOnly)
{
    // The focus is in Memo1 at the start, and there Escape leaves the text alone.
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->Memo1->TextLength(), 1724u);
    // Outside the boxes Escape acts as a click on BitBtn3, which empties the input. The window
    // stays open.
    Widget("BitBtn1")->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->Memo1->TextLength(), 0u);
    EXPECT_TRUE(window->isVisible());
    form->Memo1->SetText("x");
    Click("BitBtn4");  // BitBtn3 is now disabled
    Widget("StringGrid1")->setFocus();
    Key(Qt::Key_Escape);
    // The clean turned "x" into "X", and the text is still there, because Escape does nothing
    // while BitBtn3 is disabled.
    EXPECT_EQ(form->Memo1->Text(), "X");
}

TEST_F(WindowTest, AccessKeysWithAltAndAsPlainLetters)
{
    Widget("Memo1")->setFocus();
    Key(Qt::Key_W, Qt::AltModifier);  // BitBtn6 is disabled: nothing
    // That nothing happens cannot be polled for, so a fixed wait gives a delayed click the time to
    // show itself.
    QTest::qWait(200);
    EXPECT_EQ(form->Memo1->TextLength(), 1724u);
    Click("BitBtn4");
    Widget("Memo1")->setFocus();
    Key(Qt::Key_W, Qt::AltModifier);
    // An access key may click its button later from the event loop, hence the repeated check in
    // place of a direct one.
    QTRY_VERIFY(form->BitBtn4->Enabled());  // the reset ran
    EXPECT_EQ(form->Memo1->TextLength(), 0u);

    Widget("Memo1")->setFocus();
    // The reset has emptied the box, so the text is exactly the typed letter. The same letter with
    // Alt closes the form, as BitBtn1 is "S&chließen".
    Key(Qt::Key_C);  // typed into the box
    EXPECT_EQ(form->Memo1->Text(), "c");
    Key(Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);  // case does not matter
    QTRY_VERIFY(form->Closed());
}

// The table takes no text, so w and c work there as access keys without Alt, unlike in the boxes
// of the test before.
TEST_F(WindowTest, PlainLettersOnTheCodeTable)
{
    Click("BitBtn4");
    auto* table = Widget<QTableWidget>("StringGrid1");
    table->setFocus();
    Key(Qt::Key_W);
    EXPECT_TRUE(form->BitBtn4->Enabled());  // the reset ran
    EXPECT_EQ(table->item(0, 0)->text(), "SPACE");
    Key(Qt::Key_C);
    EXPECT_TRUE(form->Closed());
}

// Goes through the whole order of work: clean, generate, group, back to the block, reset, then a
// clean with empty input. Widgets and form are compared at each stage, so a change that never
// reaches the screen shows up.
TEST_F(WindowTest, FullRunWithRealClicks)
{
    Click("BitBtn4");
    EXPECT_EQ(Widget<QLineEdit>("Edit1")->text().toStdString(), form->Edit1->Text());
    EXPECT_EQ(Widget<TextBox>("Memo1")->PlainText().toStdString(), form->Memo1->Text());
    auto* table = Widget<QTableWidget>("StringGrid1");
    // Both sides mean the count of A: item(1, 1) in the Qt table is column 2, row 2 of the grid.
    EXPECT_EQ(table->item(1, 1)->text().toStdString(), form->StringGrid1->Cells(2, 2));
    Click("BitBtn2");
    const QString code = Widget<TextBox>("Memo2")->PlainText();
    EXPECT_EQ(code.toStdString(), CodeText);
    EXPECT_TRUE(Widget<TextBox>("Memo2")->Lines().Complete());  // laid out whole once the run has ended
    EXPECT_EQ(Widget<QLineEdit>("Edit2")->text(), QString::number(code.size()));
    Click("BitBtn5");
    EXPECT_EQ(Widget<QPushButton>("BitBtn5")->text(), "Blocktext");
    EXPECT_EQ(Widget<TextBox>("Memo2")->PlainText().toStdString(), GroupInFives(CodeText));
    Click("BitBtn5");
    // Switching back must give the very block from before, with no separators left in it.
    EXPECT_EQ(Widget<TextBox>("Memo2")->PlainText(), code);
    Click("BitBtn6");
    EXPECT_EQ(Widget<TextBox>("Memo1")->PlainText(), "");
    EXPECT_EQ(table->item(1, 1)->text(), "");

    // The first function opens the box and blocks until it is closed, so the checks on the box are
    // handed over as the second one. BitBtn4 is disabled as long as the box is open and enabled
    // again afterwards.
    WithModalBox([&] { Click("BitBtn4"); },
                 [&](QMessageBox* box) {
                     EXPECT_EQ(box->text(), "Die Eingabeseite darf nicht leer sein!");
                     EXPECT_EQ(box->windowTitle(), "Achtung");
                     EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                     EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
                     EXPECT_FALSE(Widget("BitBtn4")->isEnabled());
                 });
    EXPECT_TRUE(Widget("BitBtn4")->isEnabled());
    // The clean of an empty input still writes the counts, so the cell that the reset had blanked
    // now reads "0".
    EXPECT_EQ(table->item(1, 1)->text(), "0");
}

// Watches the paints of a widget while a run goes on.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            onPaint_();
        // False passes the event on, so the widget still paints. True would swallow the paint.
        return false;
    }

private:
    std::function<void()> onPaint_;
};

TEST_F(WindowTest, ALongRunShowsThatItIsWorking)
{
    qt->busyIntervalMs = 0;  // a repaint at every look at the clock, as after 200 ms
    form->Memo1->SetText(std::string(50000, '7'));
    // Brings the long text to the widget before the watch begins, so that this update is not part
    // of what is watched.
    window->Flush();
    auto* box = Widget<TextBox>("Memo1");
    int busyPaints = 0;  // while the box shows only the top of its text, as during the run
    bool busyCursor = true;
    std::set<QString> counts;
    PaintWatch watch([&] {
        // A box that is laid out whole is no longer in the middle of the run, so its paints do not
        // count.
        if (box->Lines().Complete())
            return;
        ++busyPaints;
        // A single paint without the wait cursor turns this false for good. overrideCursor() is
        // null when none is set, so that is asked first.
        busyCursor = busyCursor && QApplication::overrideCursor() &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        counts.insert(Widget<QLineEdit>("Edit1")->text());
    });
    // A scroll area paints on its viewport, so a filter on the box itself would not see these
    // events.
    box->viewport()->installEventFilter(&watch);
    Click("BitBtn4");
    // Delivers the paints still waiting while the watch is in place, and lets the box finish its
    // layout.
    QApplication::processEvents();
    box->viewport()->removeEventFilter(&watch);
    EXPECT_GT(busyPaints, 5);
    EXPECT_TRUE(busyCursor);
    // The set keeps different texts only, so more than five entries mean that the counter really
    // moved between paints.
    EXPECT_GT(counts.size(), 5u);  // the counter went along
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(box->Lines().Complete());
    EXPECT_EQ(Widget<QLineEdit>("Edit1")->text(), QString::number(form->Memo1->TextLength()));
}

TEST_F(WindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn)
{
    // Replaces the handler of BitBtn3. The message is Windows-1252 like the other texts of the
    // form, and the box must show it as Unicode.
    form->BitBtn3->OnClick = [](vcl::TObject*) { throw std::runtime_error("Speicher ersch\xF6pft"); };
    WithModalBox([&] { Click("BitBtn3"); },
                 [&](QMessageBox* box) {
                     EXPECT_EQ(box->icon(), QMessageBox::Critical);
                     EXPECT_EQ(box->text(), QString::fromUtf8("Speicher erschöpft"));
                     EXPECT_EQ(box->windowTitle(), "nuvikcode_project");
                 });
    Click("BitBtn4");
    EXPECT_FALSE(form->BitBtn4->Enabled());
    EXPECT_TRUE(CodeText.empty());
}

TEST_F(WindowTest, BoxTextIsReadAsWindows1252WithCrLf)
{
    auto* box = Widget<TextBox>("Memo1");
    box->setFocus();
    box->SelectAll();
    // The no-break space becomes A0 and the euro sign 80. U+0100 has no place in Windows-1252 and
    // becomes a question mark.
    box->InsertText(QString::fromUtf8("a\u00A0\u20AC\u0100"));  // pasted
    Key(Qt::Key_Return);
    QTest::keyClicks(box, "b");
    Key(Qt::Key_Return, Qt::ShiftModifier);
    // The paragraph separator and the line separator each become one CR LF, which leaves an empty
    // line before z. A pasted CR LF stays a single line break.
    box->InsertText(QString::fromUtf8("\u00FC\u2029\u2028z\r\n"));
    EXPECT_EQ(form->Memo1->Text(), "a\xA0\x80?\r\nb\r\n\xFC\r\n\r\nz\r\n");
    form->Memo1->SetText("x\xA0\x80\x9F\r\ny");
    form->BitBtn3->SetEnabled(true);
    window->Flush();
    // The way back: the box holds a single \n for each CR LF, and byte 9F becomes U+0178.
    EXPECT_EQ(box->PlainText(), QString::fromUtf8("x\u00A0\u20AC\u0178\ny"));
    EXPECT_EQ(box->CursorPosition(), 0u);
    // Showing the text must not change it: the form still has its CR LF and the same bytes.
    EXPECT_EQ(form->Memo1->Text(), "x\xA0\x80\x9F\r\ny");
}

TEST_F(WindowTest, ClosingByTheTitleBarEndsTheApplication)
{
    window->close();
    EXPECT_TRUE(form->Closed());
    EXPECT_TRUE(app->Terminated());
}

}  // namespace
}  // namespace nuvik::testing
