// The main window on Qt's offscreen platform: its design, the code table, the status bar,
// the keyboard, a full run with real clicks, and the boxes it shows.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <ostream>
#include <set>

#include "core/five_groups.h"

#include "components/qt/cp1252.h"
#include "components/qt/text_box.h"

#include "tests/qt/window_fixture.h"
#include "tests/support/temp_dir.h"

namespace nuvik::testing {
namespace {

using namespace nuvikcode_unit;
using components::qt::FromCp1252;
using components::qt::TextBox;

// A control's text as its component holds it, and as its widget shows it.
std::string TextOf(const components::TControl& c)
{
    if (auto* b = dynamic_cast<const components::TBitBtn*>(&c))
        return b->Caption();
    if (auto* s = dynamic_cast<const components::TStaticText*>(&c))
        return s->Caption();
    if (auto* g = dynamic_cast<const components::TGroupBox*>(&c))
        return g->Caption();
    if (auto* m = dynamic_cast<const components::TMemo*>(&c))
        return m->Text();
    if (auto* e = dynamic_cast<const components::TEdit*>(&c))
        return e->Text();
    return {};
}

QString ShownTextOf(QWidget* w)
{
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* t = dynamic_cast<TextBox*>(w))
        return t->PlainText().replace('\n', "\r\n");
    return {};
}

// Every control in creation order, depth first.
std::vector<const components::TControl*> CreationOrder(const components::TWinControl& container)
{
    std::vector<const components::TControl*> all;
    components::ForEachControl(container, [&all](components::TControl& c) { all.push_back(&c); });
    return all;
}

// The controls that Tab reaches, container by container in tab order: a model of the form's own
// rules, written out here so that the window is checked against them and not against itself.
void TabOrderOf(const components::TControl& container, std::vector<const components::TControl*>& chain)
{
    std::vector<const components::TControl*> children;
    for (const auto& child : container.Controls())
        if (child->TabOrder >= 0)
            children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](auto* a, auto* b) { return a->TabOrder < b->TabOrder; });
    for (const components::TControl* c : children) {
        if (!c->Controls().empty())
            TabOrderOf(*c, chain);
        else if (std::string_view cls = c->ClassName(); cls == "TMemo" || cls == "TBitBtn" || cls == "TStringGrid")
            chain.push_back(c);
    }
}

TEST_F(WindowTest, EveryWidgetMirrorsItsComponent)
{
    for (const components::TControl* c : CreationOrder(*form)) {
        SCOPED_TRACE(c->Name());
        QWidget* w = window->WidgetOf(*c);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName().toStdString(), c->Name());
        EXPECT_EQ(w->isEnabled(), c->Enabled());
        EXPECT_EQ(ShownTextOf(w), FromCp1252(TextOf(*c)));
        const components::TRect& r = c->Bounds();
        if (std::string_view(c->ClassName()) == "TStaticText") {
            EXPECT_EQ(w->pos(), QPoint(r.Left, r.Top));  // sized to its caption
        } else if (std::string_view(c->ClassName()) != "TStatusBar") {
            EXPECT_EQ(w->geometry(), QRect(r.Left, r.Top, r.Width, r.Height));
        }
    }
    // Qt's focus chain runs through the focusable widgets in the components' tab order.
    std::vector<const components::TControl*> order;
    TabOrderOf(*form, order);
    ASSERT_FALSE(order.empty());
    QWidget* w = window->WidgetOf(*order.front());
    for (const components::TControl* c : order) {
        EXPECT_EQ(w, window->WidgetOf(*c)) << c->Name();
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
    }
}

