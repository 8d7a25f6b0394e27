#ifndef DREVIK_CONTROLS_KEYBOARD_KEYBOARDCLASSES_HPP
#define DREVIK_CONTROLS_KEYBOARD_KEYBOARDCLASSES_HPP

namespace Drevik {

// Registers the key views, key container, keyboard and keyboard scroll view with the toolkit's
// class registry, so interface files can make them and the view tree names them; once is enough,
// before the first interface file that holds them loads.
void registerKeyboardClasses();

}  // namespace Drevik

#endif
