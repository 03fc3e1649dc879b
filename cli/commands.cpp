// clean, count, encode, group, decode, map, stats and table.
#include "cli/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/bit_encoder.h"
#include "core/five_groups.h"
#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/symbol_alphabet.h"
#include "core/symbol_origin.h"
#include "core/symbol_tally.h"
#include "core/utf8.h"

#include "cli/code_reading.h"
#include "cli/code_statistics.h"
#include "cli/output_sink.h"

namespace nuvik::cli {
namespace {

// Writes what a raw piece of the input cleans to, or the code of that.
using RawWriter = char* (*)(std::string_view raw, char before, char* out);

char* CleanedOfCp1252(std::string_view raw, char, char* out) { return WriteCleaned(raw, out); }
char* CleanedOfUtf8(std::string_view raw, char before, char* out) { return WriteCleanedUtf8(raw, before, out); }
char* CodesOfCp1252(std::string_view raw, char, char* out) { return WriteCodesOfCleaned(raw, out); }
char* CodesOfUtf8(std::string_view raw, char before, char* out) { return WriteCodesOfCleanedUtf8(raw, before, out); }

// A piece is cleaned or encoded in blocks of this many bytes.
constexpr std::size_t Block = 16 * 1024;

// Calls write(block, before) for each block of a piece.
template <class Write>
void ForEachBlock(std::string_view piece, char before, Write write)
{
    for (std::size_t at = 0; at < piece.size(); at += Block) {
        write(piece.substr(at, Block), before);
        before = piece[std::min(piece.size(), at + Block) - 1];
    }
}

// What one thread writes for its piece, kept until the piece's turn; when it
// is full, written out early, which waits for the turn. Left uninitialised:
// a page is touched only when written. It starts small, in the heap: a map
// of fresh memory costs more than a small input's whole work.
class LaneOutput {
public:
    static constexpr std::size_t Capacity = 2 << 20;
    static constexpr std::size_t Start = 64 << 10;

    // `first`, if given, drops the blank in front of the output's first group.
    explicit LaneOutput(bool* first = nullptr) : first_(first) {}

    // Room for n bytes, at most Capacity.
    char* Room(std::size_t n, Turn& turn, OutputSink& out)
    {
        if (used_ + n > size_) {
            if (size_ < Capacity) {
                // Grows once, to its full size, keeping what it holds.
                const std::size_t size = n <= Start && used_ == 0 && size_ == 0 ? Start : Capacity;
                std::unique_ptr<char[]> bytes(new char[size]);
                if (used_ > 0)
                    std::memcpy(bytes.get(), bytes_.get(), used_);
                bytes_ = std::move(bytes);
                size_ = size;
            }
            if (used_ + n > size_)
                HandOver(turn, out);
        }
        return bytes_.get() + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - bytes_.get()); }

