// Which refused files the user has been told of.
#include "app/RefusalNotices.h"

bool RefusalNotices::ToTell(const QString& file, const QString& reason)
{
    if (reason.isEmpty()) {
        m_Told.remove(file);
        return false;
    }
    const auto told = m_Told.constFind(file);
    if (told != m_Told.cend() && *told == reason)
        return false;
    m_Told.insert(file, reason);
    return true;
}