TEST_F(WindowTest, DesignedFacts)
{
    EXPECT_EQ(window->windowTitle(), "NUVIK-Codierung vereinfacht");
    EXPECT_EQ(window->pos(), QPoint(254, 116));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->size(), QSize(1126, 618));  // the client area: the controls and the status bar
    struct Kind {
        const components::TBitBtn* button;
        components::TBitBtnKind kind;
        const char* shown;
    };
    for (const Kind& k : {Kind{form->BitBtn1, components::bkClose, "S&chließen"},
                          Kind{form->BitBtn2, components::bkOK, "Codesatz generieren-Tabelle"},
                          Kind{form->BitBtn3, components::bkCancel, "Eingabetext löschen"},
                          Kind{form->BitBtn4, components::bkOK, "Eingabetext bereigen"},
                          Kind{form->BitBtn5, components::bkIgnore, "Fünfer-Gruppen schalten"},
                          Kind{form->BitBtn6, components::bkRetry, "&Wiederholen"}}) {
        SCOPED_TRACE(k.button->Name());
        EXPECT_EQ(k.button->Kind(), k.kind);
        auto* shown = qobject_cast<QPushButton*>(window->WidgetOf(*k.button));
        EXPECT_EQ(shown->text(), QString::fromUtf8(k.shown));
        EXPECT_FALSE(shown->icon().isNull());
    }
    EXPECT_EQ(form->Memo1->Text().size(), 1724u);
    const auto fontOf = [&](const char* name) {
        const QFont f = Widget(name)->font();
        return f.family() + " " + QString::number(f.pixelSize()) + (f.bold() ? " bold" : "") +
               (f.italic() ? " italic" : "");
    };
    EXPECT_EQ(fontOf("Memo1"), "Courier New 16 bold");
    // The boxes wrap at these columns; the page's boxes too, in every browser engine.
    EXPECT_EQ(form->Memo1->Box().Columns(), 68u);
    EXPECT_EQ(form->Memo2->Box().Columns(), 67u);
    EXPECT_EQ(fontOf("StaticText5"), "Times New Roman 19 bold italic");
    EXPECT_EQ(fontOf("GroupBox1"), "MS Sans Serif 11");  // the window font, inherited
    // The status bar follows the bottom edge and the width; the rest keeps its place.
    window->resize(700, 400);
    (void)QTest::qWaitFor([&] { return Widget("StatusBar1")->geometry().bottom() == window->height() - 1; }, 2000);
    EXPECT_EQ(Widget("StatusBar1")->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(Widget("StatusBar1")->width(), 700);
    EXPECT_EQ(Widget("Memo1")->geometry(), QRect(8, 48, 681, 137));
}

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
    for (const Row& r : {Row{1, "1", "SPACE", "00000"}, Row{2, "2", "A", "00001"}, Row{27, "27", "Z", "11010"},
                         Row{28, "28", ".", "11011"}, Row{32, "32", "#", "11111"}}) {
        EXPECT_EQ(table->verticalHeaderItem(r.row - 1)->text(), r.index);
        EXPECT_EQ(table->item(r.row - 1, 0)->text(), r.label);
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
    const auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 7);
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
    EXPECT_EQ(chain(), (std::vector<QString>{"Memo2", "BitBtn3", "BitBtn4", "BitBtn1", "StringGrid1", "Memo1"}));
    Click("BitBtn4");  // clean: BitBtn2 and BitBtn6 on, BitBtn3 and BitBtn4 off
    Widget("Memo1")->setFocus();
    EXPECT_EQ(chain(), (std::vector<QString>{"Memo2", "BitBtn1", "BitBtn2", "BitBtn6", "StringGrid1", "Memo1"}));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "StringGrid1");
}

// The keyboard rules of the window: in a state, with the focus on a control
// (or on the window itself), a key has one effect: a button's handler runs,
// the form closes, a box takes the key as typing, or nothing happens.
struct KeyRule {
    char state;         // A: at start; B: after a clean; D: after a clean and a generate
    const char* focus;  // "": the window itself
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* effect;  // a button's name, "closed", "typed" or ""
};

void PrintTo(const KeyRule& r, std::ostream* out)
{
    *out << r.state << " focus=" << (*r.focus ? r.focus : "window")
         << " key=" << QKeySequence(r.key | r.modifiers).toString().toStdString() << " -> "
         << (*r.effect ? r.effect : "nothing");
}

class WindowKeys : public WindowTest, public ::testing::WithParamInterface<KeyRule> {
protected:
    void Reach(char state)
    {
        if (state != 'A')
            form->BitBtn4->Click();
        if (state == 'D')
            form->BitBtn2->Click();
    }

