// Files and standard input, read in pieces.
#include "cli/input_source.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/file_reading.h"
#include "core/text_import.h"
#include "core/utf8.h"

#include "cli/ordered_pieces.h"

namespace nuvik::cli {
namespace {

std::string SystemError(const std::string& what) { return what + ": " + ReasonOf(errno); }

// Reads up to `size` bytes, retrying on interruption; 0 at the end.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, const std::string& name)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw CommandError{SystemError(name), 1};
    }
}

// Reads up to `size` bytes at `offset`, as many as there are; fewer only at the end.
std::size_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset, const std::string& name)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CommandError{SystemError(name), 1};
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// The bytes of a file from `start` on, none when it starts at or past the end.
std::uint64_t SizeFrom(const struct stat& info, std::uint64_t start)
{
    const auto size = static_cast<std::uint64_t>(info.st_size);
    return size > start ? size - start : 0;
}

}  // namespace

InputSource InputSource::Open(const std::string& path, const InputLimits& limits)
{
    const bool stdinput = path.empty() || path == "-";
    InputSource source(stdinput ? "Standardeingabe" : path, limits);
    if (stdinput) {
        source.fd_ = STDIN_FILENO;
    } else {
        source.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (source.fd_ < 0)
            throw CommandError{SystemError(path), 1};
        source.ownsFd_ = true;
    }
    struct stat info {};
    const bool known = ::fstat(source.fd_, &info) == 0;
    if (known && S_ISDIR(info.st_mode))
        throw CommandError{path + ": ist ein Verzeichnis", 1};
    // Standard input may be a file that was read in part before: the input is what follows.
    const off_t start = known && S_ISREG(info.st_mode) ? ::lseek(source.fd_, 0, SEEK_CUR) : -1;
    source.seekable_ = start >= 0;
    if (!source.seekable_)
        return source;
    source.start_ = static_cast<std::uint64_t>(start);
    // A file smaller than a piece is read once, whole, and then worked on in memory.
    const std::uint64_t size = SizeFrom(info, source.start_);
    if (size < source.limits_.pieceSize)
        source.ReadSmallFile(static_cast<std::size_t>(size));
    return source;
}

void InputSource::ReadSmallFile(std::size_t size)
{
    // One byte more than the file had, to see its end in the same read.
    memory_.resize(size + 1);
    std::size_t got = 0;
    for (std::size_t n;
         got < memory_.size() && (n = ReadSome(fd_, memory_.data() + got, memory_.size() - got, name_)) > 0;)
        got += n;
    if (got <= size) {
        memory_.resize(got);
        fullyBuffered_ = true;
        return;
    }
    // It grew since: read it in pieces, like any file.
    memory_.clear();
    memory_.shrink_to_fit();
}

InputSource::InputSource(InputSource&& other) noexcept
    : name_(std::move(other.name_)), limits_(other.limits_), fd_(other.fd_), ownsFd_(other.ownsFd_),
      seekable_(other.seekable_), start_(other.start_), memory_(std::move(other.memory_)), spill_(other.spill_),
      fullyBuffered_(other.fullyBuffered_)
{
    other.ownsFd_ = false;
    other.spill_ = nullptr;
}

InputSource::~InputSource()
{
    if (ownsFd_)
        ::close(fd_);
    if (spill_)
        std::fclose(spill_);
}

void InputSource::ForEachRawPiece(const Piece& piece)
{
    ReadRawPieces([&](std::string_view raw) {
        piece(raw);
        return true;
    });
}

