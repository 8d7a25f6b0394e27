/*
 * Makes a uniquely named folder with mkdtemp and ties it to an object whose destructor deletes it.
 */
#include "screens/browser/PrivateTemporaryFolder.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Filesystem.hpp"

namespace Drevik {

std::unique_ptr<PrivateTemporaryFolder> PrivateTemporaryFolder::create(const std::string& prefix) {
    const std::string pattern = filesystem::temporaryPath() + "/" + prefix + "-XXXXXX";
    // mkdtemp writes the random tail over the six X characters in place, so it needs a writable,
    // null-terminated copy; afterwards name holds the real path.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700, failing rather than taking one that exists.
    if (mkdtemp(name.data()) == nullptr) {
        std::fprintf(stderr, "mkdtemp: %s %s\n", pattern.c_str(), std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<PrivateTemporaryFolder>(new PrivateTemporaryFolder(name.data()));
}

PrivateTemporaryFolder::~PrivateTemporaryFolder() { filesystem::removeDirectory(path_); }

}  // namespace Drevik
