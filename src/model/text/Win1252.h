// Windows-1252 text codec for the texts in files of the program's established formats.
#pragma once

#include <QByteArray>
#include <QString>

// Bytes to text. Every byte has a character: the five bytes Windows-1252 leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as
// Windows converts them, so every byte string survives a round trip.
QString FromWin1252(const QByteArray& bytes);
QString FromWin1252(const char* data, qsizetype size);

// Text to bytes. A character Windows-1252 cannot hold becomes "?" (one per character, also
// for characters outside the basic plane).
QByteArray ToWin1252(const QString& text);

// True when every character of `text` has a Windows-1252 byte.
bool FitsWin1252(const QString& text);