void InputSource::ReadRawPieces(const std::function<bool(std::string_view)>& piece)
{
    if (fullyBuffered_ && spill_ == nullptr) {
        for (std::size_t at = 0; at < memory_.size(); at += limits_.pieceSize)
            if (!piece(std::string_view(memory_).substr(at, limits_.pieceSize)))
                return;
        return;
    }
    // Left uninitialised: a fresh page costs time, and a short read touches few.
    const std::unique_ptr<char[]> storage(new char[limits_.pieceSize]);
    const std::string_view buffer(storage.get(), limits_.pieceSize);
    if (fullyBuffered_) {
        std::rewind(spill_);
        std::size_t n;
        while ((n = std::fread(storage.get(), 1, buffer.size(), spill_)) > 0)
            if (!piece({buffer.data(), n}))
                return;
        if (std::ferror(spill_))
            throw CommandError{"Zwischendatei nicht lesbar", 1};
        return;
    }
    if (seekable_) {
        if (::lseek(fd_, static_cast<off_t>(start_), SEEK_SET) < 0)
            throw CommandError{SystemError(name_), 1};
        std::size_t n;
        while ((n = ReadSome(fd_, storage.get(), buffer.size(), name_)) > 0)
            if (!piece({buffer.data(), n}))
                return;
        return;
    }
    // A pipe can be read once: keep what comes for the next reading.
    std::size_t n;
    while ((n = ReadSome(fd_, storage.get(), buffer.size(), name_)) > 0) {
        const std::string_view got(buffer.data(), n);
        if (spill_ == nullptr && memory_.size() + n <= limits_.memoryLimit) {
            memory_.append(got);
        } else {
            if (spill_ == nullptr) {
                spill_ = std::tmpfile();
                if (spill_ == nullptr || std::fwrite(memory_.data(), 1, memory_.size(), spill_) != memory_.size())
                    throw CommandError{SystemError("Zwischendatei"), 1};
                memory_.clear();
                memory_.shrink_to_fit();
            }
            if (std::fwrite(got.data(), 1, got.size(), spill_) != got.size())
                throw CommandError{SystemError("Zwischendatei"), 1};
        }
        if (!piece(got))
            return;  // not all kept: the input can't be read again
    }
    fullyBuffered_ = true;
}

void InputSource::ForEachRawPieceOnTwoThreads(const std::function<void(const RawPiece&)>& work)
{
    if (fullyBuffered_ && spill_ == nullptr) {
        const std::string_view all(memory_);
        const std::size_t pieceSize = limits_.pieceSize;
        InOrderOnTwoThreads((all.size() + pieceSize - 1) / pieceSize, [&](std::size_t i, int lane, Turn& turn) {
            const std::size_t at = i * pieceSize;
            work({all.substr(at, pieceSize), at == 0 ? '\0' : all[at - 1], at, lane, turn});
        });
        return;
    }
    int fd = fd_;
    std::uint64_t start = start_;
    if (fullyBuffered_) {
        if (std::fflush(spill_) != 0)
            throw CommandError{SystemError("Zwischendatei"), 1};
        fd = ::fileno(spill_);
        start = 0;
    } else if (!seekable_) {
        // Not read before: one piece after the other.
        char before = 0;
        std::uint64_t offset = 0;
        ForEachRawPiece([&](std::string_view raw) {
            InOrderOnTwoThreads(1, [&](std::size_t, int lane, Turn& turn) { work({raw, before, offset, lane, turn}); });
            before = raw.back();
            offset += raw.size();
        });
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw CommandError{SystemError(name_), 1};
    // Each piece is read with the byte in front of it, left uninitialised:
    // a fresh page costs time.
    const std::size_t pieceSize = limits_.pieceSize;
    const std::unique_ptr<char[]> buffers[2] = {std::unique_ptr<char[]>(new char[pieceSize + 1]),
                                                std::unique_ptr<char[]>(new char[pieceSize + 1])};
    const std::uint64_t size = SizeFrom(info, start);
    InOrderOnTwoThreads(static_cast<std::size_t>((size + pieceSize - 1) / pieceSize),
                        [&](std::size_t i, int lane, Turn& turn) {
                            char* buffer = buffers[lane].get();
                            const std::uint64_t at = std::uint64_t{i} * pieceSize;
                            buffer[0] = '\0';
                            const std::size_t got = at == 0 ? 1 + ReadAt(fd, buffer + 1, pieceSize, start, name_)
                                                            : ReadAt(fd, buffer, pieceSize + 1, start + at - 1, name_);
                            work({{buffer + 1, got > 0 ? got - 1 : 0}, buffer[0], at, lane, turn});
                        });
}

namespace {

// Checks bytes [from, to) of a file as UTF-8 that starts and ends at
// character boundaries, read in pieces of `pieceSize`; the offset of the
// first invalid sequence, if any.
std::optional<std::uint64_t> CheckRange(int fd, std::uint64_t from, std::uint64_t to, std::size_t pieceSize,
                                        const std::string& name)
{
    Utf8Decoder decoder;
    const std::unique_ptr<char[]> buffer(new char[pieceSize]);
    for (std::uint64_t at = from; at < to;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(pieceSize, to - at));
        const std::size_t got = ReadAt(fd, buffer.get(), want, at, name);
        if (got == 0)
            break;
        if (const auto bad = decoder.Validate({buffer.get(), got}))
            return from + *bad;
        at += got;
    }
    if (const auto bad = decoder.Finish())
        return from + *bad;
    return std::nullopt;
}

}  // namespace

