// Breaking a text box's text into lines.
#include "components/wrapped_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace components {
namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::uint8_t BreakLengthAt(const nuvik::TextView& text, std::size_t pos)
{
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// Makes room for `count` lines in place of the lines [from, to), moving the
// lines behind only when the count differs, as it does not for a typed character.
template <class T>
void ResizeLines(std::vector<T>& lines, std::size_t from, std::size_t to, std::size_t count)
{
    if (count > to - from)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(to), count - (to - from), T{});
    else
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from + count),
                    lines.begin() + static_cast<std::ptrdiff_t>(to));
}

// Puts `fresh` in place of the lines [from, to), but for `kept` of them at `keptAt` on, which are
// in place already: the lines in front of those and behind them are written around them.
template <class T>
void ReplaceLines(std::vector<T>& lines, std::size_t from, std::size_t to, const std::vector<T>& fresh,
                  std::size_t keptAt, std::size_t kept)
{
    const std::size_t behindKept = from + keptAt + kept;
    ResizeLines(lines, behindKept, to, fresh.size() - keptAt);
    const auto split = fresh.begin() + static_cast<std::ptrdiff_t>(keptAt);
    std::copy(fresh.begin(), split, lines.begin() + static_cast<std::ptrdiff_t>(from));
    std::copy(split, fresh.end(), lines.begin() + static_cast<std::ptrdiff_t>(behindKept));
}

}  // namespace

std::size_t WrappedLines::NextStart(const nuvik::TextView& text, std::size_t start, std::uint8_t& breakLength) const
{
    return NextStartIn(text, start, breakLength, true);
}

std::size_t WrappedLines::NextStartMoved(const nuvik::TextView& text, std::size_t start, std::ptrdiff_t delta,
                                         std::size_t& line, std::uint8_t& breakLength) const
{
    // The line's window (the line and the character after it) in the old text, and the old lines
    // over it: a line break lies only at the end of an old line that ends in one.
    const auto oldStart = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) - delta);
    const std::size_t oldEnd = std::min(oldStart + columns_ + 1, textSize_);
    while (line + 1 < starts_.size() && starts_[line + 1] <= oldStart)
        ++line;
    for (std::size_t l = line; l + 1 < starts_.size() && starts_[l] < oldEnd; ++l)
        if (breakLength_[l] != 0 && starts_[l + 1] - breakLength_[l] < oldEnd && starts_[l + 1] > oldStart)
            return NextStartIn(text, start, breakLength, true);
    return NextStartIn(text, start, breakLength, false);
}

std::size_t WrappedLines::NextStartIn(const nuvik::TextView& text, std::size_t start, std::uint8_t& breakLength,
                                      bool mayHoldBreak) const
{
    thread_local std::string buffer;
    const std::size_t size = text.size();
    breakLength = 0;
    if (start >= size)
        return size;  // an empty last line
    // A line break within the line, or right after a line that fills it.
    const std::string_view window = text.slice(start, std::min(columns_ + 1, size - start), buffer);
    const std::size_t br = mayHoldBreak ? std::min(window.find('\r'), window.find('\n')) : std::string_view::npos;
    if (br != std::string_view::npos) {
        const std::size_t at = start + br;
        breakLength = BreakLengthAt(text, at);
        return at + breakLength;
    }
    if (size - start <= columns_)
        return size;  // the last line
    // Too long: wrap after the last blank that fits, or break the word.
    if (const void* blank = memrchr(window.data() + 1, ' ', columns_)) {
        std::size_t next = start + static_cast<std::size_t>(static_cast<const char*>(blank) - window.data());
        while (next < size && text[next] == ' ')
            ++next;  // the blanks hang at the line's end
        if (next < size && IsLineBreak(text[next])) {
            breakLength = BreakLengthAt(text, next);
            next += breakLength;
        }
        return next;
    }
    return start + columns_;
}

