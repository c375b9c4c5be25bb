// Whether a file is a lap file a lap timer wrote, looked at before it is decoded: the reasons a file is refused.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Why `image` is not a lap timer's memory image, in one sentence for the user; empty when it is one (a sound image
// without laps included). A file is refused when it is empty; when its length is no memory size of a timer (it is
// cut short, or longer than any timer's memory); when its settings block names no timer model; and when its header
// names more split points than a timer holds.
QString LapImageProblem(const QByteArray& image);

// Reads an open lap file whole (at most one byte beyond the largest image) and says what is wrong with it, as
// `LapImageProblem` does; empty when it is a lap file. A read that fails part way reads as a file cut short.
QString LapFileProblem(QIODevice& file);

// The notice every reader of lap files shows when it refuses a file by the check above: its caption, and its text
// naming the file and the reason (the message dialog's HTML; both reach it as plain text).
QString LapFileRefusedCaption();
QString LapFileRefusedText(const QString& fileName, const QString& problem);
