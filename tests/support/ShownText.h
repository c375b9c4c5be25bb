// What a widget puts on the screen for its text, worked out as Qt does: the tests of text from outside compare it
// with what was typed.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QString>
#include <QTextDocument>

// The characters an HTML text shows.
inline QString ShownHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// A label's text as shown: rich text when its format says so or, with the automatic format, when Qt takes it for
// markup.
inline QString ShownText(const QLabel& label)
{
    const bool rich = label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? ShownHtml(label.text()) : label.text();
}

// A tool tip as shown (tips take the automatic format).
inline QString ShownToolTip(const QString& tip)
{
    return Qt::mightBeRichText(tip) ? ShownHtml(tip) : tip;
}

// A button's or a menu entry's caption as shown: a single "&" marks the mnemonic and is not shown, "&&" shows one.
inline QString ShownCaption(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            shown += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
            shown += caption[++i];
    }
    return shown;
}
