// The table of link cases (tests/link_cases.txt), read for the C++ tests; the browser tests read
// the same file (tests/web/link_cases.mjs).
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/text_box_cases.h"

namespace nuvik::testing {

// Turns a line-based text table into cases, each a named input with an ordered list of steps that
// mix actions and expected results. ReadLinkCases makes one pass: a case line opens a new entry,
// and a later line either sets a property of the latest entry or appends one step to it. Steps
// keep the file's order, so an expectation comes after the actions written above it. A step's kind
// decides which of its other fields carry a value.
struct LinkStep {
    enum class Kind { Text, Code, Row, Key, TypeCode, TypeText, Reset, Again, MarksText, MarksCode, Rows, Words } kind;
    std::size_t from = 0, to = 0;  // Text, Code: anchor and caret; Row: the row
    bool selects = false;          // Text, Code: a selection rather than the caret
    std::string text;              // Key: the chord; TypeCode, TypeText: UTF-8; the expectations as written
};

struct LinkCase {
    std::string name;
    // Counted from 1 with blank and comment lines included, so it matches an editor's numbering.
    int line = 0;
    std::string input;  // UTF-8
    bool groups = false;
    std::vector<LinkStep> steps;
};

inline std::vector<LinkCase> ReadLinkCases(const std::string& path)
{
    using Kind = LinkStep::Kind;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<LinkCase> cases;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t start = line.find_first_not_of(' ');
        // Only a leading # makes a comment; further along the line it belongs to the text.
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::size_t blank = line.find(' ', start);
        // Without a blank the count is huge and substr stops at the line's end, so a lone word
        // such as reset comes out whole.
        const std::string word = line.substr(start, blank - start);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (word == "case") {
            cases.push_back({rest, number, {}, false, {}});
            continue;
        }
        if (cases.empty())
            throw std::runtime_error(path + ":" + std::to_string(number) + ": no case yet");
        LinkCase& c = cases.back();
        std::istringstream args(rest);
        LinkStep step{Kind::Words, 0, 0, false, {}};
        if (word == "input") {
            c.input = detail::Unescaped(rest);
            continue;
        }
        if (word == "groups") {
            c.groups = true;
            continue;
        }
        if (word == "text" || word == "code") {
            step.kind = word == "text" ? Kind::Text : Kind::Code;
            args >> step.from;
            // A second number makes a selection: "3 7" gives anchor 3 and caret 7, while "5" alone
            // fails this read and gives 5 for both.
            step.selects = static_cast<bool>(args >> step.to);
            if (!step.selects)
                step.to = step.from;
        } else if (word == "row") {
            step.kind = Kind::Row;
            args >> step.from;
        } else if (word == "reset" || word == "again") {
            step.kind = word == "reset" ? Kind::Reset : Kind::Again;
        } else {
            const std::pair<const char*, Kind> kinds[] = {
                {"key", Kind::Key},    {"type-code", Kind::TypeCode},   {"type-text", Kind::TypeText},
                {"rows", Kind::Rows},  {"marks-text", Kind::MarksText}, {"marks-code", Kind::MarksCode},
                {"words", Kind::Words}};
            bool known = false;
            for (const auto& [name, kind] : kinds)
                if (word == name) {
                    step.kind = kind;
                    known = true;
                }
            // A misspelled word stops the whole read, so an expectation can't drop out unnoticed.
            if (!known)
                throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown line: " + word);
            // Keys and typed text are unescaped; expectations stay as written, except that a lone
            // - means empty, as in "rows -" for no marked row.
            step.text = kinds[0].second == step.kind || step.kind == Kind::TypeCode || step.kind == Kind::TypeText
                            ? detail::Unescaped(rest)
                        : rest == "-" ? std::string()
                                      : rest;
        }
        c.steps.push_back(step);
    }
    return cases;
}

}  // namespace nuvik::testing
