// Text from outside the program (file names and paths, file contents, server replies, the timer's texts) made to show
// exactly as typed in the widgets that would otherwise read it as markup or as a keyboard mnemonic.
#pragma once

#include <QString>

class QFormLayout;
class QLabel;
class QWidget;

// For a widget that shows HTML (the message dialog, HTML lists): the markup characters escaped.
QString PlainHtml(const QString& text);

// For a tool tip: a tip is taken as rich text when it looks like markup, so such a text is escaped and marked as
// rich text, which shows it as typed (line breaks kept); any other text is returned as it is.
QString PlainToolTip(const QString& text);

// For the caption of a button, a menu entry or a tab: "&" doubled, so that it shows rather than marking a mnemonic.
QString PlainCaption(const QString& text);

// A label that shows its text as plain text: for the interface's own texts, which a language file can change, and
// for any text from outside. (A label left to decide would take a translation that looks like markup for markup.)
QLabel* NewPlainLabel(const QString& text, QWidget* parent = nullptr);

// A form row whose caption is such a label, with the field as its buddy (a form's own caption label would take a
// translation that looks like markup for markup).
void AddPlainRow(QFormLayout& form, const QString& caption, QWidget* field);

// For a window title: Qt reads "[*]" in a title as the place of the modified mark and drops it, so each is doubled to
// show as typed.
QString PlainWindowTitle(const QString& text);
