// The worksheet's preview, print and PDF file: each made of the form's work when asked, none of
// which changes it.
#include "components/qt/sheet_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <utility>

#include "components/application.h"
#include "components/form.h"

#include "components/qt/cp1252.h"
#include "components/qt/sheet_painter.h"

namespace components::qt {
namespace {

using nuvik::Paper;
using nuvik::SheetKind;

// The captions of the notices of printing and of saving, as the page's.
constexpr std::string_view PrintCaption = "Drucken";
constexpr std::string_view SaveCaption = "Als PDF speichern";

// Takes Windows-1252 text, so a path goes through ToCp1252 before it joins a message. The global
// Application must exist by then.
void Tell(std::string_view message, std::string_view caption)
{
    components::Application->MessageBox(message, caption, MB_OK);
}

// The form's sheet, or nothing after telling the user why there is none.
std::optional<nuvik::Worksheet> SheetOf(TForm& form, SheetKind kind, Paper paper, std::string_view caption)
{
    // A form without a worksheet gives nothing and no message; the callers then simply stop.
    if (!form.HasWorksheet())
        return std::nullopt;
    // Only a refusal becomes a notice, in the exception's own words; any other exception goes on
    // to the caller.
    try {
        return form.Worksheets.make(kind, paper);
    } catch (const nuvik::WorksheetRefused& refused) {
        Tell(refused.what(), caption);
        return std::nullopt;
    }
}

// The paper a printer's page size takes the sheet on.
Paper PaperOfPrinter(const QPrinter& printer)
{
    const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
    // A printer can have many page sizes, but a sheet is made for one of two papers: Legal gets
    // the Letter sheet, A3 or a custom size the A4 one. Paint then sets the printer to the sheet's
    // own size.
    return id == QPageSize::Letter || id == QPageSize::Legal ? Paper::Letter : Paper::A4;
}

QString DefaultFileName(SheetKind kind)
{
    return kind == SheetKind::Exercise ? QStringLiteral("Arbeitsblatt.pdf") : QStringLiteral("Lösung.pdf");
}

// SaveWorksheetAs compares the chosen filter with these texts to learn the kind, so the two must
// stay different although both match *.pdf.
QString FilterOf(SheetKind kind)
{
    return kind == SheetKind::Exercise ? QStringLiteral("Arbeitsblatt (*.pdf)") : QStringLiteral("Lösung (*.pdf)");
}

// Where the next file dialog opens: where the last sheet went, else the documents.
QString& LastFolder()
{
    // Looked up on the first call and kept while the program runs; SaveWorksheetAs writes the new
    // folder through the returned reference.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

// Each text ends the sentence that WriteSheet begins, hence no capital rule and no full stop here.
// They are Windows-1252 bytes, and a \x escape takes in every hex digit that follows: \xE4 can
// stand before a g, but would swallow a letter from a to f.
std::string ReasonOf(const QSaveFile& file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError: return "keine Berechtigung";
    case QFileDevice::ResourceError: return "kein Platz mehr auf dem Datentr\xE4ger";
    case QFileDevice::OpenError: return "sie kann dort nicht angelegt werden";
    default: return "Schreibfehler";
    }
}

// The window and control that had the focus get it back when a dialog closes, also where the
// window system does not hand it back.
class KeptFocus {
public:
    // Notes the focus as it is now, so the object must be made before the dialog opens.
    explicit KeptFocus(QWidget* window) : window_(window), focus_(QApplication::focusWidget()) {}
    ~KeptFocus()
    {
        // The window comes first, because a control gets the keyboard only once its window is
        // active.
        if (window_ != nullptr)
            window_->activateWindow();
        if (focus_ != nullptr)
            focus_->setFocus(Qt::OtherFocusReason);
    }
    KeptFocus(const KeptFocus&) = delete;
    KeptFocus& operator=(const KeptFocus&) = delete;

private:
    // QPointer turns null if the widget is destroyed while the dialog is open, and the destructor
    // then leaves it out.
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

void WriteSheet(const nuvik::Worksheet& sheet, const QString& path)
{
    QSaveFile file(path);  // a whole new file, or the old one as it was
    // Each step runs only if the one before succeeded. commit() comes last because it puts the new
    // file in the old one's place; a PDF that broke off halfway does not get that far.
    const bool written = file.open(QIODevice::WriteOnly) && WriteWorksheetPdf(sheet, file) && file.commit();
    if (!written) {
        const std::string reason = ReasonOf(file);
        file.cancelWriting();
        Tell("Die Datei \x84" + ToCp1252(QDir::toNativeSeparators(path)) +
                 "\x93 kann nicht gespeichert werden: " + reason + ".",
             SaveCaption);
    }
}

// One printer serves the preview, the print dialog and the printing itself, and both the pages on
// screen and those on paper come from Paint. What Paint draws follows from kind_ and the printer's
// current page size, so a change of either needs updatePreview() to show.
class WorksheetPreview : public QDialog {
public:
    WorksheetPreview(TForm& form, QWidget* parent) : QDialog(parent), form_(form), printer_(QPrinter::HighResolution)
    {
        setObjectName(QStringLiteral("WorksheetPreview"));
        setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
        // Puts the origin at the paper's corner instead of the printable area's, as the cells'
        // millimetres count from there.
        printer_.setFullPage(true);
        printer_.setColorMode(QPrinter::GrayScale);

        auto* exercise = new QRadioButton(QStringLiteral("&Arbeitsblatt"));
        auto* solution = new QRadioButton(QStringLiteral("&Lösung"));
        exercise->setObjectName(QStringLiteral("ExerciseChoice"));
        solution->setObjectName(QStringLiteral("SolutionChoice"));
        exercise->setChecked(true);
        auto* choice = new QButtonGroup(this);
        choice->addButton(exercise);
        choice->addButton(solution);
        auto* print = new QPushButton(QStringLiteral("&Drucken…"));
        auto* save = new QPushButton(QStringLiteral("Als &PDF speichern…"));
        auto* close = new QPushButton(QStringLiteral("Schließen"));
        print->setObjectName(QStringLiteral("PrintButton"));
        save->setObjectName(QStringLiteral("SaveButton"));
        print->setDefault(true);

        // The widget works on printer_ itself, so what the user sets in the print dialog also
        // holds for the preview.
        preview_ = new QPrintPreviewWidget(&printer_, this);
        preview_->setObjectName(QStringLiteral("Preview"));
        preview_->setAccessibleName(QStringLiteral("Vorschau"));
        preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview_->fitToWidth();

        auto* bar = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Blatt:"));
        bar->addWidget(label);
        bar->addWidget(exercise);
        bar->addWidget(solution);
        bar->addStretch();
        bar->addWidget(print);
        bar->addWidget(save);
        bar->addWidget(close);
        auto* layout = new QVBoxLayout(this);
        // The buttons and the label were made without a parent; joining the dialog's layout makes
        // them its children, which it deletes.
        layout->addLayout(bar);
        layout->addWidget(preview_, 1);
        resize(760, 900);
        // The viewer's keys: Ctrl++ and Ctrl+- zoom, Ctrl+0 the page's width again.
        const auto key = [this](QKeySequence sequence, auto&& act) {
            connect(new QShortcut(sequence, this), &QShortcut::activated, this, act);
        };
        key(QKeySequence::ZoomIn, [this] { preview_->zoomIn(); });
        key(QKeySequence::ZoomOut, [this] { preview_->zoomOut(); });
        key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { preview_->fitToWidth(); });

