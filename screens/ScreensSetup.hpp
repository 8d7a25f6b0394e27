#ifndef DREVIK_SCREENS_SCREENSSETUP_HPP
#define DREVIK_SCREENS_SCREENSSETUP_HPP

namespace Drevik {

// Registers every class the screens' interface files name or their actions are sent to, in the
// toolkit's class registry: the controls kit's, the keyboard's and the screens' own. Call it once
// at start, before any screen is made or interface file loaded; calling it again changes nothing.
// An explicit call, since a static library's self-registering objects are dropped by the linker.
void registerScreensClasses();

}  // namespace Drevik

#endif
