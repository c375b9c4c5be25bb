// The track library grid's table model: the seven columns and the rows filled from the track list.
#include "library/track/TrackListModel.h"
#include "model/files/BoundedRead.h"
#include "model/text/Tr.h"

#include "platform/PictureCodec.h"

#include <QFile>

namespace {

// Larger picture files are not shown as thumbnails (the editor writes them 200 pixels high).
constexpr qint64 kMaxThumbnailFile = 32LL * 1024 * 1024;

// The bytes of a picture file, kept by its row for as long as the grid shows it: read with memory for what the file
// holds (QIODevice::read(bound) reserves the bound, twice over with Qt 6.4, and the row kept 64 MB for every picture).
QByteArray ReadPicture(const QString& path)
{
    // A track without a picture gives an empty thumbnail without touching the file system.
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    // The size is checked before reading, so an oversized file is never read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxThumbnailFile)
        return QByteArray();
    QByteArray bytes = ReadAtMost(file, kMaxThumbnailFile);
    return bytes.size() > kMaxThumbnailFile ? QByteArray() : bytes; // it grew past the bound since its size was taken
}

} // namespace

std::vector<TTrackGridRow> TrackGridRows(const TTrackList& list)
{
    std::vector<TTrackGridRow> rows;
    rows.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        // Item(i) is not null here, since i stays within 0..Count() - 1.
        const TTrackFile& t = *list.Item(i);
        TTrackGridRow row;
        row.key = t.fTrackNo;
        // The picture bytes are read now, once per fill, not each time the row is drawn.
        row.thumbnail = ReadPicture(t.fBillede);
        row.trackName = t.fNavn;
        row.trackFileDate = t.fBilledDato;
        row.originalFile = t.fOrginalFileName;
        row.originalLength = t.fLapLength;
        row.originalLap = t.fLapNo;
        row.error = t.fError;
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<TTrackGridColumn>& TTrackListModel::Columns()
{
    // The list is built once. Its order must match the Column enum, because headerData and the
    // views index it by section. Only Key and Thumpnail start hidden.
    static const std::vector<TTrackGridColumn> columns{
        {"Key", TrNoop("Key"), TTrackGridColumnKind::Integer, 60, false},
        {"Thumpnail", TrNoop("Thumpnail"), TTrackGridColumnKind::Picture, 100, false},
        {"TrackName", TrNoop("TrackName"), TTrackGridColumnKind::Text, 120, true},
        {"TrackFileDate", TrNoop("Track File Date"), TTrackGridColumnKind::Text, 120, true},
        {"OriginalFile", TrNoop("Original File"), TTrackGridColumnKind::Text, 120, true},
        {"OriginalLength", TrNoop("Original Length"), TTrackGridColumnKind::Text, 120, true},
        {"OriginalLap", TrNoop("Original Lap"), TTrackGridColumnKind::Text, 120, true},
    };
    return columns;
}

TTrackListModel::TTrackListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TTrackListModel::Fill(const TTrackList& list)
{
    // The reset brackets the swap, so attached views drop every index and read all rows again.
    beginResetModel();
    m_Rows = TrackGridRows(list);
    // The cache and its flags are sized to the new rows and emptied, so a picture decoded for an
    // old row never shows on a new one.
    m_Pictures.assign(m_Rows.size(), QImage());
    m_Decoded.assign(m_Rows.size(), false);
    endResetModel();
}

int TTrackListModel::RowOfTrack(const QString& name) const
{
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        if (m_Rows[i].trackName == name)
            return int(i);
    }
    return -1;
}

int TTrackListModel::KeyOfRow(int row) const
{
    return row >= 0 && row < int(m_Rows.size()) ? m_Rows[size_t(row)].key : -1;
}

// Every row without a picture has key 0, so RowOfKey(0) finds only the first of them.
int TTrackListModel::RowOfKey(int key) const
{
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        if (m_Rows[i].key == key)
            return int(i);
    }
    return -1;
}

int TTrackListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_Rows.size());
}

int TTrackListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTrackListModel::data(const QModelIndex& index, int role) const
{
    // isValid rules out a negative row or column; the other two checks keep out indexes past the
    // rows and columns.
    if (!index.isValid() || index.row() >= int(m_Rows.size()) || index.column() >= ColumnCount)
        return QVariant();
    const size_t r = size_t(index.row());
    const TTrackGridRow& row = m_Rows[r];
    const int column = index.column();
    // Every column, thumbnail included, answers alignment: key right, the rest left, all centred
    // vertically.
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal = column == KeyColumn ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    if (column == ThumbnailColumn) {
        if (role == PictureBytesRole)
            return row.thumbnail;
        if (role == Qt::DecorationRole) {
            // Decoded on first request and cached. The flag is set even when decoding fails, so a
            // bad picture is not decoded again on every paint. These members are mutable because
            // data() is const.
            if (!m_Decoded[r]) {
                m_Pictures[r] = DecodePicture(row.thumbnail);
                m_Decoded[r] = true;
            }
            // A picture that did not decode gives no decoration rather than a null image.
            return m_Pictures[r].isNull() ? QVariant() : QVariant(m_Pictures[r]);
        }
        return QVariant();
    }
    // The edit role returns the same value as the display role.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (column) {
    case KeyColumn: return row.key;
    case TrackNameColumn: return row.trackName;
    case TrackFileDateColumn: return row.trackFileDate;
    case OriginalFileColumn: return row.originalFile;
    case OriginalLengthColumn: return row.originalLength;
    case OriginalLapColumn: return row.originalLap;
    default: return QVariant();
    }
}

QVariant TTrackListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return TrFrom(Columns()[size_t(section)].caption);
    return QVariant();
}
