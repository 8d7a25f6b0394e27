#ifndef DREVIK_TESTS_PLAY_CHILDPROCESS_HPP
#define DREVIK_TESTS_PLAY_CHILDPROCESS_HPP

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Drevik::Test {

// A program run beside the test: with the test's environment plus (or, for an empty value, less)
// the variables given, its output and errors into files. Killed, if it still runs, when it goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& output, const std::filesystem::path& errors, int passedDescriptor = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    void signal(int number) const;
    // Waits for it to end, at most that long (then kills it); its exit status, or 128 + the
    // signal that ended it, or -1 when it had to be killed.
    int wait(double seconds);

private:
    pid_t pid_ = -1;
};

// Runs the program to its end (at most that long) and answers its status as ChildProcess::wait.
int runToEnd(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
             const std::filesystem::path& output, const std::filesystem::path& errors, double seconds);

}  // namespace Drevik::Test

#endif
