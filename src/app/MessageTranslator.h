// The messages of every layer in the user's language: Qt's translator look-up fed by the localiser.
#pragma once

#include <QTranslator>

class Localizer;

// Answers the look-ups of `Tr` (context "Messages") with the localiser's [Messages] texts; any other context and a
// template without a text get no answer, so the English template stands. Installed once at start.
class MessageTranslator : public QTranslator
{
public:
    explicit MessageTranslator(const Localizer& localizer, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    const Localizer& m_Localizer;
};
