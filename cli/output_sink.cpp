// Standard output, written in large pieces.
#include "cli/output_sink.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "core/file_reading.h"
#include "core/utf8.h"

namespace nuvik::cli {

// Gathers output in a buffer and passes it to standard output once a full Capacity has collected,
// on Flush, or when the next request does not fit. Text converts first if the output is UTF-8;
// large pieces given to Bytes skip the buffer.
OutputSink::~OutputSink()
{
    try {
        Flush();
    } catch (...) {
        // Flush() was called before to report errors; nothing more can be done here.
    }
}

void OutputSink::Text(std::string_view cp1252)
{
    if (encoding_ != Encoding::Utf8) {
        Append(cp1252);
        return;
    }
    scratch_.clear();
    AppendUtf8(cp1252, scratch_);
    Append(scratch_);
}

void OutputSink::Ascii(char c) { Append(std::string_view(&c, 1)); }

void OutputSink::Append(std::string_view bytes)
{
    if (bytes.empty())
        return;  // an empty view may have no data to copy from
    char* room = Room(bytes.size());
    std::memcpy(room, bytes.data(), bytes.size());
    Commit(room + bytes.size());
}

char* OutputSink::Room(std::size_t n)
{
    if (used_ + n > capacity_) {
        Flush();
        // The buffer is empty after the flush, so it can be replaced without losing bytes.
        if (n > capacity_) {
            buffer_.reset(new char[n]);
            capacity_ = n;
        }
    }
    return buffer_.get() + used_;
}

void OutputSink::Commit(const char* end)
{
    used_ = static_cast<std::size_t>(end - buffer_.get());
    if (used_ >= Capacity)
        Flush();
}

void OutputSink::Bytes(std::string_view bytes)
{
    if (bytes.size() < Capacity / 8) {
        Append(bytes);
        return;
    }
    // What is buffered came earlier and must go out before this piece.
    Flush();
    WriteOut(bytes);
}

void OutputSink::Flush()
{
    const std::size_t used = used_;
    // Reset before writing: if WriteOut throws, the destructor's Flush finds nothing left and does
    // not send the same bytes twice.
    used_ = 0;
    WriteOut({buffer_.get(), used});
}

void OutputSink::WriteOut(std::string_view bytes)
{
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CommandError{"Standardausgabe: " + ReasonOf(errno), 1};
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace nuvik::cli