        // Emitted when the preview builds its pages and again by print(), so both take the same
        // path.
        connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { Paint(*printer); });
        // The two buttons exclude each other, so this one toggles whichever is picked: on for the
        // solution, off for the exercise. One connection covers both.
        connect(solution, &QRadioButton::toggled, this, [this](bool on) {
            kind_ = on ? SheetKind::Solution : SheetKind::Exercise;
            preview_->updatePreview();
        });
        connect(print, &QPushButton::clicked, this, [this] { Print(); });
        connect(save, &QPushButton::clicked, this, [this] { SaveWorksheetAs(form_, this, kind_); });
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    }

    // The sheet of a kind on a paper, made once for the dialog.
    const nuvik::Worksheet* Sheet(SheetKind kind, Paper paper)
    {
        // Going from exercise to solution and back on A4 makes two sheets, and the third request
        // finds the first again. A refused sheet is not stored, so asking again repeats the
        // notice.
        const auto key = std::pair(kind, paper);
        auto found = sheets_.find(key);
        if (found == sheets_.end()) {
            std::optional<nuvik::Worksheet> sheet = SheetOf(form_, kind, paper, PrintCaption);
            if (!sheet)
                return nullptr;
            found = sheets_.emplace(key, std::move(*sheet)).first;
        }
        // Stays valid while the dialog lives: later insertions into a std::map do not move its
        // entries.
        return &found->second;
    }

