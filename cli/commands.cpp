// clean, count, encode, group, decode, stats and table.
#include "cli/commands.h"

#include <cmath>
#include <cstdio>

#include "core/bit_encoder.h"
#include "core/five_groups.h"
#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/symbol_alphabet.h"
#include "core/symbol_tally.h"
#include "core/utf8.h"

#include "cli/code_reading.h"
#include "cli/code_statistics.h"
#include "cli/output_sink.h"

namespace nuvik::cli {
namespace {

// The input is cleaned and encoded in blocks of this many bytes, straight into the output buffer.
constexpr std::size_t Block = 16 * 1024;

// Runs `write` (WriteCleaned or WriteCodesOfCleaned) over a piece in blocks,
// straight into the output buffer; `bound` tells the room a block needs.
template <class Write, class Bound>
void WriteInBlocks(OutputSink& out, std::string_view piece, Write write, Bound bound)
{
    for (std::size_t at = 0; at < piece.size(); at += Block) {
        const std::string_view block = piece.substr(at, Block);
        out.Commit(write(block, out.Room(bound(block.size()))));
    }
}

// Opens the input and checks it whole, so that bad input writes nothing.
InputSource CheckedInput(const Options& options)
{
    InputSource input = InputSource::Open(options.file);
    input.Check(options.encoding);
    return input;
}

// One line of a step listing: the text with \, CR and LF escaped.
void StepLine(OutputSink& out, const TextView& text)
{
    for (std::string_view piece : {text.head, text.tail}) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c != '\\' && c != '\r' && c != '\n')
                continue;
            out.Text(piece.substr(start, i - start));
            out.Ascii(c == '\\' ? "\\\\" : c == '\r' ? "\\r" : "\\n");
            start = i + 1;
        }
        out.Text(piece.substr(start));
    }
    out.Ascii('\n');
}

SymbolCounters CountOf(const Options& options)
{
    InputSource input = CheckedInput(options);
    SymbolCounters counts{};
    std::string cleaned;
    input.ForEachPiece(options.encoding, [&](std::string_view piece) {
        cleaned.clear();
        AppendCleaned(piece, cleaned);
        AddSymbolCounts(cleaned, counts);
    });
    return counts;
}

std::string JsonString(std::string_view ascii)
{
    std::string s = "\"";
    for (char c : ascii) {
        if (c == '"' || c == '\\')
            s += '\\';
        s += c;
    }
    return s + '"';
}

std::string CsvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void WriteTable(OutputSink& out, const SymbolCounters* counts, TableFormat format)
{
    char line[128];
    switch (format) {
    case TableFormat::Text:
        out.Ascii(counts ? "Index  Zeichen  Anzahl      Binär\n" : "Index  Zeichen  Binär\n");
        for (int slot = 0; slot < SymbolCount; ++slot) {
            const std::string label(LabelOfSlot(slot));
            if (counts)
                std::snprintf(line, sizeof line, "%-6d %-8s %-11s %s\n", RowOfSlot(slot), label.c_str(),
                              CountTextOfRow(*counts, RowOfSlot(slot)).c_str(), std::string(CodeOfSlot(slot)).c_str());
            else
                std::snprintf(line, sizeof line, "%-6d %-8s %s\n", RowOfSlot(slot), label.c_str(),
                              std::string(CodeOfSlot(slot)).c_str());
            out.Ascii(line);
        }
        break;
    case TableFormat::Csv:
        out.Ascii(counts ? "Index,Zeichen,Anzahl,Binär\n" : "Index,Zeichen,Binär\n");
        for (int slot = 0; slot < SymbolCount; ++slot) {
            std::string row = std::to_string(RowOfSlot(slot)) + ',' + CsvField(LabelOfSlot(slot)) + ',';
            if (counts)
                row += CountTextOfRow(*counts, RowOfSlot(slot)) + ',';
            out.Ascii(row + std::string(CodeOfSlot(slot)) + '\n');
        }
        break;
    case TableFormat::Json:
        out.Ascii("[\n");
        for (int slot = 0; slot < SymbolCount; ++slot) {
            std::string row = "  {\"index\": " + std::to_string(RowOfSlot(slot)) +
                              ", \"symbol\": " + JsonString(std::string(1, CharOfSlot(slot))) +
                              ", \"label\": " + JsonString(LabelOfSlot(slot));
            if (counts)
                row += ", \"count\": " + CountTextOfRow(*counts, RowOfSlot(slot));
            row += ", \"code\": " + JsonString(CodeOfSlot(slot)) + (slot + 1 < SymbolCount ? "},\n" : "}\n");
            out.Ascii(row);
        }
        out.Ascii("]\n");
        break;
    }
}

// Checks a code in the input: only 0, 1, blanks, tabs and line breaks, and
// with `whole` a number of bits that is a multiple of five. The fast check
// only says yes or no; for a no, the exact reading finds the place.
void CheckCode(InputSource& input, const Options& options, bool whole)
{
    const SimdLevel level = ActiveSimdLevel();
    BomSkipper bom(options.encoding == Encoding::Utf8);
    std::uint64_t bits = 0;
    bool valid = true;
    input.ForEachRawPiece(
        [&](std::string_view raw) { valid = valid && bom.Skip(raw) && CheckCodeBytes(raw, bits, level); });
    if (valid && bom.Complete() && !(whole && bits % 5 != 0))
        return;
    input.Check(options.encoding);  // invalid UTF-8 is named first, as for every command
    CodePlaces places(options.encoding);
    input.ForEachRawPiece([&](std::string_view raw) { places.Read(raw); });
    places.Finish(whole);
}

