#ifndef DREVIK_SCREENS_SCREENSSETUP_HPP
#define DREVIK_SCREENS_SCREENSSETUP_HPP

namespace Drevik {

// Registers every class the screens' interface files name or their actions are sent to, in the
// toolkit's class registry: the controls kit's, the keyboard's and the screens' own. Call it once
// at start, before any screen is made or interface file loaded; calling it again changes nothing.
// An explicit call, since a static library's self-registering objects are dropped by the linker.
void registerScreensClasses();

// From now on every product core (Core) makes its main screen, MainViewController, when it is
// first asked for it; registers the screens' classes first. Programs that show the editor call this
// once at start, beside Painter::installOnEveryNewCore(); without it a core has no main screen.
void installMainScreenOnEveryNewCore();

}  // namespace Drevik

#endif
