// The rows and columns of the track library grid as a table model: the window's grid shows it as it is.
#pragma once

#include "library/track/TrackList.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// What a column holds.
enum class TTrackGridColumnKind { Integer, Picture, Text };

// One column of the grid: its field name (stored layouts know it by this name), caption,
// kind, width in pixels and whether it shows before a stored layout says otherwise.
struct TTrackGridColumn
{
    const char* fieldName;
    const char* caption;
    TTrackGridColumnKind kind;
    int width; // pixels
    bool visible;
};

// One row of the grid, filled from one track of the list.
struct TTrackGridRow
{
    int key = 0; // the picture's running number, 0 without picture
    QByteArray thumbnail; // the bytes of the picture file; empty without picture
    QString trackName;
    QString trackFileDate;
    QString originalFile;
    QString originalLength;
    QString originalLap;
    QString error; // why the track cannot be loaded; empty for a sound one (not a column: the row's tip)
};

// The rows for `list`, in its order; a picture file that can no longer be read gives an empty thumbnail.
std::vector<TTrackGridRow> TrackGridRows(const TTrackList& list);

class TTrackListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Columns in order: "Key", "Thumpnail", "TrackName", "TrackFileDate", "OriginalFile",
    // "OriginalLength", "OriginalLap". "Thumpnail" keeps that spelling: stored layouts name it so.
    enum Column {
        KeyColumn,
        ThumbnailColumn,
        TrackNameColumn,
        TrackFileDateColumn,
        OriginalFileColumn,
        OriginalLengthColumn,
        OriginalLapColumn,
        ColumnCount
    };
    // The thumbnail column's picture bytes, under this role; its decoded picture is the decoration.
    static constexpr int PictureBytesRole = Qt::UserRole + 1;

    static const std::vector<TTrackGridColumn>& Columns();

    explicit TTrackListModel(QObject* parent = nullptr);

    // Replaces every row by those of `list` (one reset).
    void Fill(const TTrackList& list);
    const std::vector<TTrackGridRow>& Rows() const { return m_Rows; }

    // The first row whose track name is exactly `name`, or -1.
    int RowOfTrack(const QString& name) const;
    // The row's key, or -1 outside the rows (what a grid remembers its focus by).
    int KeyOfRow(int row) const;
    // The first row with that key, or -1.
    int RowOfKey(int key) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TTrackGridRow> m_Rows;
    mutable std::vector<QImage> m_Pictures; // decoded thumbnails, made when first asked for
    mutable std::vector<bool> m_Decoded;
};
