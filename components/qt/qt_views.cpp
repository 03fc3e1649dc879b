// The views: each creates its widget, follows its control, and reports what the user did.
#include "components/qt/qt_views.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "components/bit_button.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

#include "components/qt/cp1252.h"
#include "components/qt/elided_text.h"
#include "components/qt/glyphs.h"
#include "components/qt/grid.h"
#include "components/qt/grid_accessible.h"
#include "components/qt/qt_style.h"
#include "components/qt/screen_readers.h"
#include "components/qt/text_box.h"
#include "components/qt/text_box_accessible.h"

namespace components::qt {
namespace {

// Makes the Qt widget for each kind of component and keeps it in step with its control. A view's
// constructor makes the widget as a child of the given parent and hands it to WidgetView, which
// sets its name, font, colours and place. SyncContent then copies the control's text into the
// widget, while the signals of buttons and grids carry clicks and the current cell back. A grid
// counts its fixed rows and columns as cells but Qt keeps them in headers, so indices shift by
// FixedRows and FixedCols on the way across.
void ApplyLook(QWidget* widget, const TControl& control)
{
    const TFont& font = control.Font();
    widget->setFont(FontOf(font));
    QPalette palette = widget->palette();
    // WindowText leaves the palette's own text colours in place. Another colour goes into both
    // roles, since labels draw with WindowText and text fields with Text.
    if (font.Color != TColor::WindowText) {
        palette.setColor(QPalette::WindowText, ColorOf(font.Color));
        palette.setColor(QPalette::Text, ColorOf(font.Color));
    }
    // Default has no colour to give: ColorOf returns an invalid QColor for it, so the widget's
    // background must stay untouched here.
    if (control.Color != TColor::Default) {
        palette.setColor(QPalette::Base, ColorOf(control.Color));
        palette.setColor(QPalette::Window, ColorOf(control.Color));
    }
    widget->setPalette(palette);
    const TRect& r = control.Bounds();
    widget->setGeometry(r.Left, r.Top, r.Width, r.Height);
}

// Draws the grid's top-left cell, which Qt leaves as a blank header button.
class CornerCaption : public QObject {
public:
    // The corner button is also the parent, so the filter goes when the button does.
    CornerCaption(QAbstractButton* corner, QTableWidget* table) : QObject(corner), corner_(corner), table_(table) {}
    QString text;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // False passes the event on, so everything but the corner's painting takes its normal
        // course.
        if (watched != corner_ || event->type() != QEvent::Paint)
            return false;
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(table_->horizontalHeader());  // the look of an enabled header cell
        option.rect = corner_->rect();
        option.text = text;
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        painter.setFont(table_->horizontalHeader()->font());
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        // True ends the event here; otherwise the button would paint itself over the caption.
        return true;
    }

private:
    QAbstractButton* corner_;
    QTableWidget* table_;
};

// Draws the cells of the grid's marked rows framed, over a light fill: the frame runs along the
// row's top and bottom and closes at its first and last cell.
class MarkedRows : public QStyledItemDelegate {
public:
    // The grid is held by reference and asked at each paint, so it must live as long as the
    // delegate paints.
    MarkedRows(const TStringGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The model has no fixed rows, but the grid's row numbers count them: with one fixed row,
        // model row 0 is grid row 1.
        if (!grid_.RowMarked(index.row() + grid_.FixedRows))
            return;
        const QRect r = option.rect;
        const QColor line = option.palette.color(QPalette::Text);
        // Drawn after the cell, so the fill must stay translucent: an alpha of 30 in 255 darkens
        // the text by about an eighth and leaves it readable.
        painter->fillRect(r, QColor(0, 0, 0, 30));
        painter->fillRect(r.left(), r.top(), r.width(), 2, line);
        // QRect's bottom() is the last pixel row inside it. For a cell with top 0 and height 20 it
        // is 19, so the line starts at 18 and covers 18 and 19.
        painter->fillRect(r.left(), r.bottom() - 1, r.width(), 2, line);
        if (index.column() == 0)
            painter->fillRect(r.left(), r.top(), 2, r.height(), line);
        // The last column closes the frame, by the same count: right() is the last pixel column
        // inside the cell.
        if (index.column() == index.model()->columnCount() - 1)
            painter->fillRect(r.right() - 1, r.top(), 2, r.height(), line);
    }

private:
    const TStringGrid& grid_;
};

}  // namespace

