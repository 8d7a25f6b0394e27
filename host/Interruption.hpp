#ifndef DREVIK_HOST_INTERRUPTION_HPP
#define DREVIK_HOST_INTERRUPTION_HPP

#include <stdexcept>

namespace Drevik::Host {

// A program that runs for long catches SIGINT, SIGTERM and SIGHUP: the handler only notes the
// signal, the work in hand stops at its next check (Interrupted unwinds it, so temporary files
// go), and the program then ends by the signal as if it had not been caught.
class Interrupted : public std::runtime_error {
public:
    explicit Interrupted(int signal) : std::runtime_error("interrupted"), signal(signal) {}
    const int signal;
};

// Installs the handlers, without restarting interrupted system calls, so that a write that
// waits on a reader returns to be checked.
void catchInterruptions();
// The signal noted, or 0.
int interruptingSignal();
// Throws Interrupted once a signal was noted.
void stopIfInterrupted();
// Puts back the signal's default action and raises it.
[[noreturn]] void endBySignal(int signal);

}  // namespace Drevik::Host

#endif
