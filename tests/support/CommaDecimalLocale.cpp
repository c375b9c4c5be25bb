// A comma-decimal process locale for tests, installed or compiled on the spot.
#include "support/CommaDecimalLocale.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

bool DecimalPointIsComma()
{
    // The test checks the effect, not the locale's name. It formats 1.5 through the C library and
    // asks for "1,5", so a locale that loads but keeps a point is refused.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return std::string(text) == "1,5";
}

bool TryLocale(const char* name)
{
    // A locale that loads but fails the comma check stays set. The constructor puts the previous
    // one back if no name succeeds.
    return std::setlocale(LC_ALL, name) && DecimalPointIsComma();
}

// A German locale compiled into a folder of its own, once per process; empty when it cannot be made.
QString CompiledLocaleFolder()
{
    // As a static local, the lambda runs once per process. Later calls reuse its folder, or its
    // empty result, without running localedef again.
    static const QString folder = [] {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/de_DE")))
            return QString();
        // It is static so the folder outlives the lambda; a QTemporaryDir removes its folder when
        // destroyed.
        static QTemporaryDir dir;
        if (!dir.isValid())
            return QString();
        QProcess p;
        p.start(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                            QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        // A run over 60 seconds, or one that leaves no compiled locale folder, counts as failure.
        if (!p.waitForFinished(60000) || !QFileInfo(dir.filePath(QStringLiteral("de_DE.UTF-8"))).isDir())
            return QString();
        return dir.path();
    }();
    return folder;
}

} // namespace

CommaDecimalLocale::CommaDecimalLocale()
{
    // A null name only queries the locale. The result is copied because the next setlocale call
    // may overwrite the returned text.
    if (const char* now = std::setlocale(LC_ALL, nullptr))
        m_Previous = now;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "da_DK.UTF-8", "it_IT.UTF-8"}) {
        if (TryLocale(name)) {
            m_Active = true;
            return;
        }
    }
    const QString folder = CompiledLocaleFolder();
    if (!folder.isEmpty()) {
        setenv("LOCPATH", QFile::encodeName(folder).constData(), 1);
        m_Active = TryLocale("de_DE.UTF-8");
        unsetenv("LOCPATH"); // a locale once loaded stays in force
    }
    // Restores the previous locale because TryLocale may have left one without a comma decimal
    // point.
    if (!m_Active)
        std::setlocale(LC_ALL, m_Previous.c_str());
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    // Falls back to "C" when the constructor's query returned nothing.
    std::setlocale(LC_ALL, m_Previous.empty() ? "C" : m_Previous.c_str());
}