// Runs before the body of the derived view's constructor, so a fixed height or a size fitted to
// the caption set there replaces the one given here. An empty AccessibleName is not passed on,
// which leaves Qt to work out a name from the widget.
WidgetView::WidgetView(TControl& control, QWidget* widget) : ControlView(control), widget_(widget)
{
    widget->setObjectName(QString::fromStdString(control.Name()));
    if (!control.AccessibleName.empty())
        widget->setAccessibleName(FromCp1252(control.AccessibleName));
    ApplyLook(widget, control);
}

void WidgetView::SyncEnabled(bool enabled)
{
    // A focused button disabled by its own click leaves the focus on
    // the window itself, not on the next control.
    if (!enabled && widget_->hasFocus())
        widget_->window()->setFocus(Qt::OtherFocusReason);
    // Must follow the move of the focus: once the widget is disabled, Qt has already looked for
    // another one to take it.
    widget_->setEnabled(enabled);
}

namespace {

// A grid widget, known to screen readers from the start.
Grid* NewGrid(int rows, int columns, QWidget* parent)
{
    GridAccessible::Register();
    return new Grid(rows, columns, parent);
}

// A text box widget, known to screen readers from the start.
TextBox* NewTextBox(TMemo& memo, QWidget* parent)
{
    TextBoxAccessible::Register();
    return new TextBox(memo, parent);
}

}  // namespace

// The base is initialised before the members, so Widget() is already set when textBox_ is taken
// from it. The cast holds because NewTextBox made the widget in the same initialiser.
MemoView::MemoView(TMemo& memo, QWidget* parent)
    : WidgetView(memo, NewTextBox(memo, parent)), textBox_(static_cast<TextBox*>(Widget()))
{
    textBox_->setVerticalScrollBarPolicy(memo.VerticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void MemoView::SyncContent() { textBox_->SyncText(); }

bool MemoView::SyncWhileBusy()
{
    // Laying the top of the text out is enough for what is in sight; the
    // whole text is laid out when the run has ended.
    queued = false;
    // The busy flag goes to the box for its layout and also to the announcer that tells screen
    // readers of the new text.
    textBox_->SyncText(true);
    return true;
}

EditView::EditView(TEdit& edit, QWidget* parent)
    : WidgetView(edit, new QLineEdit(parent)), edit_(edit), line_(static_cast<QLineEdit*>(Widget()))
{
    // The line may hold a shortened copy of the control's text, so it takes no focus and with it
    // no typing.
    line_->setFocusPolicy(Qt::NoFocus);
}

void EditView::SyncContent()
{
    // The room QLineEdit leaves its text: its contents less a margin of two pixels each side.
    QStyleOptionFrame option;
    option.initFrom(line_);
    // initFrom fills in what all widgets share but not the frame's width, which the style needs to
    // work out the contents' rectangle.
    option.lineWidth =
        line_->hasFrame() ? line_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line_) : 0;
    const QRect room = line_->style()->subElementRect(QStyle::SE_LineEditContents, &option, line_);
    // The 4 is the margin of both sides together: contents 100 pixels wide leave 96 for the text.
    const ElidedText text = ElideToWidth(FromCp1252(edit_.Text()), line_->fontMetrics(), room.width() - 4);
    line_->setText(text.shown);
    // setText leaves the cursor at the end, and the line scrolls to keep its cursor in sight.
    line_->setCursorPosition(0);  // shows the start
    line_->setToolTip(text.toolTip);
}

ButtonView::ButtonView(TBitBtn& button, QWidget* parent)
    : WidgetView(button, new QPushButton(parent)), bitBtn_(button), button_(static_cast<QPushButton*>(Widget()))
{
    // In a dialog Qt makes push buttons auto-default, and Enter could then press one without the
    // form's say.
    button_->setAutoDefault(false);
    button_->setDefault(false);
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setIcon(GlyphIcon(button.Glyph));
    button_->setIconSize(QSize(18, 18));
    // With the button as context, the connection ends when the button is destroyed. The lambda
    // holds the view itself, so the view must last as long as the button can be clicked.
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { bitBtn_.Click(); });
}

void ButtonView::SyncContent() { button_->setText(FromCp1252(bitBtn_.Caption())); }

