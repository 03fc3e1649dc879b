// The views of the controls in the page.
#include "components/web/web_views.h"

#include <algorithm>
#include <string_view>

#include "components/bit_button.h"
#include "components/form.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

#include "components/web/style_pictures.h"
#include "components/web/text_box.h"
#include "components/web/web_text.h"

namespace components::web {
namespace {

std::vector<ElementView*>& ViewsById()
{
    static std::vector<ElementView*> views;
    return views;
}

// The focus to the next enabled control after `control` in its form's tab order, round to the
// first: the window's rule when the focused control is disabled.
void FocusNextAfter(const TControl& control)
{
    const TForm* form = FormOf(control);
    if (form == nullptr)
        return;
    const std::vector<TControl*> chain = TabChain(*form);
    const auto at = std::find(chain.begin(), chain.end(), &control);
    if (at == chain.end())
        return;
    for (std::size_t step = 1; step < chain.size(); ++step) {
        const TControl* c = chain[(static_cast<std::size_t>(at - chain.begin()) + step) % chain.size()];
        if (auto* view = static_cast<ElementView*>(c->View()); view && view->TakesFocus() && c->Enabled()) {
            val options = val::object();
            options.set("preventScroll", true);  // nor does the window scroll for it
            view->FocusElement().call<void>("focus", options);
            return;
        }
    }
}

void SetText(val element, std::string_view cp1252) { element.set("textContent", Utf8OfCp1252(cp1252)); }

// A caption with its access key underlined, as the buttons show it.
void SetCaption(val element, std::string_view caption)
{
    element.set("textContent", std::string());
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&') {
                element.call<void>("append", Utf8OfCp1252(plain));
                plain.clear();
                MakeElement("u", element).set("textContent", Utf8OfCp1252(caption.substr(i, 1)));
                continue;
            }
        }
        plain += caption[i];
    }
    element.call<void>("append", Utf8OfCp1252(plain));
}

}  // namespace

ElementView::ElementView(TControl& control, const val& parent, const char* tag, const char* className)
    : ControlView(control), element_(MakeElement(tag, parent, className)), id_(static_cast<int>(ViewsById().size()))
{
    ViewsById().push_back(this);
    element_.set("id", control.Name());
    element_["dataset"].set("view", id_);
    // The design's look in one write: each call into the page costs more than the work it does.
    const TRect& r = control.Bounds();
    std::string style =
        "left:" + Px(r.Left) + ";top:" + Px(r.Top) + ";width:" + Px(r.Width) + ";height:" + Px(r.Height);
    if (!control.ParentFont())
        style += ";font:" + CssFont(control.Font()) + ";color:" + CssColour(control.Font().Color);
    if (const std::string colour = CssColour(control.Color); !colour.empty())
        style += ";background-color:" + colour;
    element_["style"].set("cssText", style);
}

ElementView::~ElementView() { ViewsById()[static_cast<std::size_t>(id_)] = nullptr; }

ElementView* ViewWithId(int id)
{
    const auto& views = ViewsById();
    return id >= 0 && static_cast<std::size_t>(id) < views.size() ? views[static_cast<std::size_t>(id)] : nullptr;
}

void ElementView::SyncEnabled(bool enabled)
{
    PassFocusOn(enabled);
    element_["classList"].call<void>("toggle", std::string("disabled"), !enabled);
}

void ElementView::PassFocusOn(bool enabled)
{
    // A control disabled while it has the focus passes it on, as in the window, rather than leave
    // it to the page's body, where the keyboard would have lost its place; before its element is
    // disabled, while the browser still names it the focused one.
    if (!enabled && val::global("document")["activeElement"].strictlyEquals(FocusElement()))
        FocusNextAfter(Control());
}

namespace {
// The room for text, as the page's style sheet draws the controls: a field's 1 px border and 2 px
// padding each side, a panel's 3 px padding each side and the 2 px between panels, a cell's 2 px
// padding each side and the 1 px line on its right.
constexpr int EditFrame = 6;
constexpr int PanelPadding = 6;
constexpr int PanelGap = 2;
constexpr int CellPadding = 5;
}  // namespace

MemoView::MemoView(TMemo& memo, const val& parent)
    : ElementView(memo, parent, "div", "memo"), memo_(memo),
      textBox_(std::make_unique<TextBox>(memo.Box(), Element(), Id(), memo.Font(), memo.AccessibleName, memo.Bounds()))
{
    ViewsOfClass<MemoView>().emplace(Id(), this);
}

MemoView::~MemoView() { ViewsOfClass<MemoView>().erase(Id()); }

val MemoView::FocusElement() const { return textBox_->Input(); }

TextBoxControl& MemoView::Box() const { return memo_.Box(); }

