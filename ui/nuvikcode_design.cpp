// The window's design: every control of Form1 with its place, size, tab order, text, font and settings.
#include <optional>

#include "ui/nuvikcode_glyphs.h"
#include "ui/nuvikcode_unit.h"
#include "ui/sample_text.h"

namespace nuvikcode_unit {

using namespace components;

namespace {

// The five fonts of the design. Heights are in pixels, for 96 pixels per inch.
const TFont WindowFont{"MS Sans Serif", 11, {}, TColor::WindowText};
// The colour is an argument because the boxes differ in it: yellow in Memo1, white in Memo2 and
// the ordinary text colour in Edit2.
TFont BoxFont(TColor color) { return {"Courier New", 16, {.Bold = true}, color}; }
TFont LabelFont(TColor color) { return {"Times New Roman", 13, {.Bold = true, .Italic = true}, color}; }
TFont HeadingFont(TColor color) { return {"Times New Roman", 19, {.Bold = true, .Italic = true}, color}; }
TFont TableFont(TColor color) { return {"Courier New", 19, {.Bold = true}, color}; }

// Hands back the pointer it was given, so that creating, styling and storing a control fit in one
// expression. Without a font SetFont() is not called and the control keeps the one it has.
template <class T>
T* Styled(T* control, int tabOrder, std::optional<TFont> font = {}, TColor color = TColor::Default)
{
    control->TabOrder = tabOrder;
    if (font)
        control->SetFont(*font);
    control->Color = color;
    return control;
}

// A button of a stock kind shows that kind's glyph.
TBitBtn* Button(TWinControl* parent, std::string name, TRect bounds, TBitBtnKind kind, std::string caption = {})
{
    TBitBtn* button = parent->Add<TBitBtn>(std::move(name), parent, bounds, kind, std::move(caption));
    button->Glyph = GlyphOf(kind);
    return button;
}

}  // namespace

// The controls in the order of creation, which is also the order in which
// Enter looks for a default button.
TForm1::TForm1() : TForm("Form1", {254, 116, 1142, 656}, "NUVIK-Codierung vereinfacht")
{
    SetFont(WindowFont);
    Icon = ProgramIcon();

    // Rectangles are left, top, width and height, measured inside the parent. The tab order starts
    // again at 0 in each parent and here follows the order of creation, so a control put in
    // between shifts the numbers after it.
    Panel1 = Styled(Add<TPanel>("Panel1", this, TRect{16, 16, 1097, 569}), 0);

    GroupBox1 =
        Styled(Panel1->Add<TGroupBox>("GroupBox1", Panel1, TRect{8, 56, 697, 369}, "Ein- und Ausgabe Parameter"), 0);
    // The group is stacked without overlap: Memo1 ends at 48 + 137 = 185, the buttons run from 192
    // to 217 and Memo2 starts at 224. A change to one height means moving all that lies below it.
    Memo1 = Styled(GroupBox1->Add<TMemo>("Memo1", GroupBox1, TRect{8, 48, 681, 137}), 0, BoxFont(TColor::Yellow),
                   TColor::Navy);
    Memo2 = Styled(GroupBox1->Add<TMemo>("Memo2", GroupBox1, TRect{8, 224, 673, 137}), 1, BoxFont(TColor::White),
                   TColor::Green);
    StaticText6 = Styled(GroupBox1->Add<TStaticText>("StaticText6", GroupBox1, TRect{8, 16, 442, 20},
                                                     "... zugelassen sind ausschlie\xDF"
                                                     "lich Zeichen aus dem ANSI-Codesaatz (ASCII 255)"),
                         2, LabelFont(TColor::Red));
    BitBtn3 = Styled(Button(GroupBox1, "BitBtn3", TRect{8, 192, 193, 25}, bkCancel,
                            "Eingabetext l\xF6"
                            "schen"),
                     3);
    // BitBtn2 is of kind bkOK as well. This one is created first, so swapping the two would change
    // which one a search for the default button meets first.
    BitBtn4 = Styled(Button(GroupBox1, "BitBtn4", TRect{216, 192, 193, 25}, bkOK, "Eingabetext bereigen"), 4);
    StaticText7 = Styled(GroupBox1->Add<TStaticText>("StaticText7", GroupBox1, TRect{424, 200, 254, 17},
                                                     "bereinigter Zeichensatz: A bis Z sowie  Space , . : - #"),
                         5);
    Edit1 = Styled(GroupBox1->Add<TEdit>("Edit1", GroupBox1, TRect{608, 16, 81, 21}), 6);
    StaticText8 =
        Styled(GroupBox1->Add<TStaticText>("StaticText8", GroupBox1, TRect{464, 16, 130, 20}, "bereinigte Zeichenzahl"),
               7, LabelFont(TColor::Green));

    GroupBox2 = Styled(Panel1->Add<TGroupBox>("GroupBox2", Panel1, TRect{8, 432, 697, 129}, "Ablaufsteuerung"), 1);
    // Created first and first in the tab order, although it stands lowest in its column, at 88
    // below 24 and 56. The reading order is set separately with SetWorkOrder() further down.
    BitBtn1 = Styled(Button(GroupBox2, "BitBtn1", TRect{8, 88, 193, 25}, bkClose), 0);
    BitBtn2 = Styled(Button(GroupBox2, "BitBtn2", TRect{8, 24, 193, 25}, bkOK, "Codesatz generieren-Tabelle"), 1);
    BitBtn5 = Styled(Button(GroupBox2, "BitBtn5", TRect{8, 56, 193, 25}, bkIgnore, std::string(FiveGroupCaption)), 2);
    Edit2 = Styled(GroupBox2->Add<TEdit>("Edit2", GroupBox2, TRect{608, 24, 73, 26}), 3, BoxFont(TColor::WindowText));
    StaticText9 = Styled(
        GroupBox2->Add<TStaticText>("StaticText9", GroupBox2, TRect{472, 24, 122, 17}, "Anzahl der Ausgabe-Bits:"), 4);
    BitBtn6 = Styled(Button(GroupBox2, "BitBtn6", TRect{216, 24, 193, 25}, bkRetry), 5);

    StaticText1 = Styled(Panel1->Add<TStaticText>("StaticText1", Panel1, TRect{632, 24, 87, 20}, "Begonnen am: "), 2,
                         LabelFont(TColor::WindowText));
    StaticText2 =
        Styled(Panel1->Add<TStaticText>("StaticText2", Panel1, TRect{840, 24, 133, 20}, "Aktueller Arbeitsstand:"), 3,
               LabelFont(TColor::WindowText));
    StaticText3 = Styled(Panel1->Add<TStaticText>("StaticText3", Panel1, TRect{720, 24, 55, 20}, "9.6.2026 "), 4,
                         LabelFont(TColor::Green));
    StaticText4 = Styled(Panel1->Add<TStaticText>("StaticText4", Panel1, TRect{984, 24, 62, 20}, "11.6.2026 "), 5,
                         LabelFont(TColor::Red));
    StaticText5 = Styled(Panel1->Add<TStaticText>("StaticText5", Panel1, TRect{8, 16, 549, 26},
                                                  "NUVIK-Codierung mit vereinfachtem ASCII-Zeichensatz und Bitmuster"),
                         6, HeadingFont(TColor::Maroon));

    GroupBox3 =
        Styled(Panel1->Add<TGroupBox>("GroupBox3", Panel1, TRect{720, 56, 345, 505}, "Codierungstabelle berechnen"), 7);
    // The 33 rows are a heading and one for each of the 32 values that five bits can take.
    // CodeLink counts on this: row r belongs to slot r - 1.
    StringGrid1 = Styled(GroupBox3->Add<TStringGrid>("StringGrid1", GroupBox3, TRect{8, 32, 321, 457}, 4, 33), 0,
                         TableFont(TColor::WindowText));
    StringGrid1->DefaultColWidth = 70;
    // 33 rows of 25 pixels need 825, and the grid is 457 high, so only part of the table is in
    // sight at a time.
    StringGrid1->DefaultRowHeight = 25;

    // Panels are addressed by position, counted from 0. The last of these seven is number 6,
    // CodeLink::Panel, where the link writes its words; a panel added before it would move it away
    // from that number.
    StatusBar1 = Add<TStatusBar>("StatusBar1", this, TRect{0, 599, 1126, 19},
                                 std::vector<TStatusPanel>{{150, "Zeichenzahl bereinigt"},
                                                           {50, ""},
                                                           {150, "Anzahl der Ausgabe-Bits:"},
                                                           {50, ""},
                                                           {50, ""},
                                                           {50, ""},
                                                           {50, "", true}});

    // Screen readers name the boxes, the fields after their labels and the table after its group.
    Memo1->AccessibleName = "Eingabetext";
    Memo2->AccessibleName = "Code";
    // Taken from the label's caption, so the labels have to exist before this point.
    Edit1->AccessibleName = StaticText8->Caption();
    Edit2->AccessibleName = StaticText9->Caption();
    StringGrid1->AccessibleName = GroupBox3->Caption();
    // The workflow's buttons read as the work goes, close last; their places, one column beside
    // another, would read close before reset. The bit count follows them.
    GroupBox2->SetWorkOrder({BitBtn2, BitBtn5, BitBtn6, BitBtn1});

    // Together with the lines below this makes the starting state: of BitBtn2 to BitBtn6 only
    // BitBtn3 and BitBtn4 stay enabled, which is "01100", state A in the tests.
    Edit1->SetEnabled(false);
    Edit2->SetEnabled(false);
    BitBtn2->SetEnabled(false);
    BitBtn5->SetEnabled(false);
    BitBtn6->SetEnabled(false);
    // Set before Memo1 gets its OnChange below. That handler uses Link, which has no value yet at
    // this point.
    Memo1->SetText(SampleText);

    // The handlers hold `this`, so the form has to stay at its address while its controls can call
    // them.
    BitBtn3->OnClick = [this](TObject* sender) { BitBtn3Click(sender); };
    BitBtn4->OnClick = [this](TObject* sender) { BitBtn4Click(sender); };
    BitBtn2->OnClick = [this](TObject* sender) { BitBtn2Click(sender); };
    BitBtn5->OnClick = [this](TObject* sender) { BitBtn5Click(sender); };
    BitBtn6->OnClick = [this](TObject* sender) { BitBtn6Click(sender); };
    OnCreate = [this](TObject* sender) { FormCreate(sender); };

    // Built in place, because the link's constructor gives its own address to both boxes. It takes
    // references to four controls, so they must exist by now, and the handlers below use Link
    // without a test, so they come after it.
    Link.emplace(CodeLink::Parts{*Memo1, *Memo2, *StringGrid1, *StatusBar1});
    Memo1->OnChange = [this](TObject*) { Link->TextChanged(); };
    Memo1->OnSelectionChange = [this](TObject*) { Link->TextSelectionChanged(); };
    Memo2->OnChange = [this](TObject*) { Link->CodeChanged(); };
    Memo2->OnSelectionChange = [this](TObject*) { Link->CodeSelectionChanged(); };
    // The row is read when the event comes, not now. The heading and a click before any generate
    // do no harm, since RowPicked() returns early for both.
    StringGrid1->OnSelectCell = [this](TObject*) { Link->RowPicked(StringGrid1->Row); };
    KeyPress f3;
    f3.key = KeyPress::Key::Function;
    f3.number = 3;
    // Does nothing until a row of the table has been picked and its symbol found in the text,
    // which NextOccurrence() checks itself.
    ShortCuts.push_back({f3, [this](TObject*) { Link->NextOccurrence(false); }});
    // The list already has its own copy of the plain key, so setting shift here changes only the
    // second entry: F3 goes forward and Shift+F3 back.
    f3.shift = true;
    ShortCuts.push_back({f3, [this](TObject*) { Link->NextOccurrence(true); }});

    // Both functions ask the form at the moment they are called, so a worksheet is made from the
    // state of the work at that time and not from the state at start.
    Worksheets.ready = [this] { return WorksheetReady(); };
    Worksheets.make = [this](nuvik::SheetKind kind, nuvik::Paper paper) { return MakeWorksheet(kind, paper); };
    KeyPress ctrlP;
    ctrlP.key = KeyPress::Key::Letter;
    ctrlP.letter = 'P';
    ctrlP.ctrl = true;
    ShortCuts.push_back({ctrlP, [this](TObject*) { PrintWorksheet(); }});
}

}  // namespace nuvikcode_unit
