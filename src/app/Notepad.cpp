// The revision notes viewer.
#include "app/Notepad.h"

#include "app/DialogPlacement.h"
#include "model/text/RevisionNotes.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"
#include "platform/PlainText.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds only the fixed parts of the dialog; the colours and the notes are filled in by FormShow
// each time the dialog is shown.
TNotepadForm::TNotepadForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NotepadForm"));
    setWindowTitle(QStringLiteral("Trelvik Revision History"));
    setWindowIcon(Picture(QStringLiteral("revision-notes")));
    // Closing this dialog is not counted when Qt decides whether the last window has closed and
    // the program should quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(892, 516);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    AdvMemo = new QPlainTextEdit(this);
    AdvMemo->setObjectName(QStringLiteral("AdvMemo"));
    AdvMemo->setReadOnly(true);
    AdvMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Courier New is asked for by name; the monospace style hint lets Qt pick another fixed-width
    // font where that one is not installed.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    AdvMemo->setFont(font);
    // Stretch factor 1 gives the memo all the height the dialog gains when it is resized, and the
    // button row keeps its own height.
    layout->addWidget(AdvMemo, 1);

    auto* buttons = new QHBoxLayout;
    CancelBtn = new QPushButton(QStringLiteral("Close"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(PlainToolTip(Tr("Close the window")));
    // As the default button, Close is clicked by Enter; Escape already rejects through QDialog.
    CancelBtn->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The folder and scheme must be stored before exec, because exec shows the dialog and its show
// event reads them.
void TNotepadForm::ShowModal(const QString& helpFolder, const QString& scheme)
{
    m_HelpFolder = helpFolder;
    m_Scheme = scheme;
    exec();
}

void TNotepadForm::showEvent(QShowEvent* event)
{
    // The base show handler runs first, then the dialog is placed, then its content is filled in.
    QDialog::showEvent(event);
    CentreOnOwner(this);
    FormShow();
}

void TNotepadForm::FormShow()
{
    // The dialog's palette is set first so that the memo's palette, read next, already inherits
    // it; only Base and Text are then overridden, giving black on white or white on black.
    setPalette(PaletteForScheme(m_Scheme));
    const bool black = m_Scheme == SchemeBlack;
    QPalette memo = AdvMemo->palette();
    memo.setColor(QPalette::Base, black ? Qt::black : Qt::white);
    memo.setColor(QPalette::Text, black ? Qt::white : Qt::black);
    AdvMemo->setPalette(memo);

    // The file is read anew on every show, so edits to it appear the next time the dialog opens.
    const RevisionNotes notes = ReadRevisionNotes(m_HelpFolder + RevisionNotesFileName);
    switch (notes.Result) {
    case RevisionNotes::Status::Read: AdvMemo->setPlainText(notes.Lines.join(u'\n')); break;
    case RevisionNotes::Status::TooLarge:
        // The limit is shown in whole megabytes, by integer division of RevisionNotesMaxBytes.
        AdvMemo->setPlainText(Tr("The revision notes (%1) are larger than %2 MB and are not shown.")
                                  .arg(RevisionNotesFileName,
                                       QString::number(RevisionNotesMaxBytes / (1024 * 1024))));
        break;
    case RevisionNotes::Status::Missing:
    case RevisionNotes::Status::Unreadable: break; // the memo keeps what it had
    }
}
