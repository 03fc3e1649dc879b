// Buffered writing to standard output, in UTF-8 or as raw Windows-1252 bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/input_source.h"

namespace nuvik::cli {

class OutputSink {
public:
    explicit OutputSink(Encoding encoding) : encoding_(encoding), buffer_(new char[Capacity]), capacity_(Capacity) {}
    ~OutputSink();  // writes what is left; call Flush() first to see errors

    // A text of the system (Windows-1252), converted as the output's encoding says.
    void Text(std::string_view cp1252);
    // Plain ASCII, written as it is.
    void Ascii(std::string_view ascii) { Append(ascii); }
    // The same for bytes made elsewhere: a large piece goes out as it lies, not through the buffer.
    void Bytes(std::string_view bytes);
    void Ascii(char c);
    // Room for `n` bytes at the end of the buffer, for a producer that writes
    // there and then commits the end of what it wrote.
    char* Room(std::size_t n);
    void Commit(const char* end);
    void Flush();

private:
    static constexpr std::size_t Capacity = 1 << 20;
    void Append(std::string_view bytes);
    void WriteOut(std::string_view bytes);

    Encoding encoding_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    std::string scratch_;  // for conversions
};

}  // namespace nuvik::cli