CommandError InputSource::InvalidUtf8(std::uint64_t offset, const char* detail) const
{
    return CommandError{name_ + ": ungültiges UTF-8 bei Byte " + std::to_string(offset) + detail, 1};
}

void InputSource::Check(Encoding encoding)
{
    // A large file is checked in two halves at once, one on each core.
    struct stat info {};
    if (encoding == Encoding::Utf8 && seekable_ && ::fstat(fd_, &info) == 0 &&
        SizeFrom(info, start_) > limits_.halvesFrom) {
        const auto end = static_cast<std::uint64_t>(info.st_size);
        std::uint64_t middle = start_ + (end - start_) / 2;
        // Move the cut to the start of a character: past at most three continuation bytes.
        for (int i = 0; i < 3; ++i) {
            char b = 0;
            if (ReadAt(fd_, &b, 1, middle, name_) != 1 || (static_cast<unsigned char>(b) & 0xC0) != 0x80)
                break;
            ++middle;
        }
        // The future hands back the second half's result or its failure; if
        // the first half fails, its destructor waits for the second.
        std::future<std::optional<std::uint64_t>> second =
            std::async(std::launch::async, [&] { return CheckRange(fd_, middle, end, limits_.pieceSize, name_); });
        const std::optional<std::uint64_t> firstBad = CheckRange(fd_, start_, middle, limits_.pieceSize, name_);
        const std::optional<std::uint64_t> secondBad = second.get();
        if (const auto bad = firstBad ? firstBad : secondBad)
            throw InvalidUtf8(*bad - start_);  // counted from the input's start
        return;
    }

    // Windows-1252 needs no check: a file is read only for the work, standard input kept for it.
    if (encoding != Encoding::Utf8 && seekable_)
        return;
    Utf8Decoder decoder;
    ForEachRawPiece([&](std::string_view raw) {
        if (encoding != Encoding::Utf8)
            return;
        if (const auto bad = decoder.Validate(raw))
            throw InvalidUtf8(*bad);
    });
    if (encoding == Encoding::Utf8)
        if (const auto bad = decoder.Finish())
            throw InvalidUtf8(*bad, " (unvollständiges Zeichen am Ende)");
}

void InputSource::ForEachPiece(Encoding encoding, const Piece& piece)
{
    // An input that is one piece in memory is decoded here, with no second thread.
    if (fullyBuffered_ && spill_ == nullptr && memory_.size() <= limits_.pieceSize) {
        if (encoding != Encoding::Utf8) {
            piece(memory_);
            return;
        }
        std::string decoded;
        Utf8Decoder().Decode(memory_, decoded);
        piece(decoded);
        return;
    }

    // Reading and decoding run on a second thread, a few pieces ahead of the
    // caller's work on the first: the two cores share the job.
    constexpr std::size_t Ahead = 3;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> ready;   // decoded pieces, in order
    std::vector<std::string> spare;  // buffers to reuse
    bool finished = false;
    bool stop = false;
    const auto finish = [&] {
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    };

    // The future hands back the reader's failure, if any.
    std::future<void> reader = std::async(std::launch::async, [&] {
        Utf8Decoder decoder;
        try {
            ReadRawPieces([&](std::string_view raw) {
                std::string buffer;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop || ready.size() < Ahead; });
                    if (stop)
                        return false;
                    if (!spare.empty()) {
                        buffer = std::move(spare.back());
                        spare.pop_back();
                    }
                }
                buffer.clear();
                if (encoding == Encoding::Utf8)
                    decoder.Decode(raw, buffer);
                else
                    buffer.assign(raw);
                std::lock_guard lock(mutex);
                ready.push_back(std::move(buffer));
                changed.notify_all();
                return true;
            });
        } catch (...) {
            finish();
            throw;
        }
        finish();
    });

    try {
        for (;;) {
            std::string current;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !ready.empty() || finished; });
                if (ready.empty())
                    break;
                current = std::move(ready.front());
                ready.pop_front();
                changed.notify_all();
            }
            piece(current);
            std::lock_guard lock(mutex);
            spare.push_back(std::move(current));
        }
    } catch (...) {
        // The work failed: stop the reader; what it may have failed at no longer matters.
        {
            std::lock_guard lock(mutex);
            stop = true;
            changed.notify_all();
        }
        reader.wait();
        throw;
    }
    reader.get();
}

std::string InputSource::ReadAll(Encoding encoding)
{
    std::string text;
    ForEachPiece(encoding, [&](std::string_view piece) { text.append(piece); });
    MakeCrLf(text);  // once the whole text is there, so a CR LF cut between pieces stays one
    return text;
}

}  // namespace nuvik::cli
