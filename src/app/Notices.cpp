// The not-implemented notice.
#include "app/Notices.h"

#include "model/text/Tr.h"
#include "platform/MessageDialog.h"

int NotImplemented(MessageDialog& dialog)
{
    return dialog.ShowMessageDialog(Tr("Missing..."), NotImplementedText, MessagePictureNotice, QString(), Tr("OK"));
}
