// The not-implemented notice.
#include "app/Notices.h"

#include "platform/MessageDialog.h"

int NotImplemented(MessageDialog& dialog)
{
    return dialog.ShowMessageDialog(QStringLiteral("Missing..."), NotImplementedText, MessagePictureNotice, QString(),
                                    QStringLiteral("OK"));
}
