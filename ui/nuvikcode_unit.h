// The form module: the main window's class, its handlers, and the working state of a run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/bit_encoder.h"
#include "core/input_cleaning.h"
#include "core/symbol_origin.h"
#include "core/symbol_tally.h"
#include "core/worksheet.h"

#include "components/application.h"
#include "components/bit_button.h"
#include "components/form.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

#include "ui/code_link.h"

namespace nuvikcode_unit {

// The working state: alive for the whole run of the program.
// WorkText is cleaned in place; while a clean runs, its current text is the
// one the step hands over, not the variable's raw contents.
extern std::string WorkText;
extern std::string CodeText;  // only '0' and '1', five per encoded symbol
extern std::size_t WorkLen;   // full width: the real length of a text of any size
extern nuvik::SymbolCounters SymbolCounts;
// Where each symbol of WorkText came from in the text before the clean, from the last clean that
// had the memory for it (WorkOriginLost when it had not).
extern nuvik::SymbolOrigin WorkOrigin;
extern bool WorkOriginLost;

// The captions of the toggle; the caption alone records which view the code box shows.
inline constexpr std::string_view FiveGroupCaption = "F\xFC"
                                                     "nfer-Gruppen schalten";
inline constexpr std::string_view BlockCaption = "Blocktext";
inline constexpr std::string_view EmptyInputNotice = "Die Eingabeseite darf nicht leer sein!";
inline constexpr std::string_view EmptyInputTitle = "Achtung";

class TForm1 : public components::TForm {
public:
    TForm1();  // builds the controls from the window's design
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    components::TPanel* Panel1;
    components::TGroupBox* GroupBox1;
    components::TMemo* Memo1;
    components::TGroupBox* GroupBox2;
    components::TBitBtn* BitBtn1;
    components::TMemo* Memo2;
    components::TStaticText* StaticText1;
    components::TStaticText* StaticText2;
    components::TStaticText* StaticText3;
    components::TStaticText* StaticText4;
    components::TStaticText* StaticText5;
    components::TStaticText* StaticText6;
    components::TGroupBox* GroupBox3;
    components::TStatusBar* StatusBar1;
    components::TStringGrid* StringGrid1;
    components::TBitBtn* BitBtn2;
    components::TBitBtn* BitBtn3;
    components::TBitBtn* BitBtn4;
    components::TStaticText* StaticText7;
    components::TEdit* Edit1;
    components::TStaticText* StaticText8;
    components::TBitBtn* BitBtn5;
    components::TEdit* Edit2;
    components::TStaticText* StaticText9;
    components::TBitBtn* BitBtn6;

    void BitBtn3Click(components::TObject* Sender);  // clear the input box
    void BitBtn4Click(components::TObject* Sender);  // clean the input and tally it
    void BitBtn2Click(components::TObject* Sender);  // encode the cleaned text
    void BitBtn5Click(components::TObject* Sender);  // switch between block and five-group view
    void FormCreate(components::TObject* Sender);    // fill the code table's fixed columns
    void BitBtn6Click(components::TObject* Sender);  // prepare for a new text

    // Puts a file's text into the input box in place of the sample text; a
    // file that cannot be read is an error naming it, and the box keeps its text.
    void OpenFile(const std::string& path);

    // The worksheets of the work (TForm::Worksheets): ready once the code of the whole cleaned
    // text is written; made of the cleaned text, its code and counts. Ctrl+P prints one.
    bool WorksheetReady() const;
    nuvik::Worksheet MakeWorksheet(nuvik::SheetKind kind, nuvik::Paper paper) const;
    void PrintWorksheet();

    // Which bits are which letter, between the boxes and the code table: made with the controls.
    std::optional<CodeLink> Link;

private:
    void CleanResponse(const nuvik::CleanStep& step);
    void EncodeResponse(const nuvik::EncodeStep& step);
};

// The one window, set when the application creates it.
extern TForm1* Form1;

}  // namespace nuvikcode_unit
