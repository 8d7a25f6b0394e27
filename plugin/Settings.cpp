/*
 * Binds the settings to the shared defaults store by passing the base class the lookup function,
 * not a store.
 */
#include "plugin/Settings.hpp"

#include "plugin/Shared_Information.hpp"

namespace Drevik {

Settings::Settings() : Drevik_Settings(&Shared_Information::sharedAppUserDefaults) {}

}  // namespace Drevik
