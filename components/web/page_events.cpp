// The page's events, as its script hands them to the program.
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emscripten.h>
#include <exception>
#include <new>
#include <string>
#include <type_traits>

#include "core/text_import.h"

#include "components/application.h"
#include "components/bit_button.h"
#include "components/form.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

#include "components/web/form_page.h"
#include "components/web/text_box.h"
#include "components/web/warm_up.h"
#include "components/web/web_keys.h"
#include "components/web/web_platform.h"
#include "components/web/web_text.h"

namespace components::web {
namespace {

// An event of the page that fails, a text too large for the memory left above all, changes
// nothing (a box's edit is made whole or not at all) and is answered by the error box once the
// event is over, as an error that escapes a handler is: the event itself cannot wait for its OK.
void ReportOnceOver(std::exception_ptr error)
{
    try {
        Application->Post([error] { std::rethrow_exception(error); });
    } catch (...) {
        // No room even for that: the event stays undone all the same.
    }
}

template <class R, class F>
R Guarded(R failed, F&& event)
{
    try {
        return event();
    } catch (...) {
        ReportOnceOver(std::current_exception());
        return failed;
    }
}

// Runs an event of a text box by its view's id; an id of another view does nothing, and an
// event that fails returns `failed`.
template <class F, class R = std::invoke_result_t<F, TextBoxControl&>>
R WithBox(int id, F&& event, std::conditional_t<std::is_void_v<R>, int, R> failed = {})
{
    MemoView* view = ViewWithId<MemoView>(id);
    if constexpr (std::is_void_v<R>) {
        Guarded(0, [&] {
            if (view != nullptr)
                event(view->Box());
            return 0;
        });
    } else {
        return Guarded(failed, [&] { return view != nullptr ? event(view->Box()) : R(); });
    }
}

// A text of the page (a string) or a file's bytes (a Uint8Array), in memory that the program
// allocates itself, so that one too large for the memory left is a std::bad_alloc: embind's own
// conversion would write it where its failed allocation points, over the program's memory.
std::string Utf8OfPage(const val& text)
{
    std::string utf8(static_cast<std::size_t>(Bridge().call<double>("utf8Length", text)), '\0');
    Bridge().call<void>("writeUtf8", text, static_cast<double>(reinterpret_cast<std::uintptr_t>(utf8.data())),
                        static_cast<double>(utf8.size()));
    return utf8;
}

std::string BytesOfPage(const val& bytes)
{
    std::string data(static_cast<std::size_t>(bytes["length"].as<double>()), '\0');
    Bridge().call<void>("writeBytes", bytes, static_cast<double>(reinterpret_cast<std::uintptr_t>(data.data())));
    return data;
}

int FormKey(const std::string& key, const std::string& letter, bool ctrl, bool alt, bool shift, bool meta, int focusId)
{
    WebPlatform* platform = WebPlatform::Current();
    FormPage* page = platform ? platform->MainPage() : nullptr;
    if (page == nullptr || page->Form().Closed())
        return FormPage::Swallowed;
    return page->KeyAction(KeyPressOf(key, letter, ctrl, alt, shift, meta), focusId);
}

// What the box did with a key: 0 nothing (the browser may take it), 1 all, or the clipboard's
// command for the browser to carry out: 2 copy, 3 cut, 4 paste.
int BoxKey(int id, const std::string& key, const std::string& letter, bool ctrl, bool alt, bool shift, bool meta)
{
    return WithBox(
        id,
        [&](TextBoxControl& box) {
            switch (box.Key(KeyPressOf(key, letter, ctrl, alt, shift, meta)).kind) {
            case BoxKeyAction::Kind::None: return 0;
            case BoxKeyAction::Kind::Copy: return 2;
            case BoxKeyAction::Kind::Cut: return 3;
            case BoxKeyAction::Kind::Paste: return 4;
            default: return 1;
            }
        },
        1);  // a key that failed was the box's all the same
}

// An edit of the page's text field, named by its input type (as the browser's beforeinput event
// names it): a hardware keyboard's typing and a virtual keyboard's every edit come this one way,
// and so do an input method's result and the changes the browser made to the field on its own
// (as replacements). `from` and `to` are the range of the field's page that the edit takes: the
// field's selection, or the range the event names; a cut, undo and redo take none.
// Returns whether it was an edit of the box's (also when it failed).
bool BoxInputOf(MemoView& view, const std::string& type, const val& data, double from, double to)
{
    TextBoxControl& box = view.Box();
    const std::string text = type.starts_with("insert") ? Utf8OfPage(data) : std::string();  // only these carry one
    const auto command = [&](EditCommand c) {
        box.Editor().Execute(c);
        return true;
    };
    const auto start = static_cast<std::size_t>(std::max(0.0, from));
    const auto end = static_cast<std::size_t>(std::max(0.0, to));
    if (type.starts_with("insert") || (type.starts_with("delete") && type != "deleteByCut"))
        view.ShownBox().SelectForEdit(start, end);
    if (type == "insertText")
        box.Type(Cp1252OfBoxText(text));
    else if (type == "insertReplacementText") {
        // [from, to) replaced: autocorrect's, an input method's result over what it composed in
        // place of, the change the browser made to the field itself (dictation, a text tool's
        // insertion). Text put in at a point is typed, and joins the typing before it for undo; a
        // replacement or a deletion is an undo step of its own.
        const std::string bytes = Cp1252OfBoxText(text);
        if (bytes.empty())
            box.DeleteSelection();
        else if (box.Editor().HasSelection())
            box.Paste(bytes);
        else
            box.Type(bytes);
    } else if (type == "insertFromPaste" || type == "insertFromDrop" || type == "insertFromPasteAsQuotation")
        box.Paste(Cp1252OfBoxText(text));
    else if (type == "insertLineBreak" || type == "insertParagraph")
        return box.Document().TakesReturns() && command(EditCommand::NewLine);
    else if (type == "deleteContentBackward")
        return command(EditCommand::DeletePreviousChar);
    else if (type == "deleteContentForward")
        return command(EditCommand::DeleteNextChar);
    else if (type == "deleteWordBackward")
        return command(EditCommand::DeletePreviousWord);
    else if (type == "deleteWordForward")
        return command(EditCommand::DeleteNextWord);
    else if (type == "deleteSoftLineBackward" || type == "deleteHardLineBackward")
        return command(EditCommand::DeleteToLineStart);
    else if (type == "deleteByCut")
        box.DeleteSelection();
    else if (type == "historyUndo")
        return command(EditCommand::Undo);
    else if (type == "historyRedo")
        return command(EditCommand::Redo);
    else
        return false;
    return true;
}

bool BoxInput(int id, const std::string& type, const val& data, double from, double to)
{
    MemoView* view = ViewWithId<MemoView>(id);
    if (view == nullptr || !view->Box().Document().TakesInput())
        return false;
    return Guarded(true, [&] { return BoxInputOf(*view, type, data, from, to); });
}

// A selection made in the page's text field (by a screen reader or a braille display's routing
// keys), in its page's offsets, made the box's.
void BoxSelectPage(int id, double anchor, double caret)
{
    if (MemoView* view = ViewWithId<MemoView>(id))
        view->ShownBox().SelectInPage(static_cast<std::size_t>(anchor), static_cast<std::size_t>(caret));
}

void BoxPaste(int id, const val& text)
{
    WithBox(id, [&](TextBoxControl& box) { box.Paste(Cp1252OfBoxText(Utf8OfPage(text))); });
}

// The selection as the clipboard takes it; `cut` also deletes it. The page's cut deletes through
// boxInput, once the browser has made its string of it, which may find no memory.
std::string BoxCopy(int id, bool cut)
{
    return WithBox(id, [&](TextBoxControl& box) {
        std::string text = Utf8OfCp1252(box.ClipboardText());
        if (cut)
            box.DeleteSelection();
        return text;
    });
}

// The left button: 0 pressed (`clicks` 2 for a double click), 1 moved, 2 released. After a move:
// 1 when a drag of the selection begins, 2 while a selection goes on scrolling at an edge.
int BoxMouse(int id, int action, double x, double y, bool shift, int clicks)
{
    return WithBox(id, [&](TextBoxControl& box) {
        const BoxPoint point{x, y};
        if (action == 0 && clicks == 2)
            box.DoubleClick(point);
        else if (action == 0)
            box.Press(point, shift);
        else if (action == 2)
            box.Release(point);
        else if (box.Move(point))
            return 1;
        return box.EdgeScrolling() ? 2 : 0;
    });
}

// A touch: 0 a tap, 1 a long press, 2 a move after a long press.
void BoxTouch(int id, int gesture, double x, double y)
{
    WithBox(id, [&](TextBoxControl& box) {
        const BoxPoint point{x, y};
        if (gesture == 0)
            box.Tap(point);
        else if (gesture == 1)
            box.LongPress(point);
        else
            box.ExtendTo(point);
    });
}

bool BoxEdgeTick(int id)
{
    return WithBox(id, [&](TextBoxControl& box) {
        box.EdgeTick();
        return box.EdgeScrolling();
    });
}

// A step of settling the lines an edit left behind (TextBoxControl::SettleLines), at idle:
// whether more are left.
bool BoxSettle(int id)
{
    return WithBox(
        id, [](TextBoxControl& box) { return box.SettleLines(); }, false);
}

void BoxDragStarted(int id)
{
    WithBox(id, [&](TextBoxControl& box) { box.DragStarted(); });
}

void BoxDragOver(int id, double x, double y)
{
    WithBox(id, [&](TextBoxControl& box) { box.DragOver({x, y}); });
}

void BoxDragLeft(int id)
{
    WithBox(id, [&](TextBoxControl& box) { box.DragLeft(); });
}

// A drop of a text at a point: the box's own drag moves (or copies) its selection; any other text
// comes in as a paste does. Returns whether it went in, so that a drag from the other box gives
// the text up only then.
bool BoxDropText(int id, const val& text, double x, double y, bool copy)
{
    return WithBox(id, [&](TextBoxControl& box) {
        box.Drop({x, y}, box.OwnDrag() ? std::string() : Cp1252OfBoxText(Utf8OfPage(text)), copy);
        return true;
    });
}

// A file's bytes dropped at a point, as a file opened by the window comes in.
void BoxDropFile(int id, const val& bytes, double x, double y)
{
    WithBox(id, [&](TextBoxControl& box) { box.Drop({x, y}, nuvik::ImportText(BytesOfPage(bytes)), false); });
}

// A text file opened from the page's bar (a tablet has no drop): its text, by the rules of a dropped
// file, in place of the box's, as one edit that one undo takes back.
void BoxOpenFile(int id, const val& bytes)
{
    WithBox(id, [&](TextBoxControl& box) {
        const std::string text = nuvik::ImportText(BytesOfPage(bytes));
        box.Editor().SelectAll();
        box.Paste(text);
    });
}

void BoxDragEnded(int id, bool moved)
{
    WithBox(id, [&](TextBoxControl& box) { box.DragEnded(moved); });
}

void BoxScrolled(int id, double fraction)
{
    WithBox(id, [&](TextBoxControl& box) {
        const double line = std::round(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(box.MaxFirstLine()));
        box.ScrollTo(static_cast<std::size_t>(line));
    });
}

void BoxResized(int id)
{
    if (MemoView* view = ViewWithId<MemoView>(id))
        view->ShownBox().Resized();
}

// A box's whole text, as the clipboard would take it: for the link that carries the input box's
// text, and for the tests and the benchmark.
std::string BoxText(int id)
{
    return WithBox(id, [&](TextBoxControl& box) { return Utf8OfCp1252(WithLfLineBreaks(box.Editor().Text().str())); });
}

// For the tests: a box's text as the memo holds it, CR LF and all, each byte one character of the
// string, with the selection and the box's cells.
val BoxState(int id)
{
    const MemoView* view = ViewWithId<MemoView>(id);
    if (view == nullptr)
        return val::null();
    const TextBoxControl& box = view->Box();
    val state = val::object();
    state.set("text", Utf8OfCp1252(box.Editor().Text().str()));
    state.set("anchor", static_cast<double>(box.Editor().Anchor()));
    state.set("caret", static_cast<double>(box.Editor().Caret()));
    state.set("cellWidth", box.CellWidth());
    state.set("lineHeight", box.LineHeight());
    state.set("margin", TextBoxControl::Margin);
    state.set("columns", static_cast<double>(box.Columns()));
    state.set("caretInSight", box.CaretInSight());
    return state;
}

// A box's text written as the program writes it, then a selection in it: for a link's text, which
// fills the input box and runs nothing, and for the tests.
void BoxReset(int id, const std::string& text, double anchor, double caret)
{
    MemoView* view = ViewWithId<MemoView>(id);
    if (view == nullptr)
        return;
    view->Memo().SetText(nuvik::ImportUtf8Text(text));
    view->Sync();
    view->Box().Editor().Select(static_cast<std::size_t>(anchor), static_cast<std::size_t>(caret));
}

// The user made a grid's cell the current one: a click on it.
void GridSelect(int id, int col, int row)
{
    if (GridView* view = ViewWithId<GridView>(id))
        Guarded(0, [&] {
            view->Grid().SelectCell(col, row);
            return 0;
        });
}

// A key in a grid with the focus: the arrows, Page Up and Down, Home and End move its current
// cell, as the window's table does. Returns whether it was the grid's.
bool GridKey(int id, const std::string& key)
{
    GridView* view = ViewWithId<GridView>(id);
    if (view == nullptr)
        return false;
    TStringGrid& grid = view->Grid();
    const int page = 10;
    int col = grid.Col, row = grid.Row;
    if (key == "ArrowUp")
        --row;
    else if (key == "ArrowDown")
        ++row;
    else if (key == "ArrowLeft")
        --col;
    else if (key == "ArrowRight")
        ++col;
    else if (key == "PageUp")
        row -= page;
    else if (key == "PageDown")
        row += page;
    else if (key == "Home")
        row = grid.FixedRows;
    else if (key == "End")
        row = grid.RowCount() - 1;
    else
        return false;
    col = std::clamp(col, grid.FixedCols, grid.ColCount() - 1);
    row = std::clamp(row, grid.FixedRows, grid.RowCount() - 1);
    return Guarded(true, [&] {
        grid.SelectCell(col, row);
        return true;
    });
}

// The browser's own print is about to lay the page out for print: the sheet it shows (see
// WebPlatform::SheetForPrint).
val SheetForPrint(const val& sheetElement, const val& paperStyle, bool solution)
{
    WebPlatform* platform = WebPlatform::Current();
    return platform ? platform->SheetForPrint(sheetElement, paperStyle, solution) : val(false);
}

// For the tests: a box's marks in sight, in its text's positions, as the table of link cases
// writes them (FROM-TO and L, O or C, each).
std::string BoxMarks(int id)
{
    const MemoView* view = ViewWithId<MemoView>(id);
    if (view == nullptr)
        return {};
    std::string written;
    for (const Mark& m : view->Box().MarksInSight())
        written += (written.empty() ? "" : " ") + std::to_string(m.from) + "-" + std::to_string(m.to) + " " +
                   "LOC"[static_cast<int>(m.kind)];
    return written;
}

// The browser found no memory for a text of the page (a dropped file it could not read, a
// selection too long for one of its strings): the same error box as the program's own.
void ReportOutOfMemory() { ReportOnceOver(std::make_exception_ptr(std::bad_alloc())); }

}  // namespace
}  // namespace components::web

