// Every window in the user's language from its first showing, without the windows knowing the localiser.
#pragma once

#include <QObject>

class Localizer;

// An application-wide event filter: the first time a window, a dialog, a pop-up menu or a child window's content is
// shown in the current language, the localiser gives it its texts (its object name being its section). Windows
// whose texts change later with their data keep those: each is translated once per language.
class WindowTranslator : public QObject
{
public:
    explicit WindowTranslator(const Localizer& localizer, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Localizer& m_Localizer;
};
