// Translating windows on their first showing.
#include "app/WindowTranslator.h"

#include "app/Localizer.h"

#include <QEvent>
#include <QWidget>

namespace {

// The language a window was last given its texts in.
const char* const TranslatedProperty = "trelvikLanguage";

} // namespace

WindowTranslator::WindowTranslator(const Localizer& localizer, QObject* parent)
    : QObject(parent), m_Localizer(localizer)
{}

bool WindowTranslator::eventFilter(QObject* watched, QEvent* event)
{
    // Only show events of widgets are handled. Every path returns false, so the event always goes
    // on to the widget.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!Localizer::TranslatedAlone(widget))
        return false;
    const QString language = m_Localizer.CurrentExt();
    // The property holds the language last applied, so a window shown again in that language is
    // not translated twice.
    if (widget->property(TranslatedProperty).toString() == language)
        return false;
    widget->setProperty(TranslatedProperty, language);
    // For the built-in language only the property is set.
    if (language != Localizer::BuiltInExtension())
        m_Localizer.Retranslate(widget);
    return false;
}