std::size_t WrappedLines::WordLinesEnd(const nuvik::TextView& text, std::ptrdiff_t delta, std::size_t line) const
{
    // In a word's inside no blank or line break stands behind its first character, nor at the next
    // line's start. Behind the edit, the old text is the new one moved by `delta`.
    const auto oldChar = [&](std::size_t pos) {
        return text[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pos) + delta)];
    };
    const auto inWord = [&](std::size_t l) {
        return l + 1 < starts_.size() && breakLength_[l] == 0 && starts_[l + 1] - starts_[l] == columns_ &&
               oldChar(starts_[l + 1] - 1) != ' ';
    };
    // The lines known to be one need no look.
    std::size_t last = line;
    const auto passKnown = [&] {
        if (wordFrom_ <= last && last < wordTo_)
            last = wordTo_;
    };
    for (passKnown(); inWord(last); passKnown())
        ++last;
    return last;
}

void WrappedLines::BreakFrom(const nuvik::TextView& text, std::size_t start, std::size_t lines)
{
    const std::size_t size = text.size();
    complete_ = false;
    // The longest run of a word's inside on the way, so that the first edit in it need not walk it.
    std::size_t runFrom = 0;
    std::size_t runTo = 0;
    while (starts_.size() < lines) {
        crlfBefore_.push_back(starts_.empty() ? 0 : crlfBefore_.back() + (breakLength_.back() == 2 ? 1 : 0));
        starts_.push_back(start);
        std::uint8_t breakLength = 0;
        const std::size_t next = NextStart(text, start, breakLength);
        breakLength_.push_back(breakLength);
        if (next == size && breakLength == 0) {
            complete_ = true;
            break;
        }
        if (const std::size_t line = starts_.size() - 1;
            breakLength == 0 && next == start + columns_ && text[next - 1] != ' ') {
            if (runTo != line)
                runFrom = line;
            runTo = line + 1;
            if (runTo - runFrom > wordTo_ - wordFrom_) {
                wordFrom_ = runFrom;
                wordTo_ = runTo;
            }
        }
        start = next;
    }
    // A line is a word's inside only with a line behind it.
    wordTo_ = std::min(wordTo_, starts_.size() - 1);
    if (wordTo_ <= wordFrom_)
        wordFrom_ = wordTo_ = 0;
}

void WrappedLines::Reset(const nuvik::TextView& text, std::size_t columns)
{
    ResetTop(text, columns, std::numeric_limits<std::size_t>::max());
}

void WrappedLines::ResetTop(const nuvik::TextView& text, std::size_t columns, std::size_t lines)
{
    columns_ = std::max<std::size_t>(columns, 1);
    textSize_ = text.size();
    starts_.clear();
    breakLength_.clear();
    crlfBefore_.clear();
    cut_.clear();
    wordFrom_ = wordTo_ = 0;
    BreakFrom(text, 0, std::max<std::size_t>(lines, 1));
}

