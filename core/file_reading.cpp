// Whole files read with POSIX calls, so that a pipe or device given as a file is refused, not waited on.
#include "core/file_reading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvik {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string ReasonOf(int error)
{
    switch (error) {
    case ENOENT: return "Datei nicht gefunden";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "ist ein Verzeichnis";
    case ENOTDIR: return "ein Teil des Pfades ist kein Verzeichnis";
    case ENAMETOOLONG: return "Dateiname zu lang";
    case ELOOP: return "zu viele symbolische Verkn\xC3\xBCpfungen";
    case ENOMEM: return "nicht genug Speicher";
    case EIO: return "Ein-/Ausgabefehler";
    case ENOSPC: return "kein Platz mehr auf dem Ger\xC3\xA4t";
    case EFBIG: return "Datei zu gro\xC3\x9F";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    default: return std::strerror(error);
    }
}

std::string ReadWholeFile(const std::string& path)
{
    // Not blocking: opening a pipe would otherwise wait for a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        throw FileError(path, ReasonOf(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw FileError(path, ReasonOf(errno));
    if (S_ISDIR(info.st_mode))
        throw FileError(path, ReasonOf(EISDIR));
    if (!S_ISREG(info.st_mode))
        throw FileError(path, "keine gew\xC3\xB6hnliche Datei");
    std::string bytes;
    try {
        // Room for the CR that a text of LF line breaks gains per line, so that it grows in place.
        const auto size = static_cast<std::size_t>(info.st_size);
        bytes.reserve(size + size / 32 + 64);
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        throw FileError(path, ReasonOf(ENOMEM));
    }
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(done + 64 * 1024);  // the file grew since fstat
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(path, ReasonOf(errno));
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace nuvik
