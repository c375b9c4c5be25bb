// The not-implemented notice.
#include "app/Notices.h"

#include "model/text/Tr.h"
#include "platform/MessageDialog.h"

int NotImplemented(MessageDialog& dialog)
{
    // Returns the dialog's answer unchanged; the only button offered is "OK".
    return dialog.ShowMessageDialog(Tr("Missing..."), Tr("Sorry. This feature is not yet implemented in Trelvik."),
                                    MessagePictureNotice, QString(), Tr("OK"));
}
