// The error log viewer.
#include "app/ErrorLogForm.h"

#include "app/ErrorLog.h"
#include "platform/Pictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// `log` is held by reference and must outlive the form.
ErrorLogForm::ErrorLogForm(ErrorLog& log, QWidget* parent) : QDialog(parent), m_Log(log)
{
    setObjectName(QStringLiteral("frmErrorLog"));
    setWindowTitle(QStringLiteral("System errorlog"));
    setWindowIcon(Picture(QStringLiteral("error-log")));
    resize(782, 444);
    auto* layout = new QVBoxLayout(this);
    // The memo reaches the window's edges. The buttons sit in a fixed 35-pixel strip below a
    // horizontal line.
    layout->setContentsMargins(0, 0, 0, 0);
    m_ErrorLog = new QPlainTextEdit(this);
    m_ErrorLog->setObjectName(QStringLiteral("mErrorLog"));
    m_ErrorLog->setReadOnly(true);
    // Each entry stays on one line, and long entries scroll sideways.
    m_ErrorLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ErrorLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    // The style hint lets Qt pick another fixed-pitch font when "Courier New" is missing.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    m_ErrorLog->setFont(font);
    layout->addWidget(m_ErrorLog, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pBtns"));
    buttons->setFixedHeight(35);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(7, 4, 7, 4);
    m_ClearButton = new QPushButton(QStringLiteral("Clear log"), buttons);
    m_ClearButton->setObjectName(QStringLiteral("btnClear"));
    m_CloseButton = new QPushButton(QStringLiteral("Close"), buttons);
    m_CloseButton->setObjectName(QStringLiteral("btnClose"));
    buttonLayout->addWidget(m_ClearButton);
    // The stretch puts "Clear log" at the left edge and "Close" at the right.
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(m_CloseButton);
    layout->addWidget(buttons);
    connect(m_ClearButton, &QPushButton::clicked, this, &ErrorLogForm::ClearLog);
    // Accepting ends `exec` in ShowError.
    connect(m_CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ErrorLogForm::ShowError(ErrorLog& log, QWidget* parent)
{
    // The form lives on the stack, so it is freed when `exec` returns after the window closes.
    ErrorLogForm form(log, parent);
    form.LoadErrorLog();
    form.exec();
}

void ErrorLogForm::LoadErrorLog()
{
    m_ErrorLog->setPlainText(m_Log.Lines().join(u'\n'));
}

void ErrorLogForm::ClearLog()
{
    m_Log.Clear();
    // The memo is emptied whatever `Clear` returns.
    m_ErrorLog->clear();
}