    // Records which handlers run from here on.
    void WatchHandlers()
    {
        for (components::TBitBtn* b : {form->BitBtn2, form->BitBtn3, form->BitBtn4, form->BitBtn5, form->BitBtn6})
            b->OnClick = [this, b, handler = b->OnClick](components::TObject* sender) {
                ran += b->Name();
                handler(sender);
            };
        texts = form->Memo1->Text() + '|' + form->Memo2->Text();
    }

    std::string Effect() const
    {
        if (form->Closed())
            return "closed";
        if (!ran.empty())
            return ran;
        return texts != form->Memo1->Text() + '|' + form->Memo2->Text() ? "typed" : "";
    }

    std::string ran;
    std::string texts;
};

TEST_P(WindowKeys, HaveTheirEffect)
{
    const KeyRule& rule = GetParam();
    Reach(rule.state);
    QWidget* focus = *rule.focus ? Widget(rule.focus) : window;
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    WatchHandlers();
    Key(rule.key, rule.modifiers);
    // Qt's own access keys click after a moment.
    if (*rule.effect)
        (void)QTest::qWaitFor([&] { return !Effect().empty(); }, 2000);
    else
        QTest::qWait(rule.modifiers & Qt::AltModifier ? 200 : 0);
    EXPECT_EQ(Effect(), rule.effect);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;

INSTANTIATE_TEST_SUITE_P(
    TheWindowsKeyboardRules, WindowKeys,
    ::testing::Values(
        // Enter: a new line in a box; elsewhere the focused button, or the first enabled default button.
        KeyRule{'A', "Memo1", Qt::Key_Return, None, "typed"}, KeyRule{'B', "Memo2", Qt::Key_Return, None, "typed"},
        KeyRule{'A', "StringGrid1", Qt::Key_Return, None, "BitBtn4"},
        KeyRule{'A', "BitBtn3", Qt::Key_Return, None, "BitBtn3"},
        KeyRule{'A', "BitBtn1", Qt::Key_Return, None, "closed"}, KeyRule{'B', "", Qt::Key_Return, None, "BitBtn2"},
        KeyRule{'D', "", Qt::Key_Return, None, ""},
        // Esc: the enabled cancel button outside the boxes; it never closes the window.
        KeyRule{'A', "Memo1", Qt::Key_Escape, None, ""}, KeyRule{'A', "BitBtn1", Qt::Key_Escape, None, "BitBtn3"},
        KeyRule{'B', "StringGrid1", Qt::Key_Escape, None, ""}, KeyRule{'D', "", Qt::Key_Escape, None, ""},
        // Access keys: Alt+letter anywhere, in either case; the letter alone outside the boxes.
        KeyRule{'A', "Memo1", Qt::Key_W, Alt, ""}, KeyRule{'B', "Memo1", Qt::Key_W, Alt, "BitBtn6"},
        KeyRule{'A', "Memo1", Qt::Key_C, Alt | Qt::ShiftModifier, "closed"},
        KeyRule{'A', "Memo1", Qt::Key_C, None, "typed"}, KeyRule{'B', "StringGrid1", Qt::Key_W, None, "BitBtn6"},
        KeyRule{'A', "StringGrid1", Qt::Key_C, None, "closed"},
        KeyRule{'D', "StringGrid1", Qt::Key_F, None, ""}));  // a caption without & has no access key

TEST_F(WindowTest, AButtonDisabledByItsOwnClickLeavesTheFocusOnTheWindow)
{
    Widget("BitBtn4")->setFocus();
    Click("BitBtn4");
    EXPECT_FALSE(Widget("BitBtn4")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window);
}

TEST_F(WindowTest, FullRunWithRealClicks)
{
    Click("BitBtn4");
    EXPECT_EQ(Widget<QLineEdit>("Edit1")->text().toStdString(), form->Edit1->Text());
    EXPECT_EQ(Widget<TextBox>("Memo1")->PlainText().toStdString(), form->Memo1->Text());
    auto* table = Widget<QTableWidget>("StringGrid1");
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
    EXPECT_EQ(Widget<TextBox>("Memo2")->PlainText(), code);
    Click("BitBtn6");
    EXPECT_EQ(Widget<TextBox>("Memo1")->PlainText(), "");
    EXPECT_EQ(table->item(1, 1)->text(), "");

    WithModalBox([&] { Click("BitBtn4"); },
                 [&](QMessageBox* box) {
                     EXPECT_EQ(box->text(), "Die Eingabeseite darf nicht leer sein!");
                     EXPECT_EQ(box->windowTitle(), "Achtung");
                     EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                     EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
                     EXPECT_FALSE(Widget("BitBtn4")->isEnabled());
                 });
    EXPECT_TRUE(Widget("BitBtn4")->isEnabled());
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
        return false;
    }

private:
    std::function<void()> onPaint_;
};

