// Qt's translator look-up answered from the localiser's messages.
#include "app/MessageTranslator.h"

#include "app/Localizer.h"

MessageTranslator::MessageTranslator(const Localizer& localizer, QObject* parent)
    : QTranslator(parent), m_Localizer(localizer)
{}

QString MessageTranslator::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                                     int /*n*/) const
{
    // A null context or source text, or any context other than "Messages", gives an empty string,
    // which Qt takes as no translation.
    if (!context || !sourceText || qstrcmp(context, "Messages") != 0)
        return QString();
    // The source text is read as UTF-8 and handed to the localiser's Message look-up.
    return m_Localizer.Message(QString::fromUtf8(sourceText));
}
