// A process locale whose decimal point is a comma, as a German, Danish or Italian user's environment gives, for tests
// that show a text or file does not depend on it.
#pragma once

#include <string>

class CommaDecimalLocale
{
public:
    // Switches the C library's locale (all categories) to a comma-decimal one: an installed German, Danish or Italian
    // locale, else a German one compiled from the system's locale sources into a temporary folder.
    CommaDecimalLocale();
    // Puts the locale that was in force back.
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // False when the machine has no such locale and none could be made (the locale sources of Debian's "locales"
    // package are missing): the caller skips its test.
    bool Active() const { return m_Active; }

private:
    std::string m_Previous; // the locale in force before
    bool m_Active = false;
};
