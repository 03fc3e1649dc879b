// Standard output, written in large pieces.
#include "output_sink.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "utf8.h"

namespace nuvik::cli {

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
    if (encoding_ == Encoding::Utf8)
        AppendUtf8(cp1252, buffer_);
    else
        buffer_.append(cp1252);
    MaybeFlush();
}

void OutputSink::Ascii(char c)
{
    buffer_ += c;
    MaybeFlush();
}

void OutputSink::Append(std::string_view bytes)
{
    buffer_.append(bytes);
    MaybeFlush();
}

void OutputSink::Flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            buffer_.clear();
            throw CommandError{std::string("Standardausgabe: ") + std::strerror(errno), 1};
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

}  // namespace nuvik::cli
