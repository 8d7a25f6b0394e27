#ifndef DREVIK_PLATFORM_FOUNDATION_NSLOCALIZEDSTRING_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSLOCALIZEDSTRING_HPP

#include <map>
#include <string>

namespace Drevik::Foundation {

// The application's localised string table: titles and messages are looked up with their English
// text as key, and the English text is shown where the table has no entry. The table is empty (the
// application speaks English) until a translation is installed.
std::string NSLocalizedString(const std::string& key);

// Replaces the table; an empty one brings English back. Any thread.
void setLocalizedStringTable(std::map<std::string, std::string> table);

}  // namespace Drevik::Foundation

#endif
