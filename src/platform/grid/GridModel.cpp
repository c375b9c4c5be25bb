// The records of a data grid and how their values are shown.
#include "platform/grid/GridModel.h"
#include "model/text/ShownNumber.h"
#include "platform/PlainText.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QLocale>
#include <QPixmap>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::AddColumn(const GridColumn& column)
{
    // The new column's index is the old count, and it stays that index for life, since columns are
    // only appended or all cleared.
    const int index = ColumnCount();
    // Between BeginUpdate and EndUpdate the insert is not announced; the reset at the outermost
    // EndUpdate covers it.
    if (!Updating())
        beginInsertColumns(QModelIndex(), index, index);
    m_Columns.push_back(column);
    // Every record is widened by an empty value, so each record stays as long as the column list
    // that Value and SetValue index into.
    for (std::vector<QVariant>& record : m_Records)
        record.resize(m_Columns.size());
    if (!Updating())
        endInsertColumns();
    return index;
}

void GridModel::ClearColumns()
{
    // Columns go one at a time from the end, each removal announced on its own when not updating,
    // and every record shrinks with it.
    while (!m_Columns.empty()) {
        const int last = ColumnCount() - 1;
        if (!Updating())
            beginRemoveColumns(QModelIndex(), last, last);
        m_Columns.pop_back();
        for (std::vector<QVariant>& record : m_Records)
            record.resize(m_Columns.size());
        if (!Updating())
            endRemoveColumns();
    }
}

int GridModel::FindColumn(const QString& name) const
{
    for (int c = 0; c < ColumnCount(); ++c) {
        if (m_Columns[size_t(c)].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void GridModel::ColumnsChanged()
{
    // With no columns there is no header range to announce; while updating, the final reset covers
    // it.
    if (Updating() || ColumnCount() == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
    if (RecordCount() > 0)
        emit dataChanged(index(0, 0), index(RecordCount() - 1, ColumnCount() - 1));
}

void GridModel::BeginUpdate()
{
    // Calls nest: only the outermost BeginUpdate starts the reset and only the matching outermost
    // EndUpdate ends it, so Begin, Begin, End, End resets once.
    if (m_UpdateLevel++ == 0)
        beginResetModel();
}

void GridModel::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored rather than driving the level below zero.
    if (m_UpdateLevel > 0 && --m_UpdateLevel == 0)
        endResetModel();
}

void GridModel::SetRecordCount(int count)
{
    count = std::max(count, 0);
    const int old = RecordCount();
    // Shrinking removes records from the end, rows count..old-1: going from 5 to 3 removes rows 3
    // and 4 along with their reasons.
    if (count < old) {
        if (!Updating())
            beginRemoveRows(QModelIndex(), count, old - 1);
        m_Records.resize(size_t(count));
        m_Unusable.resize(size_t(count));
        if (!Updating())
            endRemoveRows();
    } else if (count > old) {
        if (!Updating())
            beginInsertRows(QModelIndex(), old, count - 1);
        // New records get one empty value per column and an empty reason, so they are usable.
        m_Records.resize(size_t(count), std::vector<QVariant>(m_Columns.size()));
        m_Unusable.resize(size_t(count));
        if (!Updating())
            endInsertRows();
    }
}

int GridModel::AppendRecord()
{
    SetRecordCount(RecordCount() + 1);
    return RecordCount() - 1;
}

void GridModel::SetRecordUnusable(int record, const QString& reason)
{
    // Out-of-range records and an unchanged reason are ignored, so no repaint is announced for
    // them.
    if (record < 0 || record >= RecordCount() || m_Unusable[size_t(record)] == reason)
        return;
    m_Unusable[size_t(record)] = reason;
    // The whole row is repainted, since every cell's colour and tool tip depend on the reason.
    if (!Updating() && ColumnCount() > 0)
        emit dataChanged(index(record, 0), index(record, ColumnCount() - 1));
}

QString GridModel::UnusableReason(int record) const
{
    return record >= 0 && record < RecordCount() ? m_Unusable[size_t(record)] : QString();
}

QVariant GridModel::Value(int record, int column) const
{
    // Any index out of range gives an invalid QVariant, which DisplayText shows as empty text.
    if (record < 0 || record >= RecordCount() || column < 0 || column >= ColumnCount())
        return {};
    return m_Records[size_t(record)][size_t(column)];
}

void GridModel::SetValue(int record, int column, const QVariant& value)
{
    if (record < 0 || record >= RecordCount() || column < 0 || column >= ColumnCount())
        return;
    m_Records[size_t(record)][size_t(column)] = value;
    if (!Updating())
        emit dataChanged(index(record, column), index(record, column));
}

QString GridModel::DisplayText(int record, int column) const
{
    const QVariant value = Value(record, column);
    // Empty cells show nothing, whatever the column's kind.
    if (!value.isValid() || value.isNull())
        return QString();
    const GridColumn& c = Column(column);
    switch (c.kind) {
    case GridValueKind::Integer: return QString::number(value.toLongLong());
    // Only the "0.00" format is honoured, shown with two decimals; any other format shows the
    // value's own text.
    case GridValueKind::Number:
        return c.displayFormat == QLatin1String("0.00") ? ShownFormat(QStringLiteral("%.2f"), {value.toDouble()})
                                                        : value.toString();
    // Date-times use the system locale's short form.
    case GridValueKind::DateTime: return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
    // Pictures show no text; data draws them through the decoration role instead.
    case GridValueKind::Image: return QString();
    case GridValueKind::Text:
    case GridValueKind::Memo: return value.toString();
    }
    return value.toString();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: no index has children.
    return parent.isValid() ? 0 : RecordCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Rows are not range-checked here; Value and UnusableReason answer an out-of-range row with
    // empty results.
    if (!index.isValid() || index.column() >= ColumnCount())
        return {};
    const GridColumn& column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole: return DisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment);
    case Qt::DecorationRole: {
        if (column.kind != GridValueKind::Image)
            return {};
        // The bytes are decoded as JPEG at each request; empty or undecodable bytes show no
        // picture.
        const QByteArray bytes = Value(index.row(), index.column()).toByteArray();
        QImage picture;
        if (bytes.isEmpty() || !picture.loadFromData(bytes, "JPG"))
            return {};
        return QPixmap::fromImage(std::move(picture));
    }
    case SortRole: return Value(index.row(), index.column());
    // Unusable records are drawn in the palette's disabled text colour; usable ones keep the
    // view's default.
    case Qt::ForegroundRole:
        if (UnusableReason(index.row()).isEmpty())
            return {};
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    case Qt::ToolTipRole: {
        const QString reason = UnusableReason(index.row());
        return reason.isEmpty() ? QVariant() : QVariant(PlainToolTip(reason));
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column captions are given; row headers and other roles get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return Column(section).caption;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
