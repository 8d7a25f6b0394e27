#ifndef DREVIK_TESTS_HOST_PROGRAM_HPP
#define DREVIK_TESTS_HOST_PROGRAM_HPP

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Drevik::Test {

// How a program run ended and what it printed.
struct ProgramRun {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it, or 0
    std::string out, err;
};

// Runs a program with the test's environment, standard input from /dev/null, and the signals
// it may be sent at their default actions; whileRunning, when given, is called with its
// process id once it has started. A run that takes over two minutes is killed and fails.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::function<void(pid_t)>& whileRunning = {});

// Starts a program in the background with its standard output into a file; answers its id.
pid_t startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& standardOutput);
// Waits for a program started so; answers its exit status, or -1 when a signal ended it.
int waitForProgram(pid_t process);

// Whether a process has a file open in folder (one that has no name there counts too).
bool hasFileOpenIn(pid_t process, const std::filesystem::path& folder);

}  // namespace Drevik::Test

#endif
