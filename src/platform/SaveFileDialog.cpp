// The save dialog that saves under the name as typed, with its extension added, or says why it cannot.
#include "platform/SaveFileDialog.h"
#include "model/text/Tr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Atomic saves write a scratch file named after the target with a suffix of this many characters at most (a
// random part and ".tmp"): a name without room for it could be created but never saved.
const QString kScratchSuffix = QStringLiteral(".XXXXXX.tmp");

} // namespace

SaveFileDialog::SaveFileDialog(QWidget* parent, std::function<void(const QString&, const QString&)> refuse)
    : QFileDialog(parent), m_Refuse(std::move(refuse))
{
    // The name box is read here, so the dialog must be Qt's own, the same on every desktop.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
}

QString SaveFileDialog::NameFor(const QString& folder, const QString& typed, const QString& defaultSuffix,
                                bool oneExtension)
{
    QString path = typed;
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        path = QDir(folder).filePath(path);
    if (defaultSuffix.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    const QString name = QFileInfo(path).fileName();
    const QString extension = QLatin1Char('.') + defaultSuffix;
    const bool add = oneExtension ? !name.endsWith(extension, Qt::CaseInsensitive) : !name.contains(QLatin1Char('.'));
    return add ? path + extension : path;
}

QString SaveFileDialog::CannotHold(const QString& path)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return Tr("\"%1\" names no file.").arg(path);
    if (!QFileInfo(info.absolutePath()).isDir())
        return Tr("The folder \"%1\" does not exist.").arg(info.absolutePath());
    // The scratch file is made by the file system itself, which alone knows what it holds (length, characters).
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix = kScratchSuffix;
        suffix.replace(QStringLiteral("XXXXXX"), QString::number(QRandomGenerator::global()->bounded(100000, 1000000)));
        QFile probe(path + suffix);
        if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            probe.close();
            probe.remove();
            return QString();
        }
        if (!probe.exists())
            return Tr("The file system cannot hold the name \"%1\" in \"%2\": %3.")
                .arg(info.fileName(), info.absolutePath(), probe.errorString());
    }
    return QString();
}

void SaveFileDialog::Warn(const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), reason, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText); // a file name is text, never markup
    box.button(QMessageBox::Ok)->setText(Tr("OK"));
    box.exec();
}

bool SaveFileDialog::OneExtensionFilter() const
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = patterns.match(selectedNameFilter());
    const QStringList list =
        (match.hasMatch() ? match.captured(1) : selectedNameFilter()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return list.size() == 1 && !defaultSuffix().isEmpty()
        && list.first().compare(QStringLiteral("*.") + defaultSuffix(), Qt::CaseInsensitive) == 0;
}

void SaveFileDialog::accept()
{
    auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = box ? box->text() : QString();
    if (typed.isEmpty() || typed == QStringLiteral(".") || typed == QStringLiteral("..")) {
        QFileDialog::accept(); // nothing to save; the dialog's own handling (".." goes up)
        return;
    }
    const QString asTyped = NameFor(directory().absolutePath(), typed, QString(), false);
    if (QFileInfo(asTyped).isDir()) {
        setDirectory(asTyped);
        box->clear();
        return;
    }
    const QString path = NameFor(directory().absolutePath(), typed, defaultSuffix(), OneExtensionFilter());
    if (const QString reason = CannotHold(path); !reason.isEmpty()) {
        if (m_Refuse)
            m_Refuse(windowTitle(), reason);
        else
            Warn(reason);
        return;
    }
    m_Chosen = path;
    QDialog::accept();
}
