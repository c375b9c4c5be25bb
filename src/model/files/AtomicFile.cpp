// Whole-file saves through a temporary file and a rename.
#include "model/files/AtomicFile.h"

#include "model/text/Tr.h"

#include <QSaveFile>

bool SaveFileAtomic(const QString& path, const char* data, qsizetype size, QString* error)
{
    // QSaveFile writes into a temporary file beside path, and path itself changes only when commit
    // succeeds; leaving without commit, as the early returns do, discards the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = Tr("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    qsizetype written = 0;
    // write may take fewer bytes than it was given, so the loop goes on from where it stopped; a
    // result of 0 or -1 counts as failure, and cancelWriting keeps the half-written data from ever
    // being committed.
    while (written < size) {
        const qint64 n = file.write(data + written, size - written);
        if (n <= 0) {
            if (error)
                *error = Tr("Cannot write \"%1\": %2").arg(path, file.errorString());
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    // commit flushes the temporary file and renames it over path; if that fails, path keeps its
    // old content.
    if (!file.commit()) {
        if (error)
            *error = Tr("Cannot save \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SaveFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    return SaveFileAtomic(path, data.constData(), data.size(), error);
}
