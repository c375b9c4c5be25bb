// The list of report templates in the reports folder.
#include "app/reports/ReportList.h"

#include "model/files/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

void ReportList::Load(const QString& reportsFolder, const QString& select)
{
    // A missing folder is made together with its "Templates" subfolder, because mkpath also
    // creates every parent. The return leaves the entries and the chosen index as they were.
    QDir folder(reportsFolder);
    if (!folder.exists()) {
        QDir().mkpath(folder.filePath(QStringLiteral("Templates")));
        return;
    }
    m_Entries.clear();
    m_Current = -1;
    // Hidden and system files are listed as well as ordinary ones.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files) {
        // A file named only ".fr3" is skipped, because cutting its last four characters would
        // leave an empty name.
        if (!HasExt(f.fileName(), QStringLiteral(".fr3")) || f.fileName().size() <= 4)
            continue;
        m_Entries.push_back(ReportListEntry{f.fileName().chopped(4), f.absoluteFilePath()});
    }
    // Names that differ only in letter case, such as "lap" and "Lap", fall back to a
    // case-sensitive compare, so their order is fixed from one load to the next.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const ReportListEntry& a, const ReportListEntry& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    // The choice is made after sorting, so the index is the entry's sorted position.
    Select(select);
}

QStringList ReportList::Names() const
{
    QStringList names;
    for (const ReportListEntry& e : m_Entries)
        names << e.name;
    return names;
}

const ReportListEntry* ReportList::CurrentEntry() const
{
    return m_Current >= 0 && m_Current < int(m_Entries.size()) ? &m_Entries[size_t(m_Current)] : nullptr;
}

QString ReportList::CurrentName() const
{
    const ReportListEntry* e = CurrentEntry();
    return e ? e->name : QString();
}

void ReportList::SetCurrent(int index)
{
    m_Current = index >= 0 && index < int(m_Entries.size()) ? index : -1;
}

bool ReportList::Select(const QString& name)
{
    // Nothing is chosen first, so a failed search leaves no earlier choice behind.
    m_Current = -1;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        // An empty name never matches. The compare is case-sensitive, and the first matching entry
        // wins.
        if (!name.isEmpty() && m_Entries[i].name == name) {
            m_Current = int(i);
            return true;
        }
    }
    return false;
}

void ReportList::RemoveCurrent()
{
    // The entries after the removed one each move down one index.
    if (m_Current >= 0 && m_Current < int(m_Entries.size()))
        m_Entries.erase(m_Entries.begin() + m_Current);
    m_Current = -1;
}