// decode and group: the checked code, read as raw bytes, written as text or in groups of five.
void RunCode(const Options& options, CodeOutput output)
{
    InputSource input = InputSource::Open(options.file);
    CheckCode(input, options, output == CodeOutput::Decode);
    const SimdLevel level = ActiveSimdLevel();
    OutputSink out(Encoding::Utf8);
    BomSkipper bom(options.encoding == Encoding::Utf8);
    CodeState state;
    input.ForEachRawPiece([&](std::string_view raw) {
        bom.Skip(raw);
        out.Commit(WriteCode(raw, state, output, out.Room(CodeOutputBound(raw.size())), level));
    });
    out.Commit(FinishCode(state, output, out.Room(8)));
    out.Ascii('\n');
    out.Flush();
}

std::string Decimal(double value, int digits, bool germanComma)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string s = text;
    if (germanComma)
        for (char& c : s)
            if (c == '.')
                c = ',';
    return s;
}

}  // namespace

void RunClean(const Options& options)
{
    InputSource input = CheckedInput(options);
    OutputSink out(options.encoding);
    if (options.steps) {
        std::string text = input.ReadAll(options.encoding);
        const bool noSteps = text.empty();
        CleanText(text, [&](const CleanStep& step) { StepLine(out, step.text); });
        if (noSteps)
            out.Ascii('\n');  // no step: the empty output ends in its line break too
        out.Flush();
        return;
    }
    input.ForEachPiece(options.encoding,
                       [&](std::string_view piece) { WriteInBlocks(out, piece, WriteCleaned, CleanedSizeBound); });
    out.Ascii('\n');
    out.Flush();
}

void RunCount(const Options& options)
{
    const SymbolCounters counts = CountOf(options);
    OutputSink out(Encoding::Utf8);
    WriteTable(out, &counts, options.format);
    out.Flush();
}

void RunTable(const Options& options)
{
    OutputSink out(Encoding::Utf8);
    WriteTable(out, nullptr, options.format);
    out.Flush();
}

void RunEncode(const Options& options)
{
    InputSource input = CheckedInput(options);
    OutputSink out(Encoding::Utf8);
    if (options.steps) {
        std::string text = input.ReadAll(options.encoding);
        CleanText(text, nullptr);
        std::string code;
        EncodeText(text, text.size(), code, [&](const EncodeStep& step) {
            out.Ascii(step.code);
            out.Ascii('\n');
        });
        if (text.empty())
            out.Ascii('\n');  // no position: the empty output ends in its line break too
        out.Flush();
        return;
    }
    std::string code;
    std::string grouped;
    std::uint64_t codeLength = 0;
    input.ForEachPiece(options.encoding, [&](std::string_view piece) {
        if (options.groups) {
            code.clear();
            AppendCodesOfCleaned(piece, code);
            grouped.clear();
            AppendGroupedInFives(code, codeLength, grouped);
            out.Ascii(grouped);
            codeLength += code.size();
            return;
        }
        WriteInBlocks(out, piece, WriteCodesOfCleaned, CodesOfCleanedSizeBound);
    });
    out.Ascii('\n');
    out.Flush();
}

void RunGroup(const Options& options) { RunCode(options, CodeOutput::Group); }

void RunDecode(const Options& options) { RunCode(options, CodeOutput::Decode); }

void RunStats(const Options& options)
{
    const SymbolCounters counts = CountOf(options);
    const CodeStatistics s = StatisticsOf(counts);
    OutputSink out(Encoding::Utf8);
    if (options.json) {
        out.Ascii("{\"symbols\": " + std::to_string(s.symbols) + ", \"bits\": " + std::to_string(s.bits) +
                  ", \"entropy\": " + Decimal(s.entropy, 6, false) +
                  ", \"huffman_length\": " + Decimal(s.huffmanLength, 6, false) +
                  ", \"redundancy_to_entropy\": " + Decimal(s.redundancyToEntropy, 6, false) +
                  ", \"redundancy_to_huffman\": " + Decimal(s.redundancyToHuffman, 6, false) + "}\n");
    } else {
        const auto percent = [](double r) { return Decimal(100 * r / 5, 2, true) + " %"; };
        out.Ascii("Zeichen:                  " + std::to_string(s.symbols) + "\n");
        out.Ascii("Bits (5 je Zeichen):      " + std::to_string(s.bits) + "\n");
        out.Ascii("Entropie:                 " + Decimal(s.entropy, 4, true) + " Bit/Zeichen\n");
        out.Ascii("Huffman-Code, Mittel:     " + Decimal(s.huffmanLength, 4, true) + " Bit/Zeichen\n");
        if (s.symbols > 0) {
            out.Ascii("Redundanz zur Entropie:   " + Decimal(s.redundancyToEntropy, 4, true) + " Bit/Zeichen (" +
                      percent(s.redundancyToEntropy) + ")\n");
            out.Ascii("Redundanz zum Huffman:    " + Decimal(s.redundancyToHuffman, 4, true) + " Bit/Zeichen (" +
                      percent(s.redundancyToHuffman) + ")\n");
        }
    }
    out.Flush();
}

}  // namespace nuvik::cli