// Qt's table gets the cells beside the fixed ones: 10 rows with one of them fixed make a table of
// 9, and the fixed row becomes the horizontal header.
GridView::GridView(TStringGrid& grid, QWidget* parent)
    : WidgetView(grid, NewGrid(grid.RowCount() - grid.FixedRows, grid.ColCount() - grid.FixedCols, parent)),
      grid_(grid), table_(static_cast<Grid*>(Widget()))
{
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves on to the next control instead of the next cell.
    table_->setTabKeyNavigation(false);
    table_->setFocusPolicy(Qt::StrongFocus);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    for (QHeaderView* header : {table_->horizontalHeader(), table_->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsMovable(false);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setFont(table_->font());
    }
    table_->horizontalHeader()->setDefaultSectionSize(grid.DefaultColWidth);
    // The same size as default and as minimum, and for rows as maximum too, holds the sections to
    // the design's measures whatever the style would prefer.
    table_->horizontalHeader()->setMinimumSectionSize(grid.DefaultColWidth);
    table_->horizontalHeader()->setFixedHeight(grid.DefaultRowHeight);
    table_->verticalHeader()->setDefaultSectionSize(grid.DefaultRowHeight);
    table_->verticalHeader()->setMinimumSectionSize(grid.DefaultRowHeight);
    table_->verticalHeader()->setMaximumSectionSize(grid.DefaultRowHeight);
    table_->verticalHeader()->setFixedWidth(grid.DefaultColWidth);
    // QTableWidget has no accessor for its corner button, so it is looked up among the children.
    // If none is found, corner_ stays null, which SyncContent checks before it passes the caption
    // on.
    if (auto* corner = table_->findChild<QAbstractButton*>()) {
        auto* caption = new CornerCaption(corner, table_);
        corner->installEventFilter(caption);
        corner_ = caption;
    }
    // item() returns null for a cell that was never given one, and SyncContent uses the body's
    // items without a check, so all of them are made here.
    for (int r = 0; r < table_->rowCount(); ++r)
        for (int c = 0; c < table_->columnCount(); ++c)
            table_->setItem(r, c, new QTableWidgetItem);
    for (int r = 0; r < table_->rowCount(); ++r)
        table_->verticalHeader()->resizeSection(r, grid.DefaultRowHeight);
    // Set before the signal below is connected, so the starting cell is not reported back to the
    // grid as a choice of the user's.
    table_->setCurrentCell(grid.Row - grid.FixedRows, grid.Col - grid.FixedCols);
    // A view does not own its delegate; the table as parent deletes it.
    table_->setItemDelegate(new MarkedRows(grid, table_));
    // The user's current cell is the grid's.
    QObject::connect(table_, &QTableWidget::currentCellChanged, table_, [this](int row, int column, int, int) {
        // Qt reports -1 when no cell is current. SelectCell takes the column first: with one fixed
        // row and one fixed column, table row 0, column 2 becomes SelectCell(3, 1).
        if (row >= 0 && column >= 0)
            grid_.SelectCell(column + grid_.FixedCols, row + grid_.FixedRows);
    });
}

// Walks all cells, fixed ones included, and sorts them by position into corner, column header, row
// header and body. Items are touched only where their text differs, because a set item signals a
// change and costs a repaint.
void GridView::SyncContent()
{
    const int fr = grid_.FixedRows;
    const int fc = grid_.FixedCols;
    // A row's mark can change while its texts stay the same, and then no item would ask for a
    // repaint.
    table_->viewport()->update();  // the marked rows
    for (int row = 0; row < grid_.RowCount(); ++row)
        for (int col = 0; col < grid_.ColCount(); ++col) {
            const QString text = FromCp1252(grid_.Cells(col, row));
            if (row < fr && col < fc) {
                table_->cornerCaption = text;
                // The constructor puts nothing but a CornerCaption in corner_, so the cast holds.
                if (corner_)
                    static_cast<CornerCaption*>(corner_)->text = text;
            } else if (row < fr) {
                auto* item = table_->horizontalHeaderItem(col - fc);
                // A header has no item until one is set, so the first sync makes it. The table
                // owns its items and deletes the one that is replaced.
                if (!item || item->text() != text)
                    table_->setHorizontalHeaderItem(col - fc, new QTableWidgetItem(text));
            } else if (col < fc) {
                auto* item = table_->verticalHeaderItem(row - fr);
                if (!item || item->text() != text) {
                    item = new QTableWidgetItem(text);
                    table_->setVerticalHeaderItem(row - fr, item);
                }
                // Screen readers see no corner cell: each cell of the fixed column
                // carries the corner's caption, the column's name, as its description.
                const QString corner = FromCp1252(grid_.Cells(col, 0));
                // Checked apart from the text: a new caption must also reach rows whose own text
                // stayed the same, and a newly made item has no description yet. Without a fixed
                // row, cell 0 of the column is no caption.
                if (fr > 0 && item->data(Qt::AccessibleDescriptionRole).toString() != corner)
                    item->setData(Qt::AccessibleDescriptionRole, corner);
            } else if (QTableWidgetItem* item = table_->item(row - fr, col - fc); item->text() != text) {
                // The cell elides a long text itself; its tooltip gives the whole.
                item->setText(text);
                // Worked out only when the text changes, which is enough because the columns keep
                // their width.
                item->setToolTip(ElideToWidth(text, QFontMetrics(table_->font()), CellRoom()).toolTip);
            }
        }
}

int GridView::CellRoom() const
{
    // An item view's cell keeps a margin of the focus frame and one pixel each side.
    const int margin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
    // With a style margin of 2 the margin is 3 on each side, so a column of 64 pixels leaves 58
    // for text.
    return grid_.DefaultColWidth - 2 * margin;
}

// Makes one label per panel in the panels' order. SyncContent pairs them by index, so the panels
// must be complete before the view is made.
StatusBarView::StatusBarView(TStatusBar& bar, QWidget* parent) : WidgetView(bar, new QStatusBar(parent)), bar_(bar)
{
    auto* status = static_cast<QStatusBar*>(Widget());
    status->setSizeGripEnabled(bar.SizeGrip);
    status->setFixedHeight(bar.Bounds().Height);
    status->setStyleSheet("QStatusBar::item { border: none; }");
    status->setContentsMargins(0, 0, 0, 0);
    const auto& panels = bar.Panels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* label = new QLabel(status);
        label->setFont(status->font());
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const bool last = i + 1 == panels.size();
        // The last panel takes the room that is left, with its width as the least it gets; the
        // others keep theirs exactly.
        if (last) {
            label->setMinimumWidth(panels[i].Width);
            status->addWidget(label, 1);
        } else {
            label->setFixedWidth(panels[i].Width);
            status->addWidget(label);
        }
        panels_.push_back(label);
    }
}