std::size_t WrappedLines::LineOf(std::size_t pos) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::size_t WrappedLines::BreakAfterEdit(const nuvik::TextView& text, const nuvik::TextEdit& edit, std::size_t first,
                                         std::size_t ahead, FreshLines& fresh) const
{
    const std::size_t newEditEnd = edit.pos + edit.inserted.size();
    const auto delta = static_cast<std::ptrdiff_t>(edit.inserted.size()) - static_cast<std::ptrdiff_t>(edit.removed);
    const std::size_t size = text.size();
    std::size_t old = first;  // the old lines not yet passed
    std::size_t start = starts_[first];
    std::size_t oldLine = first;  // for the lines behind the edit
    std::size_t behind = 0;       // lines broken behind the edit
    const auto nextLine = [&] { return first + fresh.starts.size() + fresh.kept; };
    for (;;) {
        const std::size_t lineStart = start;
        fresh.starts.push_back(start);
        std::uint8_t breakLength = 0;
        const std::size_t next = start >= newEditEnd ? NextStartMoved(text, start, delta, oldLine, breakLength)
                                                     : NextStart(text, start, breakLength);
        fresh.breaks.push_back(breakLength);
        if (next == size && breakLength == 0)
            break;
        start = next;
        if (start >= newEditEnd) {
            const std::size_t oldStart = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) - delta);
            while (old < starts_.size() && starts_[old] < oldStart)
                ++old;
            if (old < starts_.size() && starts_[old] == oldStart)
                return old;
            if (++behind > ahead && old < starts_.size()) {
                // Enough for now: the line from here runs to the end of the old line it starts in,
                // and the old lines behind stay. (In the old text's last line, the rest is that line.)
                // It may start inside that line's CR LF, where the edit took the CR: then it is the LF.
                fresh.starts.push_back(start);
                fresh.breaks.push_back(
                    static_cast<std::uint8_t>(std::min<std::size_t>(breakLength_[old - 1], starts_[old] - oldStart)));
                fresh.cut = true;
                return old;
            }
            // A word longer than a line (a code's digits) goes on in lines of exactly `columns`,
            // which an edit in front shifts against the old ones: they would not meet the old lines
            // again before the word ends, and breaking each one would take as long as the whole
            // layout. The old lines tell where the word ends; the lines up to there are counted out.
            if (breakLength == 0 && start == lineStart + columns_ && text[start - 1] != ' ') {
                std::size_t line = old;  // the old line that holds oldStart
                if (line >= starts_.size() || starts_[line] > oldStart)
                    --line;
                const std::size_t last = WordLinesEnd(text, delta, line);
                if (last == line)
                    continue;
                // Up to the start of the word's last line (in new positions), the text holds no blank
                // and no line break.
                const std::size_t wordEnd =
                    static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[last]) + delta);
                const std::size_t lines = (wordEnd - start) / columns_;
                // Where an edit in the word left its start, its old lines start where the new ones
                // do, at the same line numbers: those stay as they are, up to its last line. (An
                // insertion longer than a line may meet old lines again inside the word.)
                const std::size_t from = nextLine();
                if (fresh.kept == 0 && lines > 0 && delta <= static_cast<std::ptrdiff_t>(columns_) && line <= from &&
                    from < last && starts_[from] == start) {
                    fresh.keptAt = fresh.starts.size();
                    fresh.kept = std::min(last - from, lines);
                    start += fresh.kept * columns_;
                    // The lines behind start behind the kept ones' old starts: those need no passing.
                    old = std::max(old, from + fresh.kept);
                    oldLine = std::max(oldLine, from + fresh.kept - 1);
                }
                for (; start + columns_ <= wordEnd; start += columns_) {
                    fresh.starts.push_back(start);
                    fresh.breaks.push_back(0);
                }
                if (nextLine() > from) {
                    fresh.wordFrom = from;
                    fresh.wordTo = nextLine();
                }
            }
        }
    }
    return starts_.size();
}

void WrappedLines::Update(const nuvik::TextView& text, const nuvik::TextEdit& edit, std::size_t ahead)
{
    if (!complete_ || (!Settled() && SettledCount() <= LineOf(edit.pos + edit.removed) + 1)) {
        Reset(text, columns_);
        return;
    }
    // A deletion can pull a word back onto the line before the edit.
    std::size_t first = LineOf(edit.pos);
    if (first > 0)
        --first;
    Rebreak(text, edit, first, ahead);
}

bool WrappedLines::Settle(const nuvik::TextView& text, std::size_t lines)
{
    // Not over a text that the program wrote since (a toolkit may paint before the box caught up):
    // the box lays that out anew.
    if (cut_.empty() || text.size() != textSize_)
        return cut_.empty();
    // From the start of the line cut short, which is a fresh layout's, as if an edit that changed
    // nothing stood there: the lines behind it are where they were.
    const std::size_t first = cut_.front();
    Rebreak(text, {starts_[first], 0, {}}, first, std::max<std::size_t>(lines, 1));
    return cut_.empty();
}

void WrappedLines::SettleThrough(const nuvik::TextView& text, std::size_t line, std::size_t lines)
{
    while (!cut_.empty() && cut_.front() <= line && text.size() == textSize_)
        Settle(text, lines);
}

void WrappedLines::SettleAround(const nuvik::TextView& text, std::size_t pos, std::size_t lines)
{
    while (!cut_.empty() && cut_.front() <= LineOf(pos) + 1 && text.size() == textSize_)
        Settle(text, lines);
}

