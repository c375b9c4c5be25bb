// The list of report templates: the ".fr3" files of the reports folder by name, and the one chosen.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct ReportListEntry
{
    QString name; // the file name without its last four characters
    QString fileName; // the full file name: the report is loaded and deleted by it
};

class ReportList
{
public:
    // Fills the list with every ".fr3" file of `reportsFolder` (any letter case), names sorted without regard to
    // case, and chooses `select` (nothing when it is not there). A missing folder is made together with its
    // "Templates" folder, and the list is left as it was.
    void Load(const QString& reportsFolder, const QString& select);

    const std::vector<ReportListEntry>& Entries() const { return m_Entries; }
    QStringList Names() const;
    // The chosen entry's index, -1 for none.
    int Current() const { return m_Current; }
    const ReportListEntry* CurrentEntry() const;
    QString CurrentName() const;
    void SetCurrent(int index);
    // Chooses the entry named exactly `name`; false (and nothing chosen) when there is none.
    bool Select(const QString& name);
    // Takes the chosen entry off the list; nothing is chosen afterwards.
    void RemoveCurrent();

private:
    std::vector<ReportListEntry> m_Entries;
    int m_Current = -1;
};
