// Storing, restoring and deleting a grid view's layout file.
#pragma once

#include <QString>

class GridView;

// The track library grid's layout file, in the settings folder.
inline const QString TrackSelectGridLayoutFile = QStringLiteral("Settings_TrackSelect.ini");

class TIndstillinger
{
public:
    // Stores the view's layout into the file, written anew (atomically). False with `error` filled
    // when the file could not be written.
    static bool GemGridIndstillingerFil(const QString& aIndstilling, const GridView& aGridView,
                                        QString* error = nullptr);
    // Restores the view's layout from the file when it exists: column order, visibility, widths,
    // sorting and grouping. Columns the file names and the view lacks are created; none is deleted.
    // A file that is there but is no INI text is refused whole: the view stays as it is, and false
    // is returned with `error` naming the file and the reason. A missing file is no failure.
    static bool SaetGridIndstillingerFil(const QString& aIndstilling, GridView& aGridView, QString* error = nullptr);
    // Deletes the file when it exists; a failure is ignored.
    static void SletGridIndstillingerFil(const QString& aIndstilling);
};
