#ifndef DREVIK_CONTROLS_CONTROLSKITCLASSES_HPP
#define DREVIK_CONTROLS_CONTROLSKITCLASSES_HPP

namespace Drevik {

// Registers every class of the controls kit, with the attributes interface files set on it, in
// the toolkit's class registry. Call it once at start-up before loading an interface file that
// names one of them; calling it again changes nothing. An explicit call, since a static library's
// self-registering objects are dropped by the linker.
void registerControlsKitClasses();

}  // namespace Drevik

#endif
