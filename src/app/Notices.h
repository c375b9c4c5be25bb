// Fixed notices of the program.
#pragma once

#include <QString>

class MessageDialog;

inline const QString NotImplementedText = QStringLiteral("Sorry. This feature is not yet implemented in Trelvik.");

// The notice for commands that do nothing yet: caption "Missing...", one "OK" button.
int NotImplemented(MessageDialog& dialog);
