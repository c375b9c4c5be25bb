// Fixed notices of the program.
#pragma once

#include <QString>

class MessageDialog;

// The notice for commands that do nothing yet: caption "Missing...", one "OK" button.
int NotImplemented(MessageDialog& dialog);
