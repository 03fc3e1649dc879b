// The table of text box cases (tests/text_box_cases.txt), read for the C++ tests; the browser
// tests read the same file (tests/web/text_box_cases.mjs).
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_import.h"

namespace nuvik::testing {

// A box's text in the system's bytes, with its selection.
struct BoxState {
    std::string text;
    // Both offsets count bytes of the imported text, and equal offsets mean that nothing is
    // selected.
    std::size_t anchor = 0;
    std::size_t caret = 0;
    // Compares anchor and caret separately, so the same selection made in the other direction
    // counts as a difference.
    bool operator==(const BoxState&) const = default;
};

// A key as the table writes it: modifiers and the browser's name of the key.
struct Chord {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool cmd = false;
    bool mod = false;  // Ctrl, or Cmd on a Mac
    std::string key;   // ArrowLeft, Home, Backspace, ..., or a letter A to Z
};

// One line of a case after its setup. The kind decides which of the fields below were read; the
// others keep their defaults.
struct BoxStep {
    enum class Kind {
        Key,
        Type,
        Paste,
        Click,
        ShiftClick,
        DoubleClick,
        Drag,
        Move,
        CopyMove,
        MoveToOther,
        CopyToOther,
        Drop,
        Expect,
        ExpectOther,
    } kind = Kind::Key;
    Chord chord;                  // Key
    std::string text;             // Type, Paste, Drop: UTF-8
    int column = 0, row = 0;      // where it starts
    int toColumn = 0, toRow = 0;  // Drag and the moves: where it ends
    BoxState expected;            // Expect, ExpectOther
};

// Setup lines fill the fields and may be left out; the steps keep the order of the table.
struct BoxCase {
    std::string name;
    // The line of the table on which the case begins, counted from 1.
    int line = 0;
    // Both flags stay true unless a scheme line names one of the two, which turns the other off.
    bool standard = true;  // runs with the standard keys
    bool mac = true;       // runs with a Mac's keys
    int columns = 0;       // the case's box is made just this many columns wide; 0: as it is
    BoxState text;
    BoxState other;
    std::vector<BoxStep> steps;
};

namespace detail {

// Resolves backslash escapes in one pass, so a character produced by an escape is never taken for
// the start of another.
inline std::string Unescaped(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        default: out += s[i];  // \\ \| \^
        }
    }
    return out;
}

// A text with `|` for the caret and `^` for the anchor, into the system's bytes.
inline BoxState StateOf(std::string_view marked)
{
    BoxState state;
    bool anchored = false;
    std::string piece;
    // Imports the piece since the last marker. Unescaping waits until here, when the markers have
    // already been told apart from escaped ones.
    const auto flush = [&] {
        state.text += ImportUtf8Text(Unescaped(piece));
        piece.clear();
    };
    for (std::size_t i = 0; i < marked.size(); ++i) {
        // Keeps an escape whole, so that an escaped marker stays text: a\|b| unescapes to a|b,
        // with the caret after the b.
        if (marked[i] == '\\' && i + 1 < marked.size()) {
            piece += marked.substr(i, 2);
            ++i;
        } else if (marked[i] == '|' || marked[i] == '^') {
            // The text before the marker must be imported first, because its size then is the
            // marker's offset, whatever length its characters had in UTF-8.
            flush();
            (marked[i] == '|' ? state.caret : state.anchor) = state.text.size();
            anchored = anchored || marked[i] == '^';
        } else {
            piece += marked[i];
        }
    }
    flush();
    // Without ^ the anchor joins the caret; without any marker both stay at 0.
    if (!anchored)
        state.anchor = state.caret;
    return state;
}

