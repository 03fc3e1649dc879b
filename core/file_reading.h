// Reading a whole file, with the reason of a failure in German.
#pragma once

#include <stdexcept>
#include <string>

namespace nuvik {

// Why a system call failed, in German, from its errno; the system's own
// text (in the user's language) for a reason not named here.
std::string ReasonOf(int error);

class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), reason_(reason)
    {
    }
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The bytes of a regular file. A folder, a device, a pipe or a file that
// cannot be opened or read is a FileError; a pipe is never waited on.
std::string ReadWholeFile(const std::string& path);

}  // namespace nuvik
