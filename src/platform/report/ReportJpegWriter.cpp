// A prepared report as one JPEG picture per page, each written through a temporary file.
#include "platform/report/ReportJpegWriter.h"
#include "model/text/Tr.h"

#include "model/files/AtomicFile.h"
#include "platform/report/ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ReportJpegPageFile(const QString& fileName, int page)
{
    const QFileInfo info(fileName);
    QString suffix = info.suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("jpg");
    // One call: a chained call would take a "%1" in the chosen name for the place of the page number.
    return info.dir().filePath(
        QStringLiteral("%1_%2.%3").arg(info.completeBaseName(), QString::number(page), suffix));
}

bool ExportReportJpeg(const ReportDocument& document, const QString& fileName, QStringList* written, QString* error)
{
    QStringList files;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        const QImage image = RenderReportPage(document, int(p), kReportJpegDpi);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        const QString path = ReportJpegPageFile(fileName, int(p) + 1);
        QString why;
        if (!image.save(&buffer, "JPEG", kReportJpegQuality) || !SaveFileAtomic(path, jpeg, &why)) {
            for (const QString& f : files)
                QFile::remove(f);
            if (error)
                *error =
                    why.isEmpty() ? Tr("Page %1 could not be made as a JPEG picture.").arg(p + 1) : why;
            return false;
        }
        files << path;
    }
    if (written)
        *written = files;
    return true;
}