void MemoView::SyncEnabled(bool enabled)
{
    ElementView::SyncEnabled(enabled);
    textBox_->SetEnabled(enabled);
}

void MemoView::SyncContent()
{
    // One message for the whole write, however many steps made it.
    if (textBox_->SyncText(false) && announce)
        Bridge().call<void>("announce", Utf8OfCp1252(memo_.AccessibleName),
                            static_cast<double>(memo_.Editor().CharacterCount()));
}

bool MemoView::SyncWhileBusy()
{
    // Laying the top of the text out is enough for what is in sight; the
    // whole text is laid out when the run has ended.
    queued = false;
    textBox_->SyncText(true);
    return true;
}

EditView::EditView(TEdit& edit, const val& parent)
    : ElementView(edit, parent, "input", "edit"), edit_(edit),
      texts_(Bridge().call<val>("fittedTexts", CssFont(edit.Font()))), room_(edit.Bounds().Width - EditFrame)
{
    Element().set("readOnly", true);
    Element().set("tabIndex", -1);
    Element().set("type", std::string("text"));
    // The field is named after its label. (A box's name is its text field's, which screen readers
    // read; the box's own element has no role that takes a name.)
    if (!edit.AccessibleName.empty())
        Element().call<void>("setAttribute", std::string("aria-label"), Utf8OfCp1252(edit.AccessibleName));
}

void EditView::SyncEnabled(bool enabled) { Element().set("disabled", !enabled); }

void EditView::SyncContent()
{
    if (shown_ == edit_.Text())
        return;
    shown_ = edit_.Text();
    // A text longer than the field is elided there (by the style sheet), and whole in its tooltip.
    const std::string text = Utf8OfCp1252(edit_.Text());
    Element().set("value", text);
    texts_.call<void>("tip", Element(), text, room_);
}

ButtonView::ButtonView(TBitBtn& button, const val& parent)
    : ElementView(button, parent, "button", "button"), bitBtn_(button)
{
    Element().set("type", std::string("button"));
    // The enabled button's picture and the disabled one's, in the page's style sheet: it shows the
    // one for the button's state, so that a change of state neither loads a picture nor changes
    // what is laid out.
    if (const GlyphPictures pictures = GlyphPicturesOf(button.Glyph); pictures.enabled.width > 0) {
        val glyph = MakeElement("span", Element(), "glyph");
        SetStyle(glyph, "--glyph", "var(" + PictureProperty(pictures.enabled) + ")");
        SetStyle(glyph, "--glyph-disabled", "var(" + PictureProperty(pictures.disabled) + ")");
    }
    caption_ = MakeElement("span", Element(), "caption");
    Bridge().call<void>("button", Element(), Id());
    ViewsOfClass<ButtonView>().emplace(Id(), this);
}

ButtonView::~ButtonView() { ViewsOfClass<ButtonView>().erase(Id()); }

void ButtonView::SyncEnabled(bool enabled)
{
    PassFocusOn(enabled);
    Element().set("disabled", !enabled);
}

void ButtonView::SyncContent()
{
    if (shownCaption_ == bitBtn_.Caption())
        return;
    shownCaption_ = bitBtn_.Caption();
    SetCaption(caption_, shownCaption_);
}

GridView::GridView(TStringGrid& grid, const val& parent) : ElementView(grid, parent, "div", "grid"), grid_(grid)
{
    // Rows of cells of a fixed size, not a <table>: a changed cell is laid out alone, where a
    // table lays all its rows out again. The roles tell a screen reader that it is a table.
    Element().set("tabIndex", 0);
    Element().call<void>("setAttribute", std::string("role"), std::string("table"));
    if (!grid.AccessibleName.empty())
        Element().call<void>("setAttribute", std::string("aria-label"), Utf8OfCp1252(grid.AccessibleName));
    texts_ = Bridge().call<val>("fittedTexts", CssFont(grid.Font()));
    room_ = grid.DefaultColWidth - CellPadding;
    val body = MakeElement("div", Element(), "grid-rows");
    body["style"].set("cssText", "--col-width:" + Px(grid.DefaultColWidth) +
                                     ";--row-height:" + Px(grid.DefaultRowHeight) +
                                     ";width:" + Px(grid.ColCount() * grid.DefaultColWidth));
    // The rows and their cells, by the page's script in one call.
    const val cells =
        Bridge().call<val>("gridCells", body, grid.RowCount(), grid.ColCount(), grid.FixedRows, grid.FixedCols);
    for (int i = 0; i < grid.RowCount() * grid.ColCount(); ++i) {
        cells_.push_back(cells[i]);
        shown_.emplace_back();
    }
    shownMarked_.resize(static_cast<std::size_t>(grid.RowCount()));
    Bridge().call<void>("gridEvents", Element(), Id());
    ViewsOfClass<GridView>().emplace(Id(), this);
}

