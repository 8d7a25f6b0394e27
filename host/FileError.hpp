#ifndef DREVIK_HOST_FILEERROR_HPP
#define DREVIK_HOST_FILEERROR_HPP

#include <stdexcept>
#include <string>

namespace Drevik::Host {

// A file the host reads is unusable or one it writes could not be made. The message is one
// line fit to show the user as it stands.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Drevik::Host

#endif
