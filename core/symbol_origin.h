// Where each symbol of a cleaned text came from in the text as it was before the clean.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvik {

// How many symbols the cleaning makes of one character: none for one it drops, one for one it
// keeps or raises to a capital, and the length of its word for a digit, an umlaut or ß.
std::size_t SymbolsOfChar(unsigned char c);

// The cleaning turns each character on its own into its symbols, so the text before the clean
// tells where every symbol of the cleaned text came from. The origin keeps that text and, at
// every Stride-th character, how many symbols the characters in front of it made: a symbol's
// source is then found by a binary search and a scan of at most Stride characters, and the
// origin takes the text's own size and 1/512 byte per character more.
class SymbolOrigin {
public:
    static constexpr std::size_t Stride = 4096;

    SymbolOrigin() = default;
    // Of `original`, the text before the clean; may run out of memory.
    explicit SymbolOrigin(std::string original);

    const std::string& Original() const { return original_; }
    std::size_t SymbolCount() const { return count_; }

    // The character of the original that made symbol `symbol` (< SymbolCount()), and which of the
    // symbols it made (0 for the first of `letters`).
    struct Source {
        std::size_t pos = 0;
        std::size_t letter = 0;
        std::size_t letters = 1;
    };
    Source SourceOf(std::size_t symbol) const;
    // The characters of the original that the cleaning dropped between symbol `symbol`'s
    // character and the next one that made a symbol (or the text's end): [first, second).
    std::pair<std::size_t, std::size_t> DroppedAfter(std::size_t symbol) const;
    // The first symbol made by the characters from `pos` on (SymbolCount() past the last).
    std::size_t SymbolAt(std::size_t pos) const;

private:
    std::string original_;
    std::vector<std::size_t> before_;  // before_[k]: the symbols made by original_[0, k * Stride)
    std::size_t count_ = 0;
};

}  // namespace nuvik