    // Gives the printer the sheet's page before the first Paint, which otherwise would choose the
    // paper by the printer's default size.
    void StartOn(Paper paper)
    {
        if (const nuvik::Worksheet* sheet = Sheet(SheetKind::Exercise, paper))
            SetWorksheetPage(printer_, *sheet);
    }

private:
    void Paint(QPrinter& printer)
    {
        const nuvik::Worksheet* sheet = Sheet(kind_, PaperOfPrinter(printer));
        if (sheet == nullptr)
            return;
        // Must come before PaintWorksheet, since the page size cannot change while a painter is
        // active on the printer.
        SetWorksheetPage(printer, *sheet);
        printer.setDocName(WorksheetTitle(kind_));
        PaintWorksheet(*sheet, printer);
    }

    void Print()
    {
        QPrintDialog dialog(&printer_, this);
        dialog.setWindowTitle(QStringLiteral("Drucken"));
        // The dialog has already put the user's settings into printer_. If Legal was chosen,
        // print() calls Paint, which takes the Letter sheet and sets its page.
        if (dialog.exec() == QDialog::Accepted)
            preview_->print();
        preview_->updatePreview();  // the paper may have changed
    }

    TForm& form_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    SheetKind kind_ = SheetKind::Exercise;
    // Entries are never renewed; that holds as long as the form's work stays the same while the
    // modal dialog is open.
    std::map<std::pair<SheetKind, Paper>, nuvik::Worksheet> sheets_;
};

}  // namespace

void PreviewWorksheet(TForm& form, QWidget* parent)
{
    // Declared before the preview and so destroyed after it: the focus goes back once the dialog
    // is gone, also on the early return.
    const KeptFocus kept(parent);
    WorksheetPreview preview(form, parent);
    const Paper paper = nuvik::PaperOfEnvironment();
    // Makes the first sheet before anything is shown, so a refusal opens no empty preview. StartOn
    // then finds it in the map.
    if (preview.Sheet(SheetKind::Exercise, paper) == nullptr)
        return;  // refused, and said so
    preview.StartOn(paper);
    preview.exec();
}

void SaveWorksheetAs(TForm& form, QWidget* parent, SheetKind kind)
{
    // Asked here as well as in SheetOf, so that no file dialog opens for nothing.
    if (!form.HasWorksheet())
        return;
    const KeptFocus kept(parent != nullptr ? parent->window() : nullptr);
    QFileDialog dialog(parent, QStringLiteral("Als PDF speichern"), LastFolder());
    dialog.setObjectName(QStringLiteral("SaveWorksheetDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filters must be set before selectNameFilter can pick one of them.
    dialog.setNameFilters({FilterOf(SheetKind::Exercise), FilterOf(SheetKind::Solution)});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectNameFilter(FilterOf(kind));  // the file's type is the sheet's kind
    dialog.selectFile(DefaultFileName(kind));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // Remembered before the sheet is made, so the next dialog opens here even if the writing
    // fails.
    LastFolder() = QFileInfo(path).absolutePath();
    // The filter decides, not the file's name; any text but the solution's filter means the
    // exercise.
    const SheetKind chosen =
        dialog.selectedNameFilter() == FilterOf(SheetKind::Solution) ? SheetKind::Solution : SheetKind::Exercise;
    if (const std::optional<nuvik::Worksheet> sheet = SheetOf(form, chosen, nuvik::PaperOfEnvironment(), SaveCaption))
        WriteSheet(*sheet, path);
}

}  // namespace components::qt
