#ifndef DREVIK_SCREENS_BROWSER_LOCALIZEDFORMAT_HPP
#define DREVIK_SCREENS_BROWSER_LOCALIZEDFORMAT_HPP

#include <initializer_list>
#include <string>

namespace Drevik {

// The localised text of the English format (NSLocalizedString) with each "%@" or "%s" replaced by
// the next argument, in order. The arguments are inserted as they stand: a "%@" inside one is not
// replaced again. Placeholders left over without an argument stay as they are.
std::string localizedFormat(const std::string& format, std::initializer_list<std::string> arguments = {});

}  // namespace Drevik

#endif
