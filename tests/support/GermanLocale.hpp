#ifndef DREVIK_TESTS_SUPPORT_GERMANLOCALE_HPP
#define DREVIK_TESTS_SUPPORT_GERMANLOCALE_HPP

#include <locale>
#include <string>

namespace Drevik::Test {

// Puts the process into a German number locale (decimal comma) while it lives, so tests can
// show that document text does not follow the locale. The C++ global locale always gets a comma
// decimal point; the C locale (printf, strtod) is switched too when a German locale is
// installed or can be compiled with localedef (cached in the temporary directory).
// Single-threaded tests only: the C locale is process-wide.
class GermanLocale {
public:
    GermanLocale();
    ~GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    // True when the C locale is German as well, not only the C++ one.
    bool switchedCLocale() const { return switchedC; }

private:
    std::string previousCLocale;
    std::locale previousGlobal;
    bool switchedC = false;
    bool setLocalePath = false;
};

}  // namespace Drevik::Test

#endif