TEST_F(WindowTest, ALongRunShowsThatItIsWorking)
{
    qt->busyIntervalMs = 0;  // a repaint at every look at the clock, as after 200 ms
    form->Memo1->SetText(std::string(50000, '7'));
    window->Flush();
    auto* box = Widget<TextBox>("Memo1");
    int busyPaints = 0;  // while the box shows only the top of its text, as during the run
    bool busyCursor = true;
    std::set<QString> counts;
    PaintWatch watch([&] {
        if (box->Lines().Complete())
            return;
        ++busyPaints;
        busyCursor =
            busyCursor && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        counts.insert(Widget<QLineEdit>("Edit1")->text());
    });
    box->viewport()->installEventFilter(&watch);
    Click("BitBtn4");
    QApplication::processEvents();
    box->viewport()->removeEventFilter(&watch);
    EXPECT_GT(busyPaints, 5);
    EXPECT_TRUE(busyCursor);
    EXPECT_GT(counts.size(), 5u);  // the counter went along
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(box->Lines().Complete());
    EXPECT_EQ(Widget<QLineEdit>("Edit1")->text(), QString::number(form->Memo1->TextLength()));
}

TEST_F(WindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn)
{
    form->BitBtn3->OnClick = [](components::TObject*) { throw std::runtime_error("Speicher ersch\xF6pft"); };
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
    box->InsertText(QString::fromUtf8("a\u00A0\u20AC\u0100"));  // pasted
    Key(Qt::Key_Return);
    QTest::keyClicks(box, "b");
    Key(Qt::Key_Return, Qt::ShiftModifier);
    box->InsertText(QString::fromUtf8("\u00FC\u2029\u2028z\r\n"));
    EXPECT_EQ(form->Memo1->Text(), "a\xA0\x80?\r\nb\r\n\xFC\r\n\r\nz\r\n");
    form->Memo1->SetText("x\xA0\x80\x9F\r\ny");
    form->BitBtn3->SetEnabled(true);
    window->Flush();
    EXPECT_EQ(box->PlainText(), QString::fromUtf8("x\u00A0\u20AC\u0178\ny"));
    EXPECT_EQ(box->CursorPosition(), 0u);
    EXPECT_EQ(form->Memo1->Text(), "x\xA0\x80\x9F\r\ny");
}

