// Where a word-wrapped text box breaks its text into lines, for a font in which every character has one width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text_edit.h"

namespace components {

// The lines of a text of Windows-1252 bytes, at most `columns` characters
// each. A line ends at a line break (CR LF, or a lone CR or LF) or wraps:
// after the last blank that still fits, with the blanks after it hanging at
// its end, or, for a word longer than the line, after `columns` characters.
// Breaking needs only a glance at each line, so even a text of tens of
// millions of characters is laid out in milliseconds, and an edit re-breaks
// only the lines it touches. In a word longer than a line (a code's digits)
// an edit leaves the word's lines where they were, behind it as well: those
// stay untouched, and the lines known to be the word's are not walked again.
//
// Some edits touch every line behind them: a digit typed into a code in
// groups moves every group behind it, and so every line's end. Such an edit
// re-breaks only the lines in sight of it, `ahead` of them; behind those, the
// old lines stay, moved with the text, and the one where the fresh lines meet
// them is cut short. Each line but a cut one is then where a fresh layout
// would put it, given its start, and the lines up to the first cut one are
// a fresh layout's: Settle re-breaks the rest in steps, when there is time.
class WrappedLines {
public:
    // How many lines behind an edit it re-breaks at once, and how many a step of Settle does.
    static constexpr std::size_t LinesAhead = 8192;
    static constexpr std::size_t SettleStep = 65536;

    // Breaks the whole text.
    void Reset(const nuvik::TextView& text, std::size_t columns);
    // Breaks only the first `lines` lines, for a quick look at the top of a
    // long text; Complete() tells whether that was all of it.
    void ResetTop(const nuvik::TextView& text, std::size_t columns, std::size_t lines);
    // After `edit` made `text` from the text last broken: re-breaks from the
    // line before the edit on, until the lines meet the old ones again, or,
    // once `ahead` lines behind the edit are re-broken, leaves the rest to
    // Settle. The lines through the one after the edit's must have been
    // settled before the edit (SettleAround); where not, the whole text is
    // laid out anew.
    void Update(const nuvik::TextView& text, const nuvik::TextEdit& edit, std::size_t ahead = LinesAhead);

    // Lines before SettledCount() are a fresh layout's, and so is the start of the line there.
    std::size_t SettledCount() const { return cut_.empty() ? starts_.size() : cut_.front(); }
    bool Settled() const { return cut_.empty(); }
    // Re-breaks up to `lines` lines from the first line cut short on; returns Settled().
    bool Settle(const nuvik::TextView& text, std::size_t lines = SettleStep);
    // Settles through `line`, or through the line after the one that holds `pos`, in steps of `lines`.
    void SettleThrough(const nuvik::TextView& text, std::size_t line, std::size_t lines = SettleStep);
    void SettleAround(const nuvik::TextView& text, std::size_t pos, std::size_t lines = SettleStep);

    bool Complete() const { return complete_; }
    std::size_t Columns() const { return columns_; }
    std::size_t Count() const { return starts_.size(); }  // at least 1: an empty text has one empty line
    std::size_t Start(std::size_t line) const { return starts_[line]; }
    // Where the line's characters end: before its line break, if it has one.
    std::size_t End(std::size_t line) const
    {
        return line + 1 < starts_.size() ? starts_[line + 1] - breakLength_[line] : textSize_;
    }
    // Whether the line ends in a line break or the text's end, rather than wrapping.
    bool EndsParagraph(std::size_t line) const { return line + 1 == starts_.size() || breakLength_[line] != 0; }
    // The line holding position `pos`; a position where a line wraps belongs to the next one.
    std::size_t LineOf(std::size_t pos) const;
    // How many CR LF line breaks end the lines before `line`: what a text of
    // LF breaks, as screen readers and the clipboard get it, is shorter there.
    std::size_t CrLfBefore(std::size_t line) const { return crlfBefore_[line]; }

private:
    // From the start of a line: where the next one starts, and the length of the line break in between.
    std::size_t NextStart(const nuvik::TextView& text, std::size_t start, std::uint8_t& breakLength) const;
    // NextStart's work; where `mayHoldBreak` is false, the caller knows that no line break lies there.
    std::size_t NextStartIn(const nuvik::TextView& text, std::size_t start, std::uint8_t& breakLength,
                            bool mayHoldBreak) const;
    // As NextStart, for a line wholly behind an edit that moved the text there by `delta` from the
    // text last broken: the old lines tell where its line breaks are, so only its blanks are looked
    // for. `line` is an old line at or before the one that holds the old start; it is moved on.
    std::size_t NextStartMoved(const nuvik::TextView& text, std::size_t start, std::ptrdiff_t delta, std::size_t& line,
                               std::uint8_t& breakLength) const;
    // The first old line from `line` on that is not a word's inside: exactly `columns` long with no
    // line break, and not ending in a blank (one that does wrapped there). The old lines from `line`
    // on are wholly behind an edit that moved the text there by `delta`.
    std::size_t WordLinesEnd(const nuvik::TextView& text, std::ptrdiff_t delta, std::size_t line) const;
    // The lines BreakAfterEdit makes in place of the old ones from the first it re-breaks on.
    struct FreshLines {
        std::vector<std::size_t> starts;
        std::vector<std::uint8_t> breaks;
        bool cut = false;  // the last one cut short
        // Old lines that stay where they are among the new ones, `kept` of them at `keptAt` on: a
        // long word's inside, whose line starts an edit in that word leaves as they were.
        std::size_t keptAt = 0;
        std::size_t kept = 0;
        // New lines counted out as a word's inside: [wordFrom, wordTo), as line numbers.
        std::size_t wordFrom = 0;
        std::size_t wordTo = 0;
    };
    // The new lines from `first` on, until one starts behind the edit where an old line started
    // (from there on the text, and so its lines, are the old ones moved): returns that old line, or
    // Count() if the new lines run to the text's end. After `ahead` lines behind the edit it stops
    // at the next old line, the last new one then cut short there. Apart from Rebreak,
    // which holds the vectors, because a call made while something waits to be destroyed goes out
    // through JavaScript in the page's WebAssembly (its exceptions), and this loop makes one or two
    // a line.
    std::size_t BreakAfterEdit(const nuvik::TextView& text, const nuvik::TextEdit& edit, std::size_t first,
                               std::size_t ahead, FreshLines& fresh) const;
    // Puts BreakAfterEdit's lines in place of the old ones from `first` on.
    void Rebreak(const nuvik::TextView& text, const nuvik::TextEdit& edit, std::size_t first, std::size_t ahead);
    // Lays out lines from `start` on, until `lines` are laid out in all or the text ends.
    void BreakFrom(const nuvik::TextView& text, std::size_t start, std::size_t lines);

    std::size_t columns_ = 1;
    std::size_t textSize_ = 0;
    bool complete_ = true;
    std::vector<std::size_t> starts_{0};
    std::vector<std::uint8_t> breakLength_{0};  // per line: 0 (wraps or last), 1 or 2
    std::vector<std::size_t> crlfBefore_{0};
    std::vector<std::size_t> cut_;  // the lines cut short, in order
    // Lines [wordFrom_, wordTo_) are known to be a word's inside (WordLinesEnd), so that an edit
    // in a code of millions of digits in one word need not walk its lines again.
    std::size_t wordFrom_ = 0;
    std::size_t wordTo_ = 0;
};

}  // namespace components