void WrappedLines::Rebreak(const nuvik::TextView& text, const nuvik::TextEdit& edit, std::size_t first,
                           std::size_t ahead)
{
    const auto delta = static_cast<std::ptrdiff_t>(edit.inserted.size()) - static_cast<std::ptrdiff_t>(edit.removed);
    FreshLines fresh;
    const std::size_t resync = BreakAfterEdit(text, edit, first, ahead, fresh);
    const std::size_t made = fresh.starts.size() + fresh.kept;
    const std::size_t freshEnd = first + made;
    const std::size_t keptFrom = first + fresh.keptAt;
    const std::size_t keptTo = keptFrom + fresh.kept;
    // The CR LF in front of each fresh line, counted in place; the old lines
    // behind them have as many more or fewer as the fresh ones brought or took away.
    const bool tail = resync < starts_.size();
    const std::size_t crlfAtResync = tail ? crlfBefore_[resync] : 0;
    // Room for the new lines in all three first: an edit that runs out of
    // memory leaves the layout as it was. The room grows as push_back grows a
    // vector, so that typing line breaks does not copy every line each time.
    const std::size_t count = starts_.size() - (resync - first) + made;
    const auto makeRoom = [count](auto& lines) {
        if (lines.capacity() < count)
            lines.reserve(std::max(count, 2 * lines.capacity()));
    };
    makeRoom(starts_);
    makeRoom(breakLength_);
    makeRoom(crlfBefore_);
    if (fresh.cut)
        cut_.reserve(cut_.size() + 1);
    ReplaceLines(starts_, first, resync, fresh.starts, fresh.keptAt, fresh.kept);
    ReplaceLines(breakLength_, first, resync, fresh.breaks, fresh.keptAt, fresh.kept);
    ResizeLines(crlfBefore_, keptTo, resync, fresh.starts.size() - fresh.keptAt);
    // The lines cut short among those re-broken are whole now; those behind them move with the lines.
    const auto lineShift = static_cast<std::ptrdiff_t>(made) - static_cast<std::ptrdiff_t>(resync - first);
    const auto moved = [lineShift](std::size_t line) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + lineShift);
    };
    if (!cut_.empty()) {
        cut_.erase(
            std::remove_if(cut_.begin(), cut_.end(), [&](std::size_t line) { return line >= first && line < resync; }),
            cut_.end());
        for (std::size_t& line : cut_)
            if (line >= resync)
                line = moved(line);
    }
    if (fresh.cut)
        cut_.insert(std::lower_bound(cut_.begin(), cut_.end(), freshEnd - 1), freshEnd - 1);
    // What is known of a word's inside: the lines just counted out, else what the edit left of it.
    if (fresh.wordTo > fresh.wordFrom) {
        wordFrom_ = fresh.wordFrom;
        wordTo_ = fresh.wordTo;
    } else if (wordFrom_ < first) {
        wordTo_ = std::min(wordTo_, first);
    } else if (wordTo_ > resync) {
        wordFrom_ = moved(std::max(wordFrom_, resync));
        wordTo_ = moved(wordTo_);
    } else {
        wordFrom_ = wordTo_ = 0;
    }
    for (std::size_t i = first + 1; i < freshEnd; ++i) {
        const std::size_t crlf = crlfBefore_[i - 1] + (breakLength_[i - 1] == 2 ? 1 : 0);
        // The kept lines hold no line break: where the first of them counts as many as before, so do the rest.
        if (i > keptFrom && i < keptTo && crlfBefore_[i] == crlf)
            i = keptTo - 1;
        else
            crlfBefore_[i] = crlf;
    }
    const std::size_t crlfAfterFresh = crlfBefore_[freshEnd - 1] + (breakLength_[freshEnd - 1] == 2 ? 1 : 0);
    const auto crlfDelta =
        tail ? static_cast<std::ptrdiff_t>(crlfAfterFresh) - static_cast<std::ptrdiff_t>(crlfAtResync) : 0;
    const auto shift = [&](std::vector<std::size_t>& values, std::ptrdiff_t by) {
        if (by != 0)
            for (std::size_t i = freshEnd; i < values.size(); ++i)
                values[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(values[i]) + by);
    };
    shift(starts_, delta);
    shift(crlfBefore_, crlfDelta);
    textSize_ = text.size();
}

}  // namespace components