// Strips modifiers from the front, one per round, and takes what remains as the key: Shift+Mod+Z
// sets shift and mod and leaves Z.
inline Chord ChordOf(std::string_view written)
{
    Chord chord;
    // A plus at the very end is the key itself, not a separator: Ctrl++ sets ctrl and leaves + as
    // the key.
    for (std::size_t plus; (plus = written.find('+')) != std::string_view::npos && plus + 1 < written.size();) {
        const std::string_view modifier = written.substr(0, plus);
        (modifier == "Shift"  ? chord.shift
         : modifier == "Ctrl" ? chord.ctrl
         : modifier == "Alt"  ? chord.alt
         : modifier == "Cmd"  ? chord.cmd
                              : chord.mod) = true;
        written.remove_prefix(plus + 1);
    }
    chord.key = std::string(written);
    return chord;
}

}  // namespace detail

// Reads the table line by line: a case line opens a case, and the lines after it add to that case
// until the next one. Throws if the file can't be opened, a line comes before the first case, or
// its first word is unknown.
inline std::vector<BoxCase> ReadTextBoxCases(const std::string& path)
{
    using Kind = BoxStep::Kind;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<BoxCase> cases;
    std::string line;
    // Blank lines and remarks are counted too, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::size_t blank = line.find(' ', start);
        const std::string word = line.substr(start, blank - start);
        // Only the one space after the word is dropped; further spaces belong to the text, so
        // "type" followed by two spaces and an a types a space and an a.
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (word == "case") {
            BoxCase& c = cases.emplace_back();
            c.name = rest;
            c.line = number;
            continue;
        }
        if (cases.empty())
            throw std::runtime_error(path + ":" + std::to_string(number) + ": no case yet");
        // Fetched anew for each line, since adding a case can move the others in memory.
        BoxCase& c = cases.back();
        std::istringstream args(rest);
        // A fresh step for each line, so nothing carries over from the line before; its kind is
        // already Key, which the key line relies on.
        BoxStep step;
        std::string to;
        if (word == "scheme") {
            c.standard = rest == "standard";
            c.mac = rest == "mac";
        } else if (word == "columns") {
            args >> c.columns;
        } else if (word == "text") {
            c.text = detail::StateOf(rest);
        } else if (word == "other") {
            c.other = detail::StateOf(rest);
        } else if (word == "key") {
            step.chord = detail::ChordOf(rest);
            c.steps.push_back(step);
        } else if (word == "type" || word == "paste") {
            step.kind = word == "type" ? Kind::Type : Kind::Paste;
            // Typed and pasted text is only unescaped and stays UTF-8; | and ^ are ordinary
            // characters here.
            step.text = detail::Unescaped(rest);
            c.steps.push_back(step);
        } else if (word == "click" || word == "shift-click" || word == "double-click") {
            step.kind = word == "click" ? Kind::Click : word == "shift-click" ? Kind::ShiftClick : Kind::DoubleClick;
            args >> step.column >> step.row;
            c.steps.push_back(step);
        } else if (word == "drag") {
            step.kind = Kind::Drag;
            args >> step.column >> step.row >> step.toColumn >> step.toRow;
            c.steps.push_back(step);
        } else if (word == "move" || word == "copy-move" || word == "move-to-other" || word == "copy-to-other") {
            step.kind = word == "move"            ? Kind::Move
                        : word == "copy-move"     ? Kind::CopyMove
                        : word == "move-to-other" ? Kind::MoveToOther
                                                  : Kind::CopyToOther;
            // The word between the two positions is read only to get past it: "move 0 0 to 5 1"
            // goes from column 0, row 0 to column 5, row 1.
            args >> step.column >> step.row >> to >> step.toColumn >> step.toRow;
            c.steps.push_back(step);
        } else if (word == "drop") {
            step.kind = Kind::Drop;
            args >> step.column >> step.row;
            std::getline(args >> std::ws, step.text);
            step.text = detail::Unescaped(step.text);
            c.steps.push_back(step);
        } else if (word == "expect" || word == "expect-other") {
            step.kind = word == "expect" ? Kind::Expect : Kind::ExpectOther;
            step.expected = detail::StateOf(rest);
            c.steps.push_back(step);
        } else {
            // Stopping here keeps a misspelt step from being left out unnoticed.
            throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown line: " + word);
        }
    }
    return cases;
}

}  // namespace nuvik::testing
