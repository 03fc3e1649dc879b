// Buffered writing to standard output, in UTF-8 or as raw Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

#include "input_source.h"

namespace nuvik::cli {

class OutputSink {
public:
    explicit OutputSink(Encoding encoding) : encoding_(encoding) { buffer_.reserve(Capacity); }
    ~OutputSink();  // writes what is left; call Flush() first to see errors

    // A text of the system (Windows-1252), converted as the output's encoding says.
    void Text(std::string_view cp1252);
    // Plain ASCII, written as it is.
    void Ascii(std::string_view ascii) { Append(ascii); }
    void Ascii(char c);
    // Gives direct access to the buffer for a producer that appends to it.
    std::string& Buffer() { return buffer_; }
    void MaybeFlush()
    {
        if (buffer_.size() >= Capacity)
            Flush();
    }
    void Flush();

private:
    static constexpr std::size_t Capacity = 1 << 20;
    void Append(std::string_view bytes);

    Encoding encoding_;
    std::string buffer_;
};

}  // namespace nuvik::cli
