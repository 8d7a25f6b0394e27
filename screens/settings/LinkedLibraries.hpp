#ifndef DREVIK_SCREENS_SETTINGS_LINKEDLIBRARIES_HPP
#define DREVIK_SCREENS_SETTINGS_LINKEDLIBRARIES_HPP

#include <vector>

namespace Drevik {

// One open-source library the editor is linked with, as the build found it.
struct LinkedLibrary {
    const char* name;
    const char* version;
    const char* licence;
    const char* webAddress;
};

// The libraries, in the order the build lists them; written when the build is configured, from the
// versions of the packages it found.
const std::vector<LinkedLibrary>& linkedLibraries();

}  // namespace Drevik

#endif
