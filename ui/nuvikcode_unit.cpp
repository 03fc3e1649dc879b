// The handlers of the main window: clean, generate, toggle, clear and reset.
#include "ui/nuvikcode_unit.h"

#include <cstring>   // memcpy
#include <iterator>  // std::end
#include <new>       // std::bad_alloc

#include "core/five_groups.h"
#include "core/symbol_alphabet.h"

#include "components/handler_rollback.h"

namespace nuvikcode_unit {

using namespace components;

std::string WorkText;
std::string CodeText;
std::size_t WorkLen = 0;
nuvik::SymbolCounters SymbolCounts{};
nuvik::SymbolOrigin WorkOrigin;
bool WorkOriginLost = false;

TForm1* Form1 = nullptr;

namespace {

constexpr int CountColumn = 2;

// A number in decimal, written into a small buffer: the step responses
// write one at every step, so two digits are taken at a time from a table
// (std::to_chars is not inlined everywhere, and a call per step shows).
class Decimal {
public:
    explicit Decimal(std::size_t n)
    {
        static constexpr char Pairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        char* p = std::end(digits_);
        for (; n >= 100; n /= 100) {
            p -= 2;
            std::memcpy(p, Pairs + 2 * (n % 100), 2);
        }
        if (n >= 10) {
            p -= 2;
            std::memcpy(p, Pairs + 2 * n, 2);
        } else {
            *--p = static_cast<char>('0' + n);
        }
        begin_ = p;
    }
    operator std::string_view() const { return {begin_, static_cast<std::size_t>(std::end(digits_) - begin_)}; }

private:
    char digits_[20];  // the digits of the largest std::size_t
    const char* begin_;
};

// The working state as a handler found it, kept by the handler's rollback, which puts it back
// with the form's controls when the handler runs out of memory. A string that the handler
// replaces is moved aside, not copied; CodeText, which the encoder only appends to, is cut back.
class KeptWorkingState {
public:
    KeptWorkingState() : rollback_(Application->Rollback())
    {
        if (rollback_ == nullptr)
            return;  // not run as a handler of the form: nothing to put back
        rollback_->KeepValue(WorkLen);
        rollback_->KeepValue(SymbolCounts);
        rollback_->KeepLength(CodeText);
    }
    // WorkText is about to be replaced, CodeText emptied.
    void SetWorkTextAside() { SetAside(WorkText); }
    void SetCodeTextAside() { SetAside(CodeText); }
    // Where each symbol of the clean about to run will come from: WorkOrigin of WorkText as it is
    // now, or none where there is no memory left for it (the clean runs all the same).
    void KeepOrigin()
    {
        SetAside(WorkOrigin);
        if (rollback_ != nullptr)
            rollback_->KeepValue(WorkOriginLost);
        try {
            WorkOrigin = nuvik::SymbolOrigin(WorkText);
            WorkOriginLost = false;
        } catch (const std::bad_alloc&) {
            WorkOriginLost = true;
        }
    }

private:
    template <class T>
    void SetAside(T& value)
    {
        if (rollback_ != nullptr)
            rollback_->SetAside(value);
        else
            value = T();
    }

    HandlerRollback* rollback_;
};

}  // namespace

void TForm1::BitBtn4Click(TObject* /*Sender*/)
{
    KeptWorkingState kept;
    Link->End();
    kept.SetCodeTextAside();
    Memo2->Clear();
    BitBtn2->SetEnabled(true);
    BitBtn3->SetEnabled(false);
    BitBtn4->SetEnabled(false);
    BitBtn6->SetEnabled(true);
    WorkLen = Memo1->TextLength();
    if (WorkLen == 0) {
        Application->MessageBox(EmptyInputNotice, EmptyInputTitle, MB_OK);
        BitBtn4->SetEnabled(true);
    } else {
        kept.SetWorkTextAside();
        Memo1->ReadText(WorkText);
        kept.KeepOrigin();
        nuvik::CleanText(WorkText, [this](const nuvik::CleanStep& step) { CleanResponse(step); });
    }
    nuvik::CountSymbols(WorkText, WorkLen, SymbolCounts);
    for (int row = 1; row <= nuvik::SymbolCount; ++row)
        StringGrid1->SetCells(CountColumn, row, nuvik::CountTextOfRow(SymbolCounts, row));
}

void TForm1::CleanResponse(const nuvik::CleanStep& step)
{
    Memo1->SetText(step.text, step.edit);
    WorkLen = step.text.size();
    const Decimal count(WorkLen);
    Edit1->SetText(count);
    StatusBar1->SetPanelText(1, count);
    Application->StepDone();
}

void TForm1::BitBtn2Click(TObject* /*Sender*/)
{
    KeptWorkingState kept;
    BitBtn5->SetEnabled(true);
    BitBtn2->SetEnabled(false);
    nuvik::EncodeText(WorkText, WorkLen, CodeText, [this](const nuvik::EncodeStep& step) { EncodeResponse(step); });
    Link->Start();
}

void TForm1::EncodeResponse(const nuvik::EncodeStep& step)
{
    Memo2->SetText(nuvik::TextView{step.code, {}}, step.edit);
    Edit2->SetText(Decimal(step.code.size()));
    StatusBar1->SetPanelText(3, Edit2->Text());
    Application->StepDone();
}

void TForm1::BitBtn5Click(TObject* /*Sender*/)
{
    if (BitBtn5->Caption() == FiveGroupCaption) {
        BitBtn5->SetCaption(BlockCaption);
        // With room in front, for a key at the start of a long code. No copy: the box keeps the
        // code it showed till the handler is done.
        std::string grouped(TMemo::EditRoom, '\0');
        nuvik::AppendGroupedInFives(CodeText, 0, grouped);
        Memo2->Clear();
        Memo2->TakeText(std::move(grouped), TMemo::EditRoom);
    } else {
        BitBtn5->SetCaption(FiveGroupCaption);
        Memo2->SetText(CodeText);
    }
    Link->ViewChanged();
}

void TForm1::BitBtn3Click(TObject* /*Sender*/)
{
    Link->End();
    Memo1->Clear();
}

void TForm1::BitBtn6Click(TObject* /*Sender*/)
{
    KeptWorkingState kept;
    Link->End();
    kept.SetCodeTextAside();
    Memo1->Clear();
    Memo2->Clear();
    BitBtn2->SetEnabled(false);
    BitBtn3->SetEnabled(true);
    BitBtn4->SetEnabled(true);
    BitBtn5->SetEnabled(false);
    WorkLen = Memo1->TextLength();
    for (int row = 1; row <= nuvik::SymbolCount; ++row)
        StringGrid1->SetCells(CountColumn, row, "");
}

void TForm1::FormCreate(TObject* /*Sender*/)
{
    StringGrid1->SetCells(0, 0, "Index");
    StringGrid1->SetCells(1, 0, "Zeichen");
    StringGrid1->SetCells(2, 0, "Anzahl");
    StringGrid1->SetCells(3, 0, "Bin\xE4r");
    for (int row = 1; row <= nuvik::SymbolCount; ++row)
        StringGrid1->SetCells(0, row, std::to_string(row));
    for (int slot = 0; slot < nuvik::SymbolCount; ++slot)
        StringGrid1->SetCells(1, nuvik::RowOfSlot(slot), nuvik::LabelOfSlot(slot));
    for (int slot = 0; slot < nuvik::SymbolCount; ++slot)
        StringGrid1->SetCells(3, nuvik::RowOfSlot(slot), nuvik::CodeOfSlot(slot));
}

}  // namespace nuvikcode_unit
