/*
 * Starts other programs for the tests with posix_spawn and collects how they end. Spawn holds the
 * signal settings and redirections; callers add their own redirections to its actions before
 * start. runProgram gathers both output streams through pipes until they close, then reaps the
 * process, while startProgram returns at once and leaves the reaping to waitForProgram. A failed
 * start is reported as a test failure and yields the id -1, which the waiting code passes over.
 */
#include "tests/host/Program.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

extern char** environ;

namespace Drevik::Test {
namespace {

constexpr auto LONGEST_RUN = std::chrono::minutes(2);

struct Spawn {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};

    Spawn() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        // Ignored signals and the signal mask are inherited across a start, so a test runner that
        // ignores SIGINT would otherwise hand that on to the program.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ~Spawn() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    pid_t start(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        // posix_spawn finds the end of the arguments by this null.
        argv.push_back(nullptr);
        pid_t process = -1;
        const int error = posix_spawn(&process, program.c_str(), &actions, &attributes, argv.data(), environ);
        EXPECT_EQ(error, 0) << program;
        return error == 0 ? process : -1;
    }
};

// An exit with status 2 gives 2; an end by SIGKILL gives -1, with the signal stored when run is
// given.
int statusOf(int waited, ProgramRun* run) {
    if (WIFSIGNALED(waited)) {
        if (run != nullptr) run->signal = WTERMSIG(waited);
        return -1;
    }
    return WEXITSTATUS(waited);
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::function<void(pid_t)>& whileRunning) {
    ProgramRun run;
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of started programs; the dup2 copies made for
    // output and error stay open there.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return run;
    }
    Spawn spawn;
    posix_spawn_file_actions_adddup2(&spawn.actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, err[1], STDERR_FILENO);
    // The parent closes its write ends right after the start: while one is open, the reads below
    // would not see the end of the stream.
    const pid_t process = spawn.start(program, arguments);
    ::close(out[1]);
    ::close(err[1]);
    if (process > 0 && whileRunning) whileRunning(process);

    const auto deadline = std::chrono::steady_clock::now() + LONGEST_RUN;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << program << " ran too long";
            if (process > 0) ::kill(process, SIGKILL);
            break;
        }
        // Wakes at least once a second, so the deadline is checked even when the program prints
        // nothing.
        if (::poll(streams, 2, 1000) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[1 << 16];
            const ssize_t count = ::read(streams[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, std::size_t(count));
            } else {
                ::close(streams[i].fd);
                // poll skips negative descriptors, and so does the closing loop below.
                streams[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& stream : streams) {
        if (stream.fd >= 0) ::close(stream.fd);
    }
    int waited = 0;
    if (process > 0 && ::waitpid(process, &waited, 0) == process) run.status = statusOf(waited, &run);
    return run;
}

pid_t startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& standardOutput) {
    Spawn spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, standardOutput.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return spawn.start(program, arguments);
}

int waitForProgram(pid_t process) {
    int waited = 0;
    // waitpid would take an id of -1 as any child, hence the check.
    return process > 0 && ::waitpid(process, &waited, 0) == process ? statusOf(waited, nullptr) : -1;
}

bool hasFileOpenIn(pid_t process, const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        // For a deleted file the link still starts with its folder, which is why unnamed files
        // count. folder must be spelled as the kernel does: absolute, with links resolved.
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.parent_path() == folder) return true;
    }
    return false;
}

}  // namespace Drevik::Test
