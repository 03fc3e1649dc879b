// Keeping a form's state, and what else a handler names, while the handler runs; putting it back.
#include "components/handler_rollback.h"

#include <algorithm>

#include "components/bit_button.h"
#include "components/control_visitor.h"
#include "components/form.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

namespace components {

// What each kind of control keeps: the small state is copied into the functions that put it
// back; a text box's keep is only prepared, for its document and box to fill in.
class HandlerRollback::ControlStates : public ControlVisitor {
public:
    explicit ControlStates(HandlerRollback& rollback) : rollback_(rollback) {}

    void Visit(TEdit& edit) override
    {
        rollback_.restores_.push_back([&edit, text = edit.Text()] { edit.SetText(text); });
    }
    void Visit(TBitBtn& button) override
    {
        rollback_.restores_.push_back([&button, caption = button.Caption()] { button.SetCaption(caption); });
    }
    void Visit(TStringGrid& grid) override
    {
        std::vector<std::string> cells;
        for (int col = 0; col < grid.ColCount(); ++col)
            for (int row = 0; row < grid.RowCount(); ++row)
                cells.push_back(grid.Cells(col, row));
        rollback_.restores_.push_back([&grid, cells = std::move(cells)] {
            std::size_t i = 0;
            for (int col = 0; col < grid.ColCount(); ++col)
                for (int row = 0; row < grid.RowCount(); ++row)
                    grid.SetCells(col, row, cells[i++]);
        });
    }
    void Visit(TStatusBar& bar) override
    {
        std::vector<std::string> texts;
        for (const TStatusPanel& panel : bar.Panels())
            texts.push_back(panel.Text);
        rollback_.restores_.push_back([&bar, texts = std::move(texts)] {
            for (std::size_t panel = 0; panel < texts.size(); ++panel)
                bar.SetPanelText(panel, texts[panel]);
        });
    }
    void Visit(TMemo& memo) override
    {
        rollback_.texts_.push_back(std::make_unique<TextKeep>(TextKeep{&memo, {}, {}}));
    }

private:
    HandlerRollback& rollback_;
};

HandlerRollback::HandlerRollback(TForm& form)
{
    ControlStates states(*this);
    ForEachControl(form, [&](TControl& c) {
        restores_.push_back([&c, enabled = c.Enabled()] { c.SetEnabled(enabled); });
        c.Accept(states);
    });
    // Only once every keep has its place, so that running out of memory on the way keeps nothing.
    for (const auto& keep : texts_) {
        keep->memo->Document().KeepInto(keep->text);
        keep->memo->Box().KeepInto(keep->box);
    }
}

HandlerRollback::~HandlerRollback() { Commit(); }

void HandlerRollback::Commit()
{
    if (std::exchange(done_, true))
        return;
    for (const auto& keep : texts_) {
        keep->memo->Document().StopKeeping();
        keep->memo->Box().StopKeeping();
    }
}

void HandlerRollback::Restore()
{
    if (std::exchange(done_, true))
        return;
    for (const auto& keep : texts_) {
        TMemo& memo = *keep->memo;
        memo.Document().PutBack();
        if (!keep->text.taken) {
            memo.Box().StopKeeping();  // not written
            continue;
        }
        memo.Box().PutBack(keep->text.revision);
        memo.Invalidate();
    }
    std::for_each(restores_.rbegin(), restores_.rend(), [](const std::function<void()>& restore) { restore(); });
}

void HandlerRollback::KeepLength(std::string& text)
{
    restores_.push_back([&text, length = text.size()] { text.resize(std::min(length, text.size())); });
}

}  // namespace components