void StatusBarView::SyncContent()
{
    const auto& panels = bar_.Panels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        QLabel* label = panels_[i];
        const ElidedText text =
            ElideToWidth(FromCp1252(panels[i].Text), label->fontMetrics(), label->contentsRect().width());
        // Compared before the label is overwritten. Two long texts can be cut to the same shown
        // text and differ in the tooltip alone, so both are checked.
        const bool changed = label->toolTip() != text.toolTip || label->text() != text.shown;
        label->setText(text.shown);
        label->setToolTip(text.toolTip);
        // Sent after the label has its new text, so that a screen reader asking for the name in
        // answer gets the new one. An unchanged text is not announced again.
        if (changed && panels[i].Announced && ScreenReaders::Wanted()) {
            QAccessibleEvent event(label, QAccessible::NameChanged);
            ScreenReaders::Send(event);
        }
    }
}

StaticTextView::StaticTextView(TStaticText& text, QWidget* parent)
    : WidgetView(text, new QLabel(FromCp1252(text.Caption()), parent))
{
    auto* label = static_cast<QLabel*>(Widget());
    label->setFocusPolicy(Qt::NoFocus);
    // By default a label guesses the format, and a caption that looks like markup would be shown
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    // Comes after the base has set font and bounds: the control's position stays, its width and
    // height are replaced.
    label->adjustSize();  // sizes itself to its caption
}

GroupBoxView::GroupBoxView(TGroupBox& box, QWidget* parent)
    : WidgetView(box, new QGroupBox(FromCp1252(box.Caption()), parent))
{
}

PanelView::PanelView(TPanel& panel, QWidget* parent) : WidgetView(panel, new QFrame(parent))
{
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(panel.BevelWidth);
}

const ViewRegistry<QWidget*>& QtViews()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // A new view class has to be added to this list to be found.
    static const auto views = ViewRegistry<QWidget*>::Of<MemoView, EditView, ButtonView, GridView, StatusBarView,
                                                         StaticTextView, GroupBoxView, PanelView>();
    return views;
}

}  // namespace components::qt
