/*
 * Switches the C++ global locale and the C locale separately. The C side tries the installed
 * German names first, then a locale compiled into a cache folder that glibc finds through LOCPATH.
 * The destructor puts back both locales.
 */
#include "tests/support/GermanLocale.hpp"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace Drevik::Test {
namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3 means groups of three digits: 1234567 is written 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Probes with newlocale, which leaves the process's current locale alone.
bool cLocaleExists(const char* name) {
    locale_t probe = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (probe == static_cast<locale_t>(nullptr)) return false;
    ::freelocale(probe);
    return true;
}

// Compiles de_DE.UTF-8 once into a per-user cache folder and answers that folder.
std::optional<std::filesystem::path> compiledLocaleFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path cache = fs::temp_directory_path() / ("drevik-test-locales-" + std::to_string(::getuid()));
    if (fs::exists(cache / "de_DE.UTF-8" / "LC_NUMERIC", error)) return cache;
    if (!fs::exists("/usr/share/i18n/locales/de_DE", error)) return std::nullopt;

    // Built in a private folder and renamed into place as a whole, so no other process sees a
    // half-written cache.
    std::string work = (fs::temp_directory_path() / "drevik-test-locale-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr) return std::nullopt;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + work + "/de_DE.UTF-8' >/dev/null 2>&1";
    const bool built = std::system(command.c_str()) == 0 && fs::exists(fs::path(work) / "de_DE.UTF-8" / "LC_NUMERIC");
    // Another test process may have won the race; its folder is as good as ours.
    if (built) fs::rename(work, cache, error);
    if (!built || error) fs::remove_all(work, error);
    if (fs::exists(cache / "de_DE.UTF-8" / "LC_NUMERIC", error)) return cache;
    return std::nullopt;
}

}  // namespace

// Passing null only queries the name. It is copied into a string because a later setlocale may
// overwrite the buffer. previousGlobal copies the global locale before the body replaces it.
GermanLocale::GermanLocale() : previousCLocale(std::setlocale(LC_ALL, nullptr)), previousGlobal() {
    // The new locale owns the facet and deletes it with its last reference.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));

    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (cLocaleExists(name) && std::setlocale(LC_ALL, name) != nullptr) {
            switchedC = true;
            return;
        }
    }
    if (auto folder = compiledLocaleFolder()) {
        ::setenv("LOCPATH", folder->c_str(), 1);
        setLocalePath = true;
        // LOCPATH has to be set by now, since glibc consults it while loading the locale.
        switchedC = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
}

GermanLocale::~GermanLocale() {
    std::setlocale(LC_ALL, previousCLocale.c_str());
    if (setLocalePath) ::unsetenv("LOCPATH");
    std::locale::global(previousGlobal);
}

}  // namespace Drevik::Test
