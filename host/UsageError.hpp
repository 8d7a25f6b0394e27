#ifndef DREVIK_HOST_USAGEERROR_HPP
#define DREVIK_HOST_USAGEERROR_HPP

#include <stdexcept>

namespace Drevik::Host {

// A command line that cannot be run; the message is one line for the user.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Drevik::Host

#endif
