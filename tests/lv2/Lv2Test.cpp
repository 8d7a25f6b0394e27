/*
 * Sets up the world for the plug-in's tests and gives them helpers to play a song, run a program
 * and compare signals. A song is fed to the instance block by block, each message queued just
 * before the block it falls in. The output then collects in the instance for the test to examine.
 */
#include "tests/lv2/Lv2Test.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

extern char** environ;

namespace Drevik::Test {

Lv2Test::Lv2Test() {
    // The plug-in finds its resources in its bundle, as it does when installed.
    ::unsetenv("DREVIK_RESOURCES");
    // Built here and not as a plain member, which would be constructed before the variable is
    // removed.
    world_.emplace();
}

void playSong(Lv2Instance& instance, const Host::MidiSong& song, double tailSeconds, std::uint32_t blockFrames) {
    const double rate = instance.sampleRate();
    const auto total = std::uint64_t(song.endSampleTime + std::llround(tailSeconds * rate));
    instance.addPosition(0, song.tempoMap.positionAt(0.0).bpm, 1.0);
    std::size_t next = 0;
    for (std::uint64_t start = 0; start < total; start += blockFrames) {
        const auto frames = std::uint32_t(std::min<std::uint64_t>(blockFrames, total - start));
        // Relies on messages sorted by time, as it stops at the first one past the block. With
        // blocks of 256, a message at 700 goes into the block from 512, at frame 188.
        for (; next < song.messages.size() && std::uint64_t(song.messages[next].sampleTime) < start + frames; ++next) {
            const MidiMessage& message = song.messages[next].message;
            const auto frame =
                std::uint32_t(std::max<std::int64_t>(song.messages[next].sampleTime - std::int64_t(start), 0));
            instance.addMidi(frame, std::uint8_t(message.status), std::uint8_t(message.data1),
                             std::uint8_t(message.data2));
        }
        instance.run(frames);
    }
}

int runProgram(const std::vector<std::string>& words) {
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    // What it prints is not the test's.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The first word must be a path, since posix_spawn does not search PATH.
    const int spawned = ::posix_spawn(&child, arguments[0], &quiet, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    // A program ended by a signal has no exit status and gives -1 too.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b, float tolerance) {
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < length; ++k) {
        if (std::fabs(a[k] - b[k]) > tolerance) return k;
    }
    return length;
}

}  // namespace Drevik::Test
