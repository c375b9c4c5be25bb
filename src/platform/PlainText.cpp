// Escaping text from outside for the widgets that show it.
#include "platform/PlainText.h"

#include <QFormLayout>
#include <QLabel>
#include <QTextDocument>

QString PlainHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

QString PlainToolTip(const QString& text)
{
    // A tip Qt would show as plain text anyway stays as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + PlainHtml(text) + QStringLiteral("</p>");
}

QString PlainCaption(const QString& text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString PlainWindowTitle(const QString& text)
{
    QString title = text;
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QLabel* NewPlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void AddPlainRow(QFormLayout& form, const QString& caption, QWidget* field)
{
    QLabel* label = NewPlainLabel(caption);
    label->setBuddy(field);
    form.addRow(label, field);
}
