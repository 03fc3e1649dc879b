// A worksheet's PDF read back by pdftotext (poppler-utils): its pages and words, each with its box,
// checked against the description that it draws.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "core/worksheet.h"

namespace nuvik::testing {

inline constexpr double PointsPerMm = 72.0 / 25.4;

struct Word {
    std::string text;               // UTF-8
    double xMin, yMin, xMax, yMax;  // pt, from the page's top left corner
};

struct PdfPage {
    double width, height;  // pt
    std::vector<Word> words;
};

inline std::string Output(const std::string& command)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string output;
    for (char buffer[4096]; const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe);)
        output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

inline std::string Unescaped(std::string text)
{
    for (const auto& [entity, c] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string_view(entity).size(), c);
    return text;
}

// The pages of a PDF with their words and the boxes pdftotext finds for them.
inline std::vector<PdfPage> PdfWords(const std::string& pdf)
{
    const std::string html = Output("pdftotext -bbox '" + pdf + "' -");
    const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page))
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (std::regex_search(line, m, word) && !pages.empty())
            pages.back().words.push_back(
                {Unescaped(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return pages;
}

// The words a page of the description shows, each with its cell's box in points.
inline std::vector<Word> ExpectedWords(const SheetPage& page)
{
    std::vector<Word> words;
    for (const SheetRow& row : page.rows)
        for (const SheetCell& cell : row.cells)
            for (std::size_t start = 0; start < cell.text.size();) {
                const std::size_t end = std::min(cell.text.find(' ', start), cell.text.size());
                if (end > start) {
                    std::string utf8;
                    AppendUtf8(std::string_view(cell.text).substr(start, end - start), utf8);
                    words.push_back({utf8, cell.x * PointsPerMm, cell.y * PointsPerMm,
                                     (cell.x + cell.width) * PointsPerMm, (cell.y + cell.height) * PointsPerMm});
                }
                start = end + 1;
            }
    return words;
}

inline bool Inside(const Word& word, const Word& cell)
{
    constexpr double Slack = 0.5;  // pt
    return word.xMin >= cell.xMin - Slack && word.xMax <= cell.xMax + Slack && word.yMin >= cell.yMin - Slack &&
           word.yMax <= cell.yMax + Slack;
}

// The words of a PDF, page by page, in the order pdftotext reads them: what a reader of any
// edition's sheet finds on it.
inline std::vector<std::vector<std::string>> PdfWordTexts(const std::string& pdf)
{
    std::vector<std::vector<std::string>> texts;
    for (const PdfPage& page : PdfWords(pdf)) {
        texts.emplace_back();
        for (const Word& word : page.words)
            texts.back().push_back(word.text);
    }
    return texts;
}

// The PDF at `pdf` shows `sheet` of the cleaned text `symbols`: its pages' sizes, every word of
// every cell within its cell and no other word, and the letters in their boxes only on the solution.
inline void ExpectPdfShowsSheet(const std::string& pdf, const Worksheet& sheet, std::string_view symbols)
{
    const bool solution = sheet.kind == SheetKind::Solution;
    const std::vector<PdfPage> pages = PdfWords(pdf);
    ASSERT_EQ(pages.size(), sheet.pages.size()) << pdf;
    std::vector<std::string> letters(symbols.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // Within half a point: Qt's writer gives a standard paper its size in whole points.
        EXPECT_NEAR(pages[p].width, sheet.size.width * PointsPerMm, 0.5);
        EXPECT_NEAR(pages[p].height, sheet.size.height * PointsPerMm, 0.5);
        // Each word of the PDF is a word of a cell of the description, within the cell.
        std::vector<Word> expected = ExpectedWords(sheet.pages[p]);
        std::vector<bool> found(expected.size(), false);
        int strays = 0;
        for (const Word& word : pages[p].words) {
            std::size_t e = 0;
            while (e < expected.size() && (found[e] || expected[e].text != word.text || !Inside(word, expected[e])))
                ++e;
            if (e == expected.size()) {
                if (++strays <= 5)
                    ADD_FAILURE() << "a word in no cell of its text: " << word.text << " at " << word.xMin << ", "
                                  << word.yMin;
                continue;
            }
            found[e] = true;
            // A word in a letter's box, by its symbol.
            for (const SheetRow& row : sheet.pages[p].rows)
                for (std::size_t c = 1; row.kind == RowKind::Groups && c < row.cells.size(); c += 2)
                    if (const SheetCell& box = row.cells[c];
                        Inside(word, {"", box.x * PointsPerMm, box.y * PointsPerMm, (box.x + box.width) * PointsPerMm,
                                      (box.y + box.height) * PointsPerMm}))
                        letters[row.firstSymbol + c / 2] += word.text;
        }
        EXPECT_EQ(strays, 0);
        for (std::size_t e = 0; e < expected.size(); ++e)
            EXPECT_TRUE(found[e]) << "not in the PDF: " << expected[e].text << " at " << expected[e].xMin << ", "
                                  << expected[e].yMin;
    }
    // The heading, the table's rows, the groups and the page numbers are the cells' words
    // above; the letters stand in their boxes only on the solution.
    for (std::size_t i = 0; i < symbols.size(); ++i)
        EXPECT_EQ(letters[i], solution && symbols[i] != ' ' ? std::string(1, symbols[i]) : "") << "symbol " << i;
    ASSERT_GE(pages[0].words.size(), 3u);
    EXPECT_EQ(pages[0].words[0].text + " " + pages[0].words[1].text + " " + pages[0].words[2].text,
              solution ? "NUVIK-Codierung – Lösung" : "NUVIK-Codierung – Arbeitsblatt");
}

}  // namespace nuvik::testing