    void HandOver(Turn& turn, OutputSink& out)
    {
        turn.Wait();
        std::string_view made(bytes_.get(), used_);
        if (first_ && *first_ && !made.empty()) {
            made.remove_prefix(1);
            *first_ = false;
        }
        out.Bytes(made);
        used_ = 0;
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
    bool* first_;
};

// Cleans or encodes the input (as `write` says) on two threads, and writes
// the result in the input's order.
void WriteOnTwoThreads(InputSource& input, OutputSink& out, RawWriter write, std::size_t (*bound)(std::size_t))
{
    LaneOutput lanes[2];
    input.ForEachRawPieceOnTwoThreads([&](const InputSource::RawPiece& piece) {
        LaneOutput& made = lanes[piece.lane];
        ForEachBlock(piece.bytes, piece.before, [&](std::string_view block, char before) {
            made.Commit(write(block, before, made.Room(bound(block.size()), piece.turn, out)));
        });
        made.HandOver(piece.turn, out);
    });
}

constexpr std::size_t CleanedBound(std::size_t n) { return CleanedSizeBound(n); }
constexpr std::size_t CodesBound(std::size_t n) { return CodesOfCleanedSizeBound(n); }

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
    const RawWriter write = options.encoding == Encoding::Utf8 ? CleanedOfUtf8 : CleanedOfCp1252;
    // Each thread counts its own pieces.
    SymbolCounters lanes[2]{};
    std::unique_ptr<char[]> cleaned[2] = {std::unique_ptr<char[]>(new char[CleanedSizeBound(Block)]),
                                          std::unique_ptr<char[]>(new char[CleanedSizeBound(Block)])};
    input.ForEachRawPieceOnTwoThreads([&](const InputSource::RawPiece& piece) {
        ForEachBlock(piece.bytes, piece.before, [&](std::string_view block, char before) {
            char* start = cleaned[piece.lane].get();
            AddSymbolCounts({start, static_cast<std::size_t>(write(block, before, start) - start)}, lanes[piece.lane]);
        });
    });
    SymbolCounters counts{};
    for (std::size_t slot = 0; slot < counts.size(); ++slot)
        counts[slot] = lanes[0][slot] + lanes[1][slot];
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
    WriteOnTwoThreads(input, out, options.encoding == Encoding::Utf8 ? CleanedOfUtf8 : CleanedOfCp1252, CleanedBound);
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
    const RawWriter write = options.encoding == Encoding::Utf8 ? CodesOfUtf8 : CodesOfCp1252;
    if (!options.groups) {
        WriteOnTwoThreads(input, out, write, CodesBound);
    } else {
        // Each block's code grouped as if some came before it: a blank in
        // front, which the first group of all goes without.
        bool first = true;
        LaneOutput lanes[2] = {LaneOutput(&first), LaneOutput(&first)};
        std::string code[2], grouped[2];
        input.ForEachRawPieceOnTwoThreads([&](const InputSource::RawPiece& piece) {
            const int lane = piece.lane;
            ForEachBlock(piece.bytes, piece.before, [&](std::string_view block, char before) {
                code[lane].resize(CodesOfCleanedSizeBound(block.size()));
                char* start = code[lane].data();
                const auto size = static_cast<std::size_t>(write(block, before, start) - start);
                grouped[lane].clear();
                AppendGroupedInFives({start, size}, 5, grouped[lane]);
                if (grouped[lane].empty())
                    return;  // a block with no symbol: no room is asked for
                char* room = lanes[lane].Room(grouped[lane].size(), piece.turn, out);
                std::memcpy(room, grouped[lane].data(), grouped[lane].size());
                lanes[lane].Commit(room + grouped[lane].size());
            });
            lanes[lane].HandOver(piece.turn, out);
        });
    }
    out.Ascii('\n');
    out.Flush();
}

void RunGroup(const Options& options) { RunCode(options, CodeOutput::Group); }

void RunDecode(const Options& options) { RunCode(options, CodeOutput::Decode); }

namespace {

// A character of the text for a field of map's output: UTF-8, with \, tab and line breaks escaped.
std::string MapField(std::string_view cp1252)
{
    std::string utf8;
    for (const char c : cp1252) {
        const char* escaped = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : nullptr;
        if (escaped != nullptr)
            utf8 += escaped;
        else
            AppendUtf8(std::string_view(&c, 1), utf8);
    }
    return utf8;
}

std::string JsonUtf8(std::string_view cp1252)
{
    std::string s = "\"";
    for (const char c : cp1252) {
        if (c == '"' || c == '\\')
            (s += '\\') += c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            s += escaped;
        } else
            AppendUtf8(std::string_view(&c, 1), s);
    }
    return s + '"';
}

}  // namespace

void RunMap(const Options& options)
{
    InputSource input = CheckedInput(options);
    const std::string text = input.ReadAll(options.encoding);
    const SymbolOrigin origin(text);
    OutputSink out(Encoding::Utf8);
    if (options.json)
        out.Ascii("[\n");
    else
        out.Ascii("Zeichen\tPosition\tHerkunft\tSymbol\tZeile\tBin\xC3\xA4r\tDanach weggelassen\n");
    std::string cleaned;
    for (std::size_t symbol = 0; symbol < origin.SymbolCount(); ++symbol) {
        const SymbolOrigin::Source source = origin.SourceOf(symbol);
        cleaned.clear();
        AppendCleaned(std::string_view(text).substr(source.pos, 1), cleaned);
        const int slot = SlotOfChar(static_cast<unsigned char>(cleaned[source.letter]));
        std::string_view dropped;
        if (source.letter + 1 == source.letters) {
            const auto [from, to] = origin.DroppedAfter(symbol);
            dropped = std::string_view(text).substr(from, to - from);
        }
        const std::string_view from = std::string_view(text).substr(source.pos, 1);
        if (options.json)
            out.Ascii(
                "  {\"symbol_index\": " + std::to_string(symbol + 1) + ", \"position\": " + std::to_string(source.pos) +
                ", \"from\": " + JsonUtf8(from) + ", \"symbol\": " + JsonString(std::string(1, CharOfSlot(slot))) +
                ", \"label\": " + JsonString(LabelOfSlot(slot)) + ", \"row\": " + std::to_string(RowOfSlot(slot)) +
                ", \"code\": " + JsonString(CodeOfSlot(slot)) + ", \"dropped_after\": " + JsonUtf8(dropped) +
                (symbol + 1 < origin.SymbolCount() ? "},\n" : "}\n"));
        else
            out.Ascii(std::to_string(symbol + 1) + '\t' + std::to_string(source.pos) + '\t' + MapField(from) + '\t' +
                      std::string(LabelOfSlot(slot)) + '\t' + std::to_string(RowOfSlot(slot)) + '\t' +
                      std::string(CodeOfSlot(slot)) + '\t' + MapField(dropped) + '\n');
    }
    if (options.json)
        out.Ascii("]\n");
    out.Flush();
}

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
