// The one way code of every layer asks for a message in the user's language.
#pragma once

#include <QCoreApplication>
#include <QString>

// Messages (dialog texts, status texts, questions) are written in English in the code. `Tr` looks the English
// template up, before any `.arg()` substitution, through the application's installed translators (the app layer
// installs one fed by the language file's [Messages] section) and answers the template itself when no language
// gives it a text. The argument must be a string literal so that the language file's coverage test finds it.
inline QString Tr(const char* englishTemplate)
{
    return QCoreApplication::translate("Messages", englishTemplate);
}

// Marks an English template kept in a table (as a string literal, for the coverage test) until `TrFrom` asks for it.
constexpr const char* TrNoop(const char* englishTemplate)
{
    return englishTemplate;
}

// `Tr` for a template marked with `TrNoop`.
inline QString TrFrom(const char* englishTemplate)
{
    return QCoreApplication::translate("Messages", englishTemplate);
}
