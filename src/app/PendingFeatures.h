// The one place that stands in for windows the program does not have yet: each call says what it leaves out.
#pragma once

#include <QString>

#include <cstdint>

class MessageDialog;
class TLapFile;

// The setup comparison and driver comparison take part in the
// open and close sequences and in lap choices. Until each exists, its step is answered here: visibly where
// the user asked for something (the not-implemented notice), silently where the step only keeps a window
// in step with the slots.
class PendingFeatures
{
public:
    explicit PendingFeatures(MessageDialog& dialog) : m_Dialog(dialog) {}

    // "Sorry. This feature is not yet implemented in Trelvik."
    void NotImplemented();
    // Commands and controls of windows not built yet that the slot command rules show, hide, enable and
    // disable (the multi-channel graph's channel buttons, the setup comparison, the driver comparison's pagers
    // and charts); any other unknown name is a fault.
    static bool OwnsControl(const QString& name);

    // Reports: no report list, so its commands stay as they are.
    void ApplyReportCommands(bool /*enabled*/) {}
    // Driver comparison: no window to fill.
    void UpdateCompareLapList(int /*slot*/, const TLapFile& /*lapFile*/) {}
    // Setup comparison: no window to rebuild after a template is loaded into a sheet.
    void UpdateSetupCompare() {}

private:
    MessageDialog& m_Dialog;
};