// Counts past the 16-bit bounds are wider than their designed fields: each shows its
// start, ended by "…", and gives the whole number, grouped, as its tooltip.
TEST_F(WindowTest, NumbersThatDoNotFitShowTheirStartAndTheWholeAsTooltip)
{
    const auto numbersShow = [&](const std::string& number) {
        form->Edit1->SetText(number);
        form->Edit2->SetText(number);
        form->StatusBar1->SetPanelText(1, number);
        form->StatusBar1->SetPanelText(3, number);
        form->StringGrid1->SetCells(2, 1, number);
        window->Flush();
        const auto panels = Widget("StatusBar1")->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        auto* table = Widget<QTableWidget>("StringGrid1");
        return std::vector<std::pair<QString, QString>>{
            {Widget<QLineEdit>("Edit1")->text(), Widget<QLineEdit>("Edit1")->toolTip()},
            {Widget<QLineEdit>("Edit2")->text(), Widget<QLineEdit>("Edit2")->toolTip()},
            {panels[1]->text(), panels[1]->toolTip()},
            {panels[3]->text(), panels[3]->toolTip()},
            {table->item(0, 1)->text(), table->item(0, 1)->toolTip()},
        };
    };
    for (const auto& [shown, tip] : numbersShow("65534"))
        EXPECT_EQ(std::make_pair(shown, tip), std::make_pair(QString("65534"), QString()));
    const QString largest = "18446744073709551615";  // the most a count can reach
    const auto wide = numbersShow(largest.toStdString());
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(wide[i].first.endsWith(u'…')) << wide[i].first.toStdString();
        EXPECT_GE(wide[i].first.size(), 4);
        EXPECT_TRUE(largest.startsWith(wide[i].first.chopped(1)));
        EXPECT_EQ(wide[i].second, "18.446.744.073.709.551.615");
    }
    EXPECT_EQ(wide[4], std::make_pair(largest, QString("18.446.744.073.709.551.615")));  // the cell elides as it paints
    // The bits of a 10 MB text in Edit2: no longer the last digits, as a scrolled field showed them.
    const auto bits = numbersShow("66072235")[1];
    EXPECT_TRUE(bits.first.startsWith("660") && bits.first.endsWith(u'…')) << bits.first.toStdString();
    EXPECT_EQ(bits.second, "66.072.235");
    EXPECT_EQ(form->Edit2->Text(), "66072235");
}

// A file given at start, opened as the program opens it: once the window shows.
class WindowOpeningAFile : public WindowTest {
protected:
    void Open(const std::string& path)
    {
        bool done = false;
        app->Post([&] {
            done = true;
            form->OpenFile(path);
        });
        (void)QTest::qWaitFor([&] { return done; }, 2000);
        EXPECT_TRUE(done);
    }
    void ExpectStartState() const
    {
        EXPECT_EQ(QApplication::focusWidget(), window->WidgetOf(*form->Memo1));
        EXPECT_TRUE(form->BitBtn4->Enabled());
        EXPECT_FALSE(form->BitBtn2->Enabled());
        EXPECT_EQ(form->StringGrid1->Cells(1, 2), "A");
        EXPECT_EQ(form->StringGrid1->Cells(2, 2), "");
    }
    void ExpectErrorBox(const std::string& path, const char* reason)
    {
        const std::string sample = form->Memo1->Text();
        WithModalBox([&] { Open(path); },
                     [&](QMessageBox* box) {
                         EXPECT_EQ(box->icon(), QMessageBox::Critical);
                         EXPECT_EQ(box->text(), QString::fromUtf8("Die Datei „%1“ kann nicht geöffnet werden: %2")
                                                    .arg(QString::fromStdString(path), QString::fromUtf8(reason)));
                     });
        EXPECT_EQ(form->Memo1->Text(), sample);
        ExpectStartState();
    }
    testing::TempDir dir;
};

TEST_F(WindowOpeningAFile, PutsItsTextIntoTheInputBox)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8 with a BOM",
         "\xEF\xBB\xBF\xC3\x84rger \xC3\xBC"
         "ber Stra\xC3\x9F"
         "en\r\n",
         "\xC4rger \xFC"
         "ber Stra\xDF"
         "en\r\n"},
        {"Windows-1252",
         "\xC4rger \x80 \xFC"
         "ber",
         "\xC4rger \x80 \xFC"
         "ber"},
        {"LF only", "eins\nzwei\n", "eins\r\nzwei\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(dir.Write("text.txt", c.bytes));
        EXPECT_EQ(form->Memo1->Text(), c.text);
        window->Flush();
        EXPECT_EQ(Widget<TextBox>("Memo1")->CursorPosition(), 0u);
        ExpectStartState();
    }
}

TEST_F(WindowOpeningAFile, AMissingFileOrAFolderLeavesTheSampleTextWithAnErrorBox)
{
    ExpectErrorBox((dir.Path() / "fehlt.txt").string(), "Datei nicht gefunden");
    ExpectErrorBox(dir.Path().string(), "ist ein Verzeichnis");
}

TEST_F(WindowTest, ClosingByTheTitleBarEndsTheApplication)
{
    window->close();
    EXPECT_TRUE(form->Closed());
    EXPECT_TRUE(app->Terminated());
}

}  // namespace
}  // namespace nuvik::testing
