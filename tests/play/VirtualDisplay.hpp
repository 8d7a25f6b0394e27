#ifndef DREVIK_TESTS_PLAY_VIRTUALDISPLAY_HPP
#define DREVIK_TESTS_PLAY_VIRTUALDISPLAY_HPP

#include <filesystem>
#include <memory>
#include <string>

#include "tests/play/ChildProcess.hpp"

namespace Drevik::Test {

// A virtual X server (Xvfb, 1600 x 1000 at 24 bits) on a display number of its own choosing, for
// as long as this lives; its output and errors go into xvfb.out and xvfb.err in the folder.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& folder);
    // ":N"; empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

}  // namespace Drevik::Test

#endif