GridView::~GridView() { ViewsOfClass<GridView>().erase(Id()); }

void GridView::SyncContent()
{
    std::size_t i = 0;
    for (int row = 0; row < grid_.RowCount(); ++row)
        for (int col = 0; col < grid_.ColCount(); ++col, ++i) {
            const std::string& text = grid_.Cells(col, row);
            if (shown_[i] == text)
                continue;
            shown_[i] = text;
            texts_.call<void>("show", cells_[i], Utf8OfCp1252(text), room_);
        }
    // The marked rows, their cells framed; the current cell.
    for (int row = 0; row < grid_.RowCount(); ++row) {
        const bool marked = grid_.RowMarked(row);
        if (shownMarked_[static_cast<std::size_t>(row)] == marked)
            continue;
        shownMarked_[static_cast<std::size_t>(row)] = marked;
        cells_[static_cast<std::size_t>(row * grid_.ColCount())]["parentElement"]["classList"].call<void>(
            "toggle", std::string("marked"), marked);
    }
    if (grid_.Col != shownCol_ || grid_.Row != shownRow_) {
        const auto cell = [&](int col, int row) {
            return cells_[static_cast<std::size_t>(row * grid_.ColCount() + col)];
        };
        if (shownCol_ >= 0)
            Bridge().call<void>("gridCurrent", cell(shownCol_, shownRow_), false);
        shownCol_ = grid_.Col;
        shownRow_ = grid_.Row;
        Bridge().call<void>("gridCurrent", cell(shownCol_, shownRow_), true);
    }
}

StatusBarView::StatusBarView(TStatusBar& bar, const val& parent)
    : ElementView(bar, parent, "div", "statusbar"), bar_(bar)
{
    // Not a live region: its counts change at every repaint of a long run. Each panel is a field
    // of its own, whose text is its value.
    Element().call<void>("setAttribute", std::string("role"), std::string("group"));
    Element().call<void>("setAttribute", std::string("aria-label"), std::string("Statusleiste"));
    texts_ = Bridge().call<val>("fittedTexts", CssFont(bar.Font()));
    int left = 0;
    for (const TStatusPanel& panel : bar.Panels()) {
        val span = MakeElement("span", Element(), "panel");
        span.call<void>("setAttribute", std::string("role"), std::string("textbox"));
        span.call<void>("setAttribute", std::string("aria-readonly"), std::string("true"));
        span.call<void>("setAttribute", std::string("aria-label"), "Feld " + std::to_string(panels_.size() + 1));
        SetStyle(span, "width", Px(panel.Width));
        panels_.push_back(span);
        rooms_.push_back(panel.Width - PanelPadding);
        shown_.emplace_back();
        left += panel.Width + PanelGap;
    }
    if (!panels_.empty()) {
        // The last panel reaches to the bar's end.
        panels_.back()["classList"].call<void>("add", std::string("last"));
        left -= bar.Panels().back().Width + PanelGap;
        rooms_.back() = std::max(rooms_.back(), bar.Bounds().Width - left - PanelPadding);
    }
}

void StatusBarView::SyncContent()
{
    const auto& panels = bar_.Panels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (shown_[i] == panels[i].Text)
            continue;
        shown_[i] = panels[i].Text;
        const std::string text = Utf8OfCp1252(panels[i].Text);
        panels_[i].set("textContent", text);
        texts_.call<void>("tip", panels_[i], text, rooms_[i]);
        if (announce && panels[i].Announced)
            Bridge().call<void>("announcePanel", text);
    }
}

StaticTextView::StaticTextView(TStaticText& text, const val& parent) : ElementView(text, parent, "div", "static-text")
{
    SetText(Element(), text.Caption());
    // Sizes itself to its caption, as the window's labels do.
    SetStyle(Element(), "width", "auto");
    SetStyle(Element(), "height", "auto");
}

GroupBoxView::GroupBoxView(TGroupBox& box, const val& parent) : ElementView(box, parent, "div", "group-box")
{
    Element().call<void>("setAttribute", std::string("role"), std::string("group"));
    MakeElement("div", Element(), "frame");
    SetText(MakeElement("span", Element(), "caption"), box.Caption());
    Element().call<void>("setAttribute", std::string("aria-label"), Utf8OfCp1252(box.Caption()));
}

PanelView::PanelView(TPanel& panel, const val& parent) : ElementView(panel, parent, "div", "panel") {}

const ViewRegistry<val>& PageViews()
{
    static const auto views = ViewRegistry<val>::Of<MemoView, EditView, ButtonView, GridView, StatusBarView,
                                                    StaticTextView, GroupBoxView, PanelView>();
    return views;
}

}  // namespace components::web
