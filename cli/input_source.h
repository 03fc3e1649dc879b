// Reading a command's input: a file or standard input, checked whole before anything is written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/ordered_pieces.h"

namespace nuvik::cli {

// A failure that ends the command: the message for standard error, and the exit code.
struct CommandError : std::runtime_error {
    CommandError(const std::string& message, int code) : std::runtime_error(message), exitCode(code) {}
    int exitCode;
};

enum class Encoding { Utf8, Cp1252 };

// The sizes that reading the input goes by. nuvik keeps the defaults; a test
// may choose small ones, to reach every boundary with a small input.
struct InputLimits {
    std::size_t pieceSize = 256 * 1024;           // read at a time, and handed over as a piece
    std::size_t memoryLimit = 8 * 1024 * 1024;    // standard input kept in memory up to this
    std::uint64_t halvesFrom = 16 * 1024 * 1024;  // a larger file is checked in two halves at once
};

// The input, read in pieces of a few hundred KB. A command first lets it
// check the whole input (so that bad input writes nothing), then reads it
// again to do its work. A file is read twice; standard input that is not a
// file is kept in memory up to a few MB, beyond that in a temporary file.
// The input starts where the file stands when it is opened: standard input
// may be a file that was read in part before, and offsets count from there.
class InputSource {
public:
    // `path` empty or "-": standard input.
    static InputSource Open(const std::string& path, const InputLimits& limits = {});
    InputSource(InputSource&&) noexcept;
    ~InputSource();

    using Piece = std::function<void(std::string_view)>;

    // Reads the raw bytes from the start, piece by piece.
    void ForEachRawPiece(const Piece& piece);

    // Checks the whole input as `encoding`; throws CommandError naming the
    // byte offset of the first invalid UTF-8 sequence.
    void Check(Encoding encoding);

    // Reads the input from the start as Windows-1252 pieces (decoded from
    // UTF-8 when `encoding` says so). The input must have been checked.
    void ForEachPiece(Encoding encoding, const Piece& piece);

    // A piece of the raw bytes as ForEachRawPieceOnTwoThreads hands it over.
    struct RawPiece {
        std::string_view bytes;
        char before;           // the byte in front of the piece, 0 at the start
        std::uint64_t offset;  // of the piece's first byte in the input
        int lane;              // 0 or 1: the thread's own, for its buffers
        Turn& turn;            // the piece's turn to write (cli/ordered_pieces.h)
    };

    // Reads the raw bytes from the start in pieces of a few hundred KB and
    // calls work(piece) for each on either of two threads at once. A file
    // is read by both threads at once, each into its own buffer. The input
    // must have been checked, or be a file.
    void ForEachRawPieceOnTwoThreads(const std::function<void(const RawPiece&)>& work);

    // The whole input as Windows-1252, with every line break as CR LF, as
    // the window's text box holds a text (for the runs that show each step).
    std::string ReadAll(Encoding encoding);

private:
    InputSource(std::string name, const InputLimits& limits) : name_(std::move(name)), limits_(limits) {}
    void ReadSmallFile(std::size_t size);
    // ForEachRawPiece, stopped early when `piece` returns false.
    void ReadRawPieces(const std::function<bool(std::string_view)>& piece);
    CommandError InvalidUtf8(std::uint64_t offset, const char* detail = "") const;

    std::string name_;  // for messages
    InputLimits limits_;
    int fd_ = -1;
    bool ownsFd_ = false;
    bool seekable_ = false;
    std::uint64_t start_ = 0;  // where a file's input begins: standard input may have been read in part
    std::string memory_;       // standard input, while it fits
    std::FILE* spill_ = nullptr;
    bool fullyBuffered_ = false;
};

}  // namespace nuvik::cli