// A click, a key that clicks, or posted work runs a handler, which may hand control back to
// the browser on the way; the page calls these as asynchronous exports.
extern "C" {

EMSCRIPTEN_KEEPALIVE void nuvik_click(int id)
{
    if (components::web::ButtonView* view = components::web::ViewWithId<components::web::ButtonView>(id))
        view->BitBtn().Click();
}

// The bar's Drucken.
EMSCRIPTEN_KEEPALIVE void nuvik_print()
{
    if (components::web::WebPlatform* platform = components::web::WebPlatform::Current())
        platform->PrintMainForm();
}

EMSCRIPTEN_KEEPALIVE void nuvik_run_posted()
{
    if (components::web::WebPlatform* platform = components::web::WebPlatform::Current())
        platform->RunPosted();
}

}  // extern "C"

EMSCRIPTEN_BINDINGS(nuvik_page)
{
    using namespace emscripten;
    using namespace components::web;
    function("formKey", &FormKey);
    function("boxKey", &BoxKey);
    function("boxInput", &BoxInput);
    function("boxSelectPage", &BoxSelectPage);
    function("boxPaste", &BoxPaste);
    function("boxCopy", &BoxCopy);
    function("boxMouse", &BoxMouse);
    function("boxEdgeTick", &BoxEdgeTick);
    function("boxSettle", &BoxSettle);
    function("boxTouch", &BoxTouch);
    function("boxDragStarted", &BoxDragStarted);
    function("boxDragOver", &BoxDragOver);
    function("boxDragLeft", &BoxDragLeft);
    function("boxDropText", &BoxDropText);
    function("boxDropFile", &BoxDropFile);
    function("boxOpenFile", &BoxOpenFile);
    function("boxDragEnded", &BoxDragEnded);
    function("boxScrolled", &BoxScrolled);
    function("boxResized", &BoxResized);
    function("boxText", &BoxText);
    function("boxState", &BoxState);
    function("boxReset", &BoxReset);
    function("gridSelect", &GridSelect);
    function("gridKey", &GridKey);
    function("boxMarks", &BoxMarks);
    function("sheetForPrint", &SheetForPrint);
    function("reportOutOfMemory", &ReportOutOfMemory);
    function("warmUp", &WarmUp);
    function("warmUpSteps", &WarmUpSteps);
    function("endWarmUp", &EndWarmUp);
}
