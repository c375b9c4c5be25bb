// The one place that stands in for windows the program does not have yet: each call says what it leaves out.
#pragma once

#include <QString>

#include <cstdint>

class MessageDialog;

// Windows not built yet take part in the slot command rules. Until each exists, its step is
// answered here: visibly where the user asked for something (the not-implemented notice), silently where the
// step only keeps a window in step with the slots.
class PendingFeatures
{
public:
    explicit PendingFeatures(MessageDialog& dialog) : m_Dialog(dialog) {}

    // "Sorry. This feature is not yet implemented in Trelvik."
    void NotImplemented();
    // Controls of windows not built yet that the slot command rules show and hide (none at present); any other
    // unknown name is a fault.
    static bool OwnsControl(const QString& name);

private:
    MessageDialog& m_Dialog;
};
