// Keeping a form's state while a handler runs, and putting it back.
#include "components/form_changes.h"

#include "components/bit_button.h"
#include "components/form.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

namespace vcl {
namespace {

// Copies the small state of a form's controls into kept_ so that it can be written back later. The
// walk goes depth-first, with each container before what it holds. Text boxes are only listed in
// memos_ and asked to keep their own text. The first call of Drop or Restore ends the keeping, and
// later calls do nothing. The entries are plain pointers, so the controls must outlive this
// object.
template <class Visit>
void ForEachControl(const TWinControl& container, const Visit& visit)
{
    for (const auto& child : container.Controls()) {
        visit(*child);
        if (const auto* inner = dynamic_cast<const TWinControl*>(child.get()))
            ForEachControl(*inner, visit);
    }
}

}  // namespace

FormChanges::FormChanges(TForm& form)
{
    ForEachControl(form, [this](TControl& c) {
        Kept kept{&c, c.Enabled(), {}};
        if (auto* edit = dynamic_cast<TEdit*>(&c)) {
            kept.texts.push_back(edit->Text());
        } else if (auto* button = dynamic_cast<TBitBtn*>(&c)) {
            kept.texts.push_back(button->Caption());
        } else if (auto* grid = dynamic_cast<TStringGrid*>(&c)) {
            // Cells go in column by column: with 3 rows, cell (1, 0) lands at texts[3]. Restore
            // reads them back by the same count.
            for (int col = 0; col < grid->ColCount(); ++col)
                for (int row = 0; row < grid->RowCount(); ++row)
                    kept.texts.push_back(grid->Cells(col, row));
        } else if (auto* bar = dynamic_cast<TStatusBar*>(&c)) {
            for (const TStatusPanel& panel : bar->Panels())
                kept.texts.push_back(panel.Text);
        } else if (auto* memo = dynamic_cast<TMemo*>(&c)) {
            memos_.push_back(memo);
        }
        kept_.push_back(std::move(kept));
    });
    // Asked only after the walk, so that running out of memory during it leaves no memo keeping
    // text; the destructor does not run for a half-made object.
    for (TMemo* memo : memos_)
        memo->KeepText();
}

FormChanges::~FormChanges() { Drop(); }

void FormChanges::Drop()
{
    if (done_)
        return;
    done_ = true;
    for (TMemo* memo : memos_)
        memo->DropKeptText();
}

void FormChanges::Restore()
{
    if (done_)
        return;
    // Set first, so that the destructor's Drop does nothing after a Restore.
    done_ = true;
    for (TMemo* memo : memos_)
        memo->RestoreKeptText();
    for (Kept& kept : kept_) {
        TControl& c = *kept.control;
        c.SetEnabled(kept.enabled);
        if (auto* edit = dynamic_cast<TEdit*>(&c)) {
            edit->SetText(kept.texts[0]);
        } else if (auto* button = dynamic_cast<TBitBtn*>(&c)) {
            button->SetCaption(kept.texts[0]);
        } else if (auto* grid = dynamic_cast<TStringGrid*>(&c)) {
            std::size_t i = 0;
            // Must loop in the constructor's order and over the same grid size, since i alone ties
            // a text to its cell.
            for (int col = 0; col < grid->ColCount(); ++col)
                for (int row = 0; row < grid->RowCount(); ++row)
                    grid->SetCells(col, row, kept.texts[i++]);
        } else if (auto* bar = dynamic_cast<TStatusBar*>(&c)) {
            for (std::size_t panel = 0; panel < kept.texts.size(); ++panel)
                bar->SetPanelText(panel, kept.texts[panel]);
        }
    }
}

}  // namespace vcl
