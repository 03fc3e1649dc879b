// Marking what stands for what between the cleaned text, its code and the code table.
#include "ui/code_link.h"

#include <algorithm>
#include <array>
#include <cstring>  // memchr

#include "core/symbol_alphabet.h"

#include "ui/nuvikcode_unit.h"

namespace nuvikcode_unit {

using components::Mark;
using components::MarkKind;

namespace {

// The largest size_t can never be an index into a string, so it marks "not there". Test for it
// before doing arithmetic: None + 1 wraps round to 0.
constexpr std::size_t None = static_cast<std::size_t>(-1);

std::string Number(std::size_t n) { return std::to_string(n); }

// Characters the cleaning dropped, as a reader says them: line breaks and tabs by name, the rest
// as they are, and no more than a few.
std::string DroppedInWords(std::string_view dropped)
{
    constexpr std::size_t Most = 20;
    std::string words;
    std::size_t i = 0;
    // Counts what is said, not bytes: a CR LF pair is one of the 20, so twelve such pairs are all
    // named although they are 24 bytes. Afterwards i stands at the first character left out.
    for (std::size_t said = 0; i < dropped.size() && said < Most; ++i, ++said) {
        const char c = dropped[i];
        const char* name = c == '\r' || c == '\n' ? "Zeilenumbruch" : c == '\t' ? "Tabulator" : nullptr;
        if (name != nullptr) {
            if (!words.empty())
                words += ' ';
            words += name;
            // Takes the LF along with its CR, so that one line break is not named twice.
            if (c == '\r' && i + 1 < dropped.size() && dropped[i + 1] == '\n')
                ++i;
            if (i + 1 < dropped.size())
                words += ' ';
        } else {
            // Without the cast a byte such as 0xE4 would be negative where char is signed, pass as
            // a control character and come out as '?'.
            words += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
    }
    // The number is the full length in bytes, not what was left out: 25 dropped letters give the
    // first 20 and then "(25 Zeichen)".
    if (i < dropped.size())
        words += " \x85 (" + std::to_string(dropped.size()) + " Zeichen)";
    return words;
}

// The cast keeps bytes above 0x7F from arriving as negative numbers.
int SlotOf(char symbol) { return nuvik::SlotOfChar(static_cast<unsigned char>(symbol)); }

// Where `c` stands first, or last, in text[from, to), at the speed of memory; None where it does not.
std::size_t FirstOf(const std::string& text, std::size_t from, std::size_t to, char c)
{
    // Callers may pass an empty range, as when the current occurrence is the last symbol. With
    // from beyond to, the unsigned length would wrap to a huge number.
    if (from >= to)
        return None;
    const void* at = std::memchr(text.data() + from, c, to - from);
    return at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : None;
}

std::size_t LastOf(const std::string& text, std::size_t from, std::size_t to, char c)
{
    // memrchr is no standard: the blocks from the end on are searched forwards.
    constexpr std::size_t Block = std::size_t{1} << 16;
    for (std::size_t end = to; end > from;) {
        // The min stops the last block at `from`. With from 0 and to 100000 the blocks are [34464,
        // 100000) and then [0, 34464).
        const std::size_t start = end - std::min(Block, end - from);
        std::size_t last = None;
        for (std::size_t at = FirstOf(text, start, end, c); at != None; at = FirstOf(text, at + 1, end, c))
            last = at;
        // The blocks run from the end, so the last hit in the first block that has one is the last
        // of the whole range, and the blocks before it are never read.
        if (last != None)
            return last;
        end = start;
    }
    return None;
}

// A symbol in words: its label and its five bits.
std::string Named(char symbol)
{
    const int slot = SlotOf(symbol);
    return std::string(nuvik::LabelOfSlot(slot));
}

// The slot whose code `bits` is, or NoSlot for anything else.
int SlotOfBits(std::string_view bits)
{
    // ShownBits() gives fewer than five characters where the box ends inside a group, and those
    // are no code.
    if (bits.size() != 5)
        return nuvik::NoSlot;
    int slot = 0;
    for (const char bit : bits) {
        if (bit != '0' && bit != '1')
            return nuvik::NoSlot;
        // The first bit weighs most: "01100" runs through 0, 1, 3, 6 and ends at 12. Five bits
        // stay within 0 to 31.
        slot = 2 * slot + (bit - '0');
    }
    return slot;
}

}  // namespace

// Both boxes are given functions that hold `this`, so the link must stay at its address for as
// long as the boxes may ask for marks. It must not be copied or moved after this.
CodeLink::CodeLink(Parts parts) : parts_(parts)
{
    parts_.text.Box().SetMarkSource(
        [this](std::size_t from, std::size_t to, std::vector<Mark>& into) { TextMarks(from, to, into); });
    parts_.code.Box().SetMarkSource(
        [this](std::size_t from, std::size_t to, std::vector<Mark>& into) { CodeMarks(from, to, into); });
}

bool CodeLink::Holds() const
{
    // The change counter catches an edit of the text box, and the length catches a CodeText that
    // no longer belongs to the text. An empty text with an empty code passes too, so callers that
    // need a symbol test Symbols() for 0 as well.
    return started_ && parts_.text.Document().Changes() == textChanges_ && CodeText.size() == 5 * Symbols();
}

// The smaller of the two, so that each index below Symbols() is valid in WorkText.
std::size_t CodeLink::Symbols() const { return std::min(WorkLen, WorkText.size()); }

// A group takes its five bits and one separator: symbol 3 starts at 15 in the block and at 18 in
// the groups.
std::size_t CodeLink::CodePos(std::size_t symbol) const { return (Grouped() ? 6 : 5) * symbol; }

std::size_t CodeLink::CodeEnd(std::size_t from, std::size_t to) const
{
    // Ends after the last bit, without the separator behind it: symbols [2, 4) in groups cover 12
    // to 23. An empty range gives its own start, which also keeps to - 1 from wrapping at 0.
    return to > from ? CodePos(to - 1) + 5 : CodePos(from);
}

std::size_t CodeLink::SymbolOfCodePos(std::size_t pos) const
{
    // A separator counts with the group before it: position 11 in the groups is symbol 1. The
    // caret behind the last bit would give one symbol too many, hence the limit in the next line.
    const std::size_t symbol = pos / (Grouped() ? 6 : 5);
    return std::min(symbol, Symbols() == 0 ? 0 : Symbols() - 1);
}

std::size_t CodeLink::CodeAlignedTo() const
{
    const components::TextDocument& code = parts_.code.Document();
    return std::min(code.ShiftedFrom(), code.Size());
}

std::string CodeLink::ShownBits(std::size_t symbol) const
{
    // Reads the box and not CodeText, so the user's edits show up here. The slice may need this
    // local buffer, so the result is copied into a string of its own.
    std::string buffer;
    const nuvik::TextView shown = parts_.code.Contents();
    const std::size_t at = CodePos(symbol);
    if (at >= shown.size())
        return {};
    return std::string(shown.slice(at, std::min<std::size_t>(5, shown.size() - at), buffer));
}

void CodeLink::Start()
{
    // Call this only when the generate has finished with the input box and CodeText: the change
    // count taken here is the one Holds() compares with from now on.
    started_ = true;
    grouped_ = false;  // the generate writes the block
    textChanges_ = parts_.text.Document().Changes();
    source_ = Source::None;
    found_ = false;
    slot_ = -1;
    Show(false, false);
}

void CodeLink::End()
{
    // Has to come before Show(), which finds through Holds() that there is no link and so clears
    // the marks, the rows and the panel.
    started_ = false;
    source_ = Source::None;
    Show(false, false);
}

// Call this once the box has the other view in it, because the view is told from the length: three
// symbols are 15 characters as a block and 17 in groups.
void CodeLink::ViewChanged()
{
    // The groups are longer than the block, but for a single symbol, which is the same in both.
    grouped_ = parts_.code.TextLength() != CodeText.size();
    Show(false, false, false);  // the same symbols stay marked in the text box: it need not repaint
}

void CodeLink::TextChanged() { Show(false, false); }  // the link has ended: no marks, no words

void CodeLink::TextSelectionChanged()
{
    if (!Holds())
        return;
    const components::TextEditor& editor = parts_.text.Editor();
    const std::size_t n = Symbols();
    if (n == 0)
        return;
    source_ = Source::Text;
    // The symbol at the caret: the one right of it, or the selected one next to it.
    const bool behind = editor.HasSelection() && editor.Caret() > editor.Anchor();
    // After selecting symbols 3 to 6 from left to right the caret stands at 7, and the symbol
    // meant is 6. The limit n - 1 covers a caret at the end of the text.
    caret_ = std::min(behind ? editor.Caret() - 1 : editor.Caret(), n - 1);
    from_ = editor.HasSelection() ? std::min(editor.SelectionStart(), n - 1) : caret_;
    // At least one symbol is always pointed at, so from_ < to_ holds for the marks and the counts
    // built on it.
    to_ = editor.HasSelection() ? std::max(std::min(editor.SelectionEnd(), n), from_ + 1) : caret_ + 1;
    Show(false, true);
}

void CodeLink::CodeSelectionChanged()
{
    if (!Holds() || Symbols() == 0)
        return;
    const components::TextEditor& editor = parts_.code.Editor();
    source_ = Source::Code;
    const bool behind = editor.HasSelection() && editor.Caret() > editor.Anchor();
    caret_ = SymbolOfCodePos(behind ? editor.Caret() - 1 : editor.Caret());
    // Every group the selection touches.
    from_ = editor.HasSelection() ? SymbolOfCodePos(editor.SelectionStart()) : caret_;
    // The selection's end is exclusive, so the last selected character decides the last group. In
    // the block, positions 3 to 11 give symbols [0, 3), since 10 / 5 is 2.
    to_ = editor.HasSelection() ? SymbolOfCodePos(editor.SelectionEnd() - 1) + 1 : caret_ + 1;
    Show(true, false);
}

void CodeLink::CodeChanged()
{
    // An edit of the code leaves the link alive, because Holds() looks only at the text box and
    // CodeText. The source stays as it was, so marks and words now follow the changed bits.
    if (Holds())
        Show(false, false);
}

void CodeLink::RowPicked(int row)
{
    // Row 0 is the heading and becomes slot -1, which the next line turns away. Row 1 is slot 0.
    const int slot = row - 1;
    if (!Holds() || slot < 0 || slot >= nuvik::SymbolCount)
        return;
    source_ = Source::Row;
    slot_ = slot;
    found_ = false;
    // The first occurrence from the top of the text in sight, so that the boxes show one.
    const char symbol = nuvik::CharOfSlot(slot_);
    const std::size_t n = Symbols();
    const std::size_t top = std::min(parts_.text.Box().TextInSight().first, n);
    std::size_t first = FirstOf(WorkText, top, n, symbol);
    if (first == None)
        first = FirstOf(WorkText, 0, top, symbol);
    // Without an occurrence the row is still marked and described, but current_ means nothing, and
    // NextOccurrence() and the scrolling leave it alone.
    found_ = first != None;
    current_ = found_ ? first : 0;
    Show(true, true);
}

void CodeLink::NextOccurrence(bool back)
{
    if (!Holds() || source_ != Source::Row || !found_)
        return;
    const char symbol = nuvik::CharOfSlot(slot_);
    const std::size_t n = Symbols();
    // Round the text: after the current one to the end, then from the start (or the other way).
    const std::size_t next = back ? LastOf(WorkText, 0, current_, symbol) : FirstOf(WorkText, current_ + 1, n, symbol);
    // The second search takes in the current occurrence, so a symbol that stands only once finds
    // itself again. With occurrences at 2, 5 and 9, going on from 9 reaches 2 and going back from
    // 2 reaches 9.
    current_ = next != None ? next
               : back       ? LastOf(WorkText, current_, n, symbol)
                            : FirstOf(WorkText, 0, current_ + 1, symbol);
    Show(true, true);
}

void CodeLink::TextMarks(std::size_t from, std::size_t to, std::vector<Mark>& into) const
{
    if (!Holds())
        return;
    to = std::min(to, Symbols());
    // With Source::Text nothing is added here, since the user's own caret or selection is already
    // in this box.
    if (source_ == Source::Code) {
        // Both ranges exclude their end, and only their overlap is marked: symbols [4, 9) seen
        // through [6, 20) give [6, 9).
        if (from_ < to && to_ > from)
            into.push_back({std::max(from_, from), std::min(to_, to), MarkKind::Linked});
    } else if (source_ == Source::Row) {
        const char symbol = nuvik::CharOfSlot(slot_);
        for (std::size_t i = from; i < to; ++i)
            if (WorkText[i] == symbol)
                into.push_back({i, i + 1, found_ && i == current_ ? MarkKind::Linked : MarkKind::Occurrence});
    }
}

void CodeLink::CodeMarks(std::size_t from, std::size_t to, std::vector<Mark>& into) const
{
    if (!Holds())
        return;
    const std::size_t aligned = CodeAlignedTo();
    // Behind an insertion or deletion the positions no longer belong to their symbols, so no mark
    // reaches beyond that point.
    to = std::min(to, aligned);
    if (from >= to)
        return;
    const std::size_t first = from / (Grouped() ? 6 : 5);
    // One past the last group that may touch the range. In groups, positions 10 to 20 give first 1
    // and last 4, so groups 1, 2 and 3 are looked at.
    const std::size_t last = std::min(Symbols(), to / (Grouped() ? 6 : 5) + 1);
    const auto group = [&](std::size_t symbol, MarkKind kind) {
        const std::size_t at = CodePos(symbol);
        into.push_back({std::max(at, from), std::min(at + 5, to), kind});
    };
    if (source_ == Source::Text) {
        // A selection of several symbols becomes one mark that runs across the separators between
        // its groups.
        const std::size_t at = CodePos(from_);
        const std::size_t end = CodeEnd(from_, to_);
        if (at < to && end > from)
            into.push_back({std::max(at, from), std::min(end, to), MarkKind::Linked});
    } else if (source_ == Source::Row) {
        const char symbol = nuvik::CharOfSlot(slot_);
        for (std::size_t i = first; i < last; ++i)
            if (WorkText[i] == symbol)
                group(i, found_ && i == current_ ? MarkKind::Linked : MarkKind::Occurrence);
    }
    // The groups whose bits the user changed by hand, as far as the box still lines up.
    for (std::size_t i = first; i < last; ++i)
        if (CodePos(i) + 5 <= aligned && ShownBits(i) != std::string_view(CodeText).substr(5 * i, 5))
            group(i, MarkKind::Changed);
}

std::vector<bool> CodeLink::MarkedRows() const
{
    // One entry for each row of the grid, heading included, so the index is a row and not a slot.
    // The heading stays false.
    std::vector<bool> rows(nuvik::SymbolCount + 1);
    if (!Holds())
        return rows;
    if (source_ == Source::Row) {
        rows[static_cast<std::size_t>(nuvik::RowOfSlot(slot_))] = true;
        return rows;
    }
    if (source_ != Source::Text && source_ != Source::Code)
        return rows;
    // The symbols pointed at: counted from the tally where that is the shorter way.
    const std::size_t n = Symbols();
    nuvik::SymbolCounters counts{};
    // Where the counters are unsigned, -1 wraps to the largest value and adding it takes one away,
    // so the same loop counts up and down. The slot is used as an index unchecked: the characters
    // of WorkText must all have one.
    const auto count = [&](std::size_t from, std::size_t to, int sign) {
        for (std::size_t i = from; i < to; ++i)
            counts[static_cast<std::size_t>(SlotOf(WorkText[i]))] +=
                static_cast<nuvik::SymbolCounters::value_type>(sign);
    };
    // With 900 of 1000 symbols selected, the totals less the 100 outside are cheaper than counting
    // 900. At most half the text is read either way.
    if (2 * (to_ - from_) > n) {
        for (int slot = 0; slot < nuvik::SymbolCount; ++slot)
            counts[static_cast<std::size_t>(slot)] = SymbolCounts[static_cast<std::size_t>(slot)];
        count(0, from_, -1);
        count(to_, n, -1);
    } else {
        count(from_, to_, 1);
    }
    for (int slot = 0; slot < nuvik::SymbolCount; ++slot)
        rows[static_cast<std::size_t>(nuvik::RowOfSlot(slot))] = counts[static_cast<std::size_t>(slot)] != 0;
    return rows;
}

std::string CodeLink::OriginOf(std::size_t symbol) const
{
    if (WorkOriginLost)
        return " (Herkunft nicht bekannt: zu wenig Arbeitsspeicher)";
    if (symbol >= WorkOrigin.SymbolCount())
        return {};
    const std::string& original = WorkOrigin.Original();
    const nuvik::SymbolOrigin::Source source = WorkOrigin.SourceOf(symbol);
    const char c = original[source.pos];
    std::vector<std::string> parts;
    // A character that went into the cleaned text unchanged and as a single letter needs no
    // origin.
    if (source.letters > 1 || c != WorkText[symbol]) {
        std::string from = "aus ";
        from += c;
        if (c >= '0' && c <= '9') {
            // The number it stands in, where that is more than this digit.
            std::size_t first = source.pos, last = source.pos + 1;
            while (first > 0 && original[first - 1] >= '0' && original[first - 1] <= '9')
                --first;
            while (last < original.size() && original[last] >= '0' && original[last] <= '9')
                ++last;
            // Of a long number the digits around this one, as many as a glance takes in.
            constexpr std::size_t Around = 6;
            // The inner min keeps the unsigned subtraction from going below 0 near the start of
            // the text. For a number at 10 to 29 and its digit at 18, positions 12 to 24 are
            // shown, with an ellipsis on both sides.
            const std::size_t shownFrom = std::max(first, source.pos - std::min(source.pos, Around));
            const std::size_t shownTo = std::min(last, source.pos + 1 + Around);
            if (last - first > 1)
                from += std::string(" in ") + (shownFrom > first ? "\x85" : "") +
                        original.substr(shownFrom, shownTo - shownFrom) + (shownTo < last ? "\x85" : "");
        }
        parts.push_back(from);
    }
    // When one character became several letters, only the last of them tells what was dropped
    // behind it.
    if (source.letter + 1 == source.letters) {
        const auto [from, to] = WorkOrigin.DroppedAfter(symbol);
        if (from < to)
            parts.push_back("danach weggelassen: " +
                            DroppedInWords(std::string_view(original).substr(from, to - from)));
    }
    std::string words;
    for (const std::string& part : parts)
        words += (words.empty() ? " (" : "; ") + part;
    // With both parts this reads like " (aus a; danach weggelassen: Tabulator)"; with none it
    // stays empty, without brackets.
    return words.empty() ? words : words + ")";
}

std::string CodeLink::Words() const
{
    if (!Holds())
        return {};
    const auto row = [&](std::size_t i) {
        return "Zeile " + Number(static_cast<std::size_t>(nuvik::RowOfSlot(SlotOf(WorkText[i])))) + " der Tabelle";
    };
    switch (source_) {
    case Source::None: return {};
    case Source::Text:
        return "Zeichen " + Number(caret_ + 1) + ": " + Named(WorkText[caret_]) + OriginOf(caret_) + " = " +
               std::string(nuvik::CodeOfSlot(SlotOf(WorkText[caret_]))) + ", " + row(caret_);
    case Source::Code: {
        const std::string group = "Gruppe " + Number(caret_ + 1) + ": ";
        // A group counts only if all its five bits lie before the shift. After an insertion at 12
        // in the block, groups 0 and 1 still hold and group 2, at 10 to 15, does not.
        if (CodePos(caret_) + 5 > CodeAlignedTo())
            return group + "eingef\xFCgt oder gel\xF6scht, ab hier keine Zuordnung mehr";
        const std::string bits = ShownBits(caret_);
        if (bits != std::string_view(CodeText).substr(5 * caret_, 5)) {
            // The edited bits may spell another symbol's code or none at all, as when a character
            // other than 0 and 1 was typed.
            const int now = SlotOfBits(bits);
            return group + bits + " = " + (now == nuvik::NoSlot ? "kein Zeichen" : Named(nuvik::CharOfSlot(now))) +
                   " statt " + Named(WorkText[caret_]);
        }
        return group + bits + " = " + Named(WorkText[caret_]) + OriginOf(caret_) + ", Zeichen " + Number(caret_ + 1) +
               ", " + row(caret_);
    }
    case Source::Row: {
        const char symbol = nuvik::CharOfSlot(slot_);
        const auto count = SymbolCounts[static_cast<std::size_t>(slot_)];
        std::string words = "Zeile " + Number(static_cast<std::size_t>(nuvik::RowOfSlot(slot_))) +
                            " der Tabelle: " + Named(symbol) + " = " + std::string(nuvik::CodeOfSlot(slot_)) + ", " +
                            std::to_string(count) + " mal im Text";
        if (found_)
            words += ", hier Zeichen " + Number(current_ + 1);
        return words;
    }
    }
    return {};
}

void CodeLink::Show(bool scrollText, bool scrollCode, bool textMarks)
{
    // Marks, rows and panel are renewed even when the link has ended, because that is how they get
    // cleared. Only the scrolling below needs a link that holds.
    if (textMarks)
        parts_.text.Box().MarksChanged();
    parts_.code.Box().MarksChanged();
    parts_.table.SetMarkedRows(MarkedRows());
    parts_.bar.SetPanelText(Panel, Words());
    if (!Holds())
        return;
    // The box the user is not in scrolls so that the first mark shows, unless it does.
    const std::size_t symbol = source_ == Source::Row ? (found_ ? current_ : None) : from_;
    // The picked row's symbol does not occur in the text, so there is no place to scroll to.
    if (symbol == None)
        return;
    if (scrollText)
        parts_.text.Box().ScrollToShow(symbol);
    if (scrollCode)
        parts_.code.Box().ScrollToShow(CodePos(symbol));
}

}  // namespace nuvikcode_unit
