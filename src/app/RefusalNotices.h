// Which refused files the user has been told of, so that a file read again and again is named once.
#pragma once

#include <QHash>
#include <QString>

// A settings file that is read more than once ("Channels.ini" at each colour scheme change and each switch-on of the
// multi-channel graph) is named with its reason the first time it is refused; while it stays refused for the same
// reason it is not named again. A read that succeeds forgets the file, so that a later refusal is named anew.
class RefusalNotices
{
public:
    // True when `file`, refused for `reason`, is to be named now (and remembers it as named); false when it was named
    // for that reason already. An empty `reason` (the file was read, or is missing) forgets the file and answers false.
    bool ToTell(const QString& file, const QString& reason);

private:
    QHash<QString, QString> m_Told; // file -> the reason it was named for
};
